// The fast scanning kernels against plain byte-at-a-time references, on
// random blocks of awkward bytes, at every length and alignment, for both
// sets of blanks: our four, and the testing systems' six. Each block
// ends where its allocation ends, so that a sanitizer build catches a kernel
// that reads or writes one byte too far.
#include "blank_mask.h"
#include "block_scan.h"
#include "normalize.h"
#include "placed_bytes.h"
#include "scan_dispatch.h"
#include "system_whitespace.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

// ---- References: loops to check by eye -----------------------------------

// A set of blanks, by its list of bytes.
struct BlankRule {
    Separators separators;
    std::string name;
    std::vector<unsigned char> blanks;
};

const BlankRule blankRules[] = {
    {Separators::FourBlanks, "four blanks", {' ', '\n', '\r', '\t'}},
    {Separators::SystemWhitespace, "system whitespace", {' ', '\n', '\r', '\t', '\v', '\f'}},
};

// The rule the references follow, set with the tier by ForEachTierAndRule.
const BlankRule* rule = &blankRules[0];

bool ReferenceIsBlank(unsigned char byte)
{
    for (unsigned char blank : rule->blanks)
        if (byte == blank)
            return true;
    return false;
}

std::size_t ReferenceTokenStarts(const unsigned char* block, std::size_t size, bool afterBlank)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < size; ++i) {
        if (afterBlank && !ReferenceIsBlank(block[i]))
            ++count;
        afterBlank = ReferenceIsBlank(block[i]);
    }
    return count;
}

std::size_t ReferenceTrailingTokenLength(const unsigned char* block, std::size_t size)
{
    std::size_t length = 0;
    while (length < size && !ReferenceIsBlank(block[size - 1 - length]))
        ++length;
    return length;
}

std::size_t ReferenceCommonPrefix(const unsigned char* a, const unsigned char* b, std::size_t size)
{
    std::size_t i = 0;
    while (i < size && a[i] == b[i])
        ++i;
    return i;
}

// Bytes match when they are the same letter in either case, both blanks,
// or equal.
std::size_t ReferenceAlikePrefix(const unsigned char* a, const unsigned char* b, std::size_t size)
{
    auto canonical = [](unsigned char byte) {
        if (ReferenceIsBlank(byte))
            return static_cast<unsigned char>(' ');
        return byte >= 'a' && byte <= 'z' ? static_cast<unsigned char>(byte - 32) : byte;
    };
    std::size_t i = 0;
    while (i < size && canonical(a[i]) == canonical(b[i]))
        ++i;
    return i;
}

// Letters a to z as capitals, a run of blanks as one space, none at all
// after a blank (or at the start when `afterBlank`); stops when `limit`
// bytes are written.
Normalized ReferenceNormalize(const unsigned char* text, std::size_t size, unsigned char* out,
                              std::size_t limit, bool afterBlank)
{
    std::size_t i = 0, j = 0;
    for (; i < size && j < limit; ++i) {
        unsigned char byte = text[i];
        if (ReferenceIsBlank(byte)) {
            if (!afterBlank)
                out[j++] = ' ';
            afterBlank = true;
        } else {
            out[j++] = byte >= 'a' && byte <= 'z' ? static_cast<unsigned char>(byte - 32) : byte;
            afterBlank = false;
        }
    }
    return {i, j};
}

// ---- The tiers under test ------------------------------------------------

// Runs `check` once with each tier of kernels that this processor runs in
// use and each set of blanks as `rule`, given their names and the set's
// Separators, then puts the best tier back.
template <typename Check> void ForEachTierAndRule(Check check)
{
    for (std::string_view tier : ScanTiersHere()) {
        ASSERT_TRUE(UseScanTier(tier)) << tier;
        for (const BlankRule& each : blankRules) {
            rule = &each;
            check(std::string(tier) + " " + each.name, each.separators);
        }
    }
    rule = &blankRules[0];
    UseScanTier("");
}

#if defined(QUELVAR_HAVE_AVX2)
bool TierRunsHere(std::string_view name)
{
    for (std::string_view tier : ScanTiersHere())
        if (tier == name)
            return true;
    return false;
}
#endif

// ---- Random blocks ---------------------------------------------------------

// Blanks, and bytes next to them in value (8, 11, 12, 14, 31, 33), letters
// and their neighbours (96, 123, '@', '['), bytes 0, 26, 127 and above 127.
// The vertical tab and the form feed are blanks of one rule alone.
const unsigned char awkwardBytes[] = {'a', 'z', 'A', 'Z', 'q', '0', 8,   11,  12,
                                      14,  31,  33,  96,  123, 0,   26,  127, 128,
                                      160, 192, 224, 255, '`', '{', '@', '['};

// The awkward bytes that are no blanks under the rule in force.
std::vector<unsigned char> TokenBytes()
{
    std::vector<unsigned char> bytes;
    for (unsigned char byte : awkwardBytes)
        if (!ReferenceIsBlank(byte))
            bytes.push_back(byte);
    return bytes;
}

unsigned char RandomBlank(std::mt19937& random)
{
    return rule->blanks[random() % rule->blanks.size()];
}

// A block in which about `blankIn16` of every sixteen bytes are blanks:
// from none, one long token, to all, one long run of blanks.
std::vector<unsigned char> RandomBytes(std::mt19937& random, std::size_t size, unsigned blankIn16)
{
    const std::vector<unsigned char> tokenBytes = TokenBytes();
    std::vector<unsigned char> bytes(size);
    for (unsigned char& byte : bytes)
        byte = random() % 16 < blankIn16 ? RandomBlank(random)
                                         : tokenBytes[random() % tokenBytes.size()];
    return bytes;
}

const unsigned blankDensities[] = {0, 1, 4, 8, 15, 16};

std::string Text(const unsigned char* bytes, std::size_t size)
{
    return std::string(reinterpret_cast<const char*>(bytes), size);
}

// ---- Tests -----------------------------------------------------------------

template <Separators separators> void CheckBlankBytes()
{
    for (int byte = 0; byte < 256; ++byte) {
        unsigned char b = static_cast<unsigned char>(byte);
        bool listed = false;
        for (unsigned char blank : blankBytes<separators>)
            listed = listed || blank == b;
        EXPECT_EQ(listed, ReferenceIsBlank(b)) << rule->name << " " << byte;
        EXPECT_EQ(IsSeparator<separators>(b), ReferenceIsBlank(b)) << rule->name << " " << byte;
        EXPECT_EQ(SeparatorSet(separators).Contains(b), ReferenceIsBlank(b))
            << rule->name << " " << byte;
    }
}

TEST(BlockScan, BlankBytesAreEachRulesBlanks)
{
    rule = &blankRules[0];
    CheckBlankBytes<Separators::FourBlanks>();
    rule = &blankRules[1];
    CheckBlankBytes<Separators::SystemWhitespace>();
    rule = &blankRules[0];
}

#if defined(QUELVAR_HAVE_SSE2)
template <Separators separators> unsigned BlankBits(const unsigned char* bytes)
{
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    return static_cast<unsigned>(_mm_movemask_epi8(BlankMask<separators>(v)));
}
#endif

#if defined(QUELVAR_HAVE_AVX2)
template <Separators separators>
__attribute__((target("avx2"))) unsigned BlankBits256(const unsigned char* bytes)
{
    __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes));
    return static_cast<unsigned>(_mm256_movemask_epi8(BlankMask256<separators>(v)));
}
#endif

// Every byte value, sixteen or 32 at a time, against the list of blanks.
template <Separators separators> void CheckBlankMasks()
{
    unsigned char all[256];
    for (int byte = 0; byte < 256; ++byte)
        all[byte] = static_cast<unsigned char>(byte);
    auto expected = [&](int first, int count) {
        unsigned bits = 0;
        for (int k = 0; k < count; ++k)
            bits |= static_cast<unsigned>(ReferenceIsBlank(all[first + k])) << k;
        return bits;
    };
#if defined(QUELVAR_HAVE_SSE2)
    for (int first = 0; first < 256; first += 16)
        EXPECT_EQ(BlankBits<separators>(all + first), expected(first, 16))
            << rule->name << " " << first;
#endif
#if defined(QUELVAR_HAVE_AVX2)
    if (TierRunsHere("avx2")) {
        for (int first = 0; first < 256; first += 32)
            EXPECT_EQ(BlankBits256<separators>(all + first), expected(first, 32))
                << rule->name << " " << first;
    }
#endif
    (void)expected;
}

TEST(BlockScan, BlankMasksMarkTheBlanksAlone)
{
    rule = &blankRules[0];
    CheckBlankMasks<Separators::FourBlanks>();
    rule = &blankRules[1];
    CheckBlankMasks<Separators::SystemWhitespace>();
    rule = &blankRules[0];
}

TEST(BlockScan, CountTokenStartsAgreesWithTheReferenceInEveryTier)
{
    ForEachTierAndRule([](const std::string& tier, Separators separators) {
        std::mt19937 random(7);
        for (std::size_t size = 0; size < 200; ++size) {
            for (unsigned density : blankDensities) {
                std::vector<unsigned char> bytes = RandomBytes(random, size, density);
                for (std::size_t offset = 0; offset < 32; offset += 1 + random() % 7) {
                    Placed block = Place(bytes, offset);
                    for (bool afterBlank : {false, true})
                        EXPECT_EQ(CountTokenStarts(separators, block.data, size, afterBlank),
                                  ReferenceTokenStarts(block.data, size, afterBlank))
                            << tier << " size " << size << " offset " << offset << " after "
                            << afterBlank;
                }
            }
        }
    });
}

// Long tokens, with one blank at every place, make each kernel walk back
// whole vectors and hand over to the next at every point.
TEST(BlockScan, TrailingTokenLengthAgreesWithTheReferenceInEveryTier)
{
    ForEachTierAndRule([](const std::string& tier, Separators separators) {
        std::mt19937 random(11);
        for (std::size_t size = 0; size < 300; ++size) {
            for (unsigned density : blankDensities) {
                Placed block = Place(RandomBytes(random, size, density), random() % 16);
                EXPECT_EQ(TrailingTokenLength(separators, block.data, size),
                          ReferenceTrailingTokenLength(block.data, size))
                    << tier << " size " << size << " density " << density;
            }
            // One blank, at every place, in a block of token bytes.
            std::vector<unsigned char> bytes = RandomBytes(random, size, 0);
            for (std::size_t blank = 0; blank < size; ++blank) {
                std::vector<unsigned char> one = bytes;
                one[blank] = RandomBlank(random);
                Placed block = Place(one, random() % 16);
                EXPECT_EQ(TrailingTokenLength(separators, block.data, size), size - 1 - blank)
                    << tier << " size " << size << " blank at " << blank;
            }
        }
    });
}

// Every byte value at every place of the first words, then random blocks:
// the word-at-a-time test must tell each byte by itself, whatever its
// neighbours, as the reference does.
TEST(BlockScan, SystemTokenLengthAgreesWithTheReference)
{
    rule = &blankRules[static_cast<int>(Separators::SystemWhitespace)];
    auto reference = [](const unsigned char* bytes, std::size_t size) {
        std::size_t length = 0;
        while (length < size && !ReferenceIsBlank(bytes[length]))
            ++length;
        return length;
    };
    auto length = [](const unsigned char* bytes, std::size_t size) {
        return SystemTokenLength(std::string_view(reinterpret_cast<const char*>(bytes), size));
    };
    for (int byte = 0; byte < 256; ++byte) {
        for (std::size_t at = 0; at < 24; ++at) {
            // Neighbours next to the blanks in value on both sides.
            for (unsigned char neighbour : {'x', '\b', '\x0E', '\x1F', '!', '\x89', '\xA0'}) {
                std::vector<unsigned char> bytes(at + 9, neighbour);
                bytes[at] = static_cast<unsigned char>(byte);
                Placed block = Place(bytes, at % 8);
                EXPECT_EQ(length(block.data, bytes.size()), reference(block.data, bytes.size()))
                    << "byte " << byte << " at " << at << " among " << int(neighbour);
            }
        }
    }
    std::mt19937 random(29);
    for (std::size_t size = 0; size < 200; ++size) {
        for (unsigned density : blankDensities) {
            Placed block = Place(RandomBytes(random, size, density), random() % 16);
            EXPECT_EQ(length(block.data, size), reference(block.data, size))
                << "size " << size << " density " << density;
        }
    }
    rule = &blankRules[0];
}

// Sizes and first differences on both sides of the page and the cache line
// by which CommonPrefix narrows down, and at random places.
TEST(BlockScan, CommonPrefixAgreesWithTheReference)
{
    std::mt19937 random(17);
    const std::size_t sizes[] = {0, 1, 2, 15, 16, 17, 63, 64, 65, 127, 200, 4095, 4096, 4097, 9000};
    for (std::size_t size : sizes) {
        std::vector<std::size_t> differences{0, 1, 63, 64, 65, 4095, 4096, 4097, size - 1, size};
        for (int round = 0; round < 8; ++round)
            differences.push_back(random() % (size + 1));
        for (std::size_t differ : differences) {
            if (differ > size)
                continue;
            std::vector<unsigned char> bytes = RandomBytes(random, size, 4);
            std::vector<unsigned char> other = bytes;
            if (differ < size)
                other[differ] ^= static_cast<unsigned char>(1 + random() % 255);
            Placed a = Place(bytes, random() % 16);
            Placed b = Place(other, random() % 16);
            EXPECT_EQ(CommonPrefix(a.data, b.data, size),
                      ReferenceCommonPrefix(a.data, b.data, size))
                << "size " << size << " differ " << differ;
            EXPECT_EQ(CommonPrefix(a.data, a.data, size), size) << size;
        }
    }
}

// The fused pass against the two references it stands for: differences at
// every place near the vectors' edges and at random ones, blocks equal to
// their end, at every alignment.
TEST(BlockScan, CommonPrefixAndStartsAgreesWithTheReferencesInEveryTier)
{
    ForEachTierAndRule([](const std::string& tier, Separators separators) {
        std::mt19937 random(23);
        for (std::size_t size = 0; size < 200; size += 1 + random() % 3) {
            for (unsigned density : blankDensities) {
                std::vector<unsigned char> bytes = RandomBytes(random, size, density);
                std::vector<std::size_t> differences{size, random() % (size + 1)};
                for (std::size_t edge : {0, 1, 15, 16, 17, 31, 32, 33, 63, 64, 65, 127, 128})
                    differences.push_back(edge);
                for (std::size_t differ : differences) {
                    if (differ > size)
                        continue;
                    std::vector<unsigned char> other = bytes;
                    if (differ < size)
                        other[differ] ^= static_cast<unsigned char>(1 + random() % 255);
                    Placed a = Place(bytes, random() % 16);
                    Placed b = Place(other, random() % 16);
                    for (bool afterBlank : {false, true}) {
                        SameBytes same =
                            CommonPrefixAndStarts(separators, a.data, b.data, size, afterBlank);
                        std::size_t expected = ReferenceCommonPrefix(a.data, b.data, size);
                        EXPECT_EQ(same.size, expected)
                            << tier << " size " << size << " differ " << differ;
                        EXPECT_EQ(same.starts, ReferenceTokenStarts(a.data, expected, afterBlank))
                            << tier << " size " << size << " differ " << differ << " after "
                            << afterBlank;
                    }
                }
            }
        }
    });
}

// How far a token goes on alike: the reference stops at the first byte that
// differs or is a blank. Long tokens of awkward bytes, among them bytes
// below the space that are no blanks, with one difference or one blank at
// every place up to past two rounds of the widest kernel (256 bytes each),
// at every alignment of both blocks.
TEST(BlockScan, CommonTokenLengthAgreesWithTheReferenceInEveryTier)
{
    auto reference = [](const unsigned char* a, const unsigned char* b, std::size_t size) {
        std::size_t i = 0;
        while (i < size && a[i] == b[i] && !ReferenceIsBlank(a[i]))
            ++i;
        return i;
    };
    ForEachTierAndRule([&](const std::string& tier, Separators separators) {
        std::mt19937 random(31);
        auto check = [&](const std::vector<unsigned char>& a, const std::vector<unsigned char>& b,
                         const std::string& what) {
            Placed placedA = Place(a, random() % 32);
            Placed placedB = Place(b, random() % 32);
            EXPECT_EQ(CommonTokenLength(separators, placedA.data, placedB.data, a.size()),
                      reference(placedA.data, placedB.data, a.size()))
                << tier << " size " << a.size() << " " << what;
        };
        for (std::size_t size : {0, 1, 7, 8, 9, 15, 16, 17, 31, 32, 33, 255, 256, 257, 600}) {
            for (unsigned density : blankDensities) {
                std::vector<unsigned char> bytes = RandomBytes(random, size, density);
                check(bytes, bytes, "density " + std::to_string(density));
            }
        }
        // Tokens of letters alone, which the widest kernel passes in whole
        // rounds, and of every awkward byte.
        auto letters = [&random](std::size_t size) {
            std::vector<unsigned char> bytes(size);
            for (unsigned char& byte : bytes)
                byte = static_cast<unsigned char>('a' + random() % 26);
            return bytes;
        };
        for (std::size_t size : {40, 128, 200, 256, 300, 600}) {
            for (bool awkward : {false, true}) {
                const std::vector<unsigned char> token =
                    awkward ? RandomBytes(random, size, 0) : letters(size);
                check(token, token, "all token");
                for (std::size_t at = 0; at < size; ++at) {
                    std::vector<unsigned char> other = token;
                    other[at] ^= static_cast<unsigned char>(1 + random() % 255);
                    check(token, other, "differ at " + std::to_string(at));
                    std::vector<unsigned char> blank = token;
                    blank[at] = RandomBlank(random);
                    check(blank, blank, "blank at " + std::to_string(at));
                    // A blank in the second block alone is a difference too.
                    check(token, blank, "blank in b at " + std::to_string(at));
                }
            }
        }
    });
}

// The second block is the first with the case bit (0x20) of bytes flipped
// at random, letters or not: '@' and '`', '[' and '{', 0xC1 and 0xE1 differ
// in that bit alone and are no letters, nor are a space and byte 0. Some of
// its blanks are other blanks. Then one byte more may be changed, at every
// place near the vector edges and at random ones.
TEST(BlockScan, AlikePrefixAgreesWithTheReferenceInEveryTier)
{
    ForEachTierAndRule([](const std::string& tier, Separators separators) {
        std::mt19937 random(19);
        const unsigned char caseNeighbours[] = {'@', '`', '[', '{', 0xC1, 0xE1, 'A', 'a', 'Z', 'z'};
        for (std::size_t size = 0; size < 200; ++size) {
            for (unsigned flipIn16 : {0u, 1u, 8u, 16u}) {
                std::vector<unsigned char> bytes = RandomBytes(random, size, 4);
                for (unsigned char& byte : bytes)
                    if (random() % 4 == 0)
                        byte = caseNeighbours[random() % sizeof caseNeighbours];
                std::vector<unsigned char> flipped = bytes;
                for (unsigned char& byte : flipped) {
                    if (ReferenceIsBlank(byte) && random() % 2 == 0)
                        byte = RandomBlank(random);
                    else if (random() % 16 < flipIn16)
                        byte ^= 0x20;
                }
                std::vector<std::size_t> changes{size, 0, 15, 16, 31, 32, 33, 63, 64, size - 1};
                changes.push_back(random() % (size + 1));
                for (std::size_t change : changes) {
                    if (change > size)
                        continue;
                    std::vector<unsigned char> other = flipped;
                    if (change < size)
                        other[change] ^= static_cast<unsigned char>(1 + random() % 255);
                    Placed a = Place(bytes, random() % 32);
                    Placed b = Place(other, random() % 32);
                    std::size_t expected = ReferenceAlikePrefix(a.data, b.data, size);
                    EXPECT_EQ(AlikePrefix(separators, a.data, b.data, size), expected)
                        << tier << " size " << size << " flips " << flipIn16 << " change "
                        << change;
                    EXPECT_EQ(AlikePrefix(separators, b.data, a.data, size), expected)
                        << tier << " swapped";
                    EXPECT_EQ(AlikePrefix(separators, a.data, a.data, size), size)
                        << tier << " same";
                }
            }
        }
    });
}

// A fast kernel may pass over more of the text than the reference, but only
// blanks that would be dropped anyway; what it writes is the same.
TEST(Normalize, AgreesWithTheReferenceAtEveryLimitInEveryTier)
{
    ForEachTierAndRule([](const std::string& tier, Separators separators) {
        std::mt19937 random(13);
        for (std::size_t size = 0; size < 150; ++size) {
            for (unsigned density : blankDensities) {
                std::vector<unsigned char> bytes = RandomBytes(random, size, density);
                Placed text = Place(bytes, random() % 16);
                const std::size_t limits[] = {size, size + 1, random() % (size + 1), 16, 17, 32,
                                              33,   0};
                for (std::size_t limit : limits) {
                    for (bool afterBlank : {false, true}) {
                        std::vector<unsigned char> expected(limit);
                        Normalized reference =
                            ReferenceNormalize(text.data, size, expected.data(), limit, afterBlank);
                        {
                            // Exactly `limit` bytes, so that a write past them is caught.
                            std::vector<unsigned char> out(limit);
                            Normalized got = Normalize(separators, text.data, size, out.data(),
                                                       limit, afterBlank);
                            std::string where = tier + " size " + std::to_string(size) + " limit " +
                                                std::to_string(limit) + " after " +
                                                std::to_string(afterBlank);
                            ASSERT_EQ(got.produced, reference.produced) << where;
                            EXPECT_EQ(Text(out.data(), got.produced),
                                      Text(expected.data(), reference.produced))
                                << where;
                            ASSERT_GE(got.used, reference.used) << where;
                            ASSERT_LE(got.used, size) << where;
                            for (std::size_t i = reference.used; i < got.used; ++i)
                                EXPECT_TRUE(
                                    ReferenceIsBlank(text.data[i]) &&
                                    (i == 0 ? afterBlank : ReferenceIsBlank(text.data[i - 1])))
                                    << where << " byte " << i;
                        }
                    }
                }
            }
        }
    });
}

// The rules on texts written out by hand, for the reference as for every
// kernel; long enough for a sixteen-byte step. The vertical tab and the
// form feed are token bytes among our four blanks and blanks among the
// systems' whitespace.
TEST(Normalize, FoldsLettersAndJoinsBlankRuns)
{
    const std::string mixed = "\r\n  ab\tC\xE1 \r\n\x1A z\v`{@[\t\t\tmixedCASE\n";
    const std::string feeds = "\f\vab\f\fcd\v\v \f0123456789abcdefghij\f";
    struct Case {
        Separators separators;
        std::string text, form;
    };
    const Case cases[] = {
        {Separators::FourBlanks, mixed, "AB C\xE1 \x1A Z\v`{@[ MIXEDCASE "},
        {Separators::SystemWhitespace, mixed, "AB C\xE1 \x1A Z `{@[ MIXEDCASE "},
        {Separators::FourBlanks, feeds, "\f\vAB\f\fCD\v\v \f0123456789ABCDEFGHIJ\f"},
        {Separators::SystemWhitespace, feeds, "AB CD 0123456789ABCDEFGHIJ "},
    };
    for (const Case& c : cases) {
        rule = &blankRules[static_cast<int>(c.separators)];
        auto check = [&](const std::string& name, auto normalize) {
            std::string out(c.text.size(), '\0');
            Normalized n =
                normalize(reinterpret_cast<const unsigned char*>(c.text.data()), c.text.size(),
                          reinterpret_cast<unsigned char*>(out.data()), c.text.size(), true);
            EXPECT_EQ(n.used, c.text.size()) << name;
            EXPECT_EQ(out.substr(0, n.produced), c.form) << name;
        };
        check("reference " + rule->name, ReferenceNormalize);
        ForEachTierAndRule([&](const std::string& where, Separators separators) {
            if (separators != c.separators)
                return;
            check(where, [separators](const unsigned char* text, std::size_t size,
                                      unsigned char* out, std::size_t limit, bool afterBlank) {
                return Normalize(separators, text, size, out, limit, afterBlank);
            });
        });
    }
}

// Every tier this processor runs can be put in use and is then the one in
// use; a tier it lacks, or a name of none, cannot.
TEST(ScanTiers, AreForcedByName)
{
    const std::vector<std::string_view> here = ScanTiersHere();
    ASSERT_FALSE(here.empty());
    EXPECT_EQ(here.front(), "portable");
    for (std::string_view tier : here) {
        ASSERT_TRUE(UseScanTier(tier));
        EXPECT_EQ(ScanTierInUse().name, tier);
    }
    EXPECT_FALSE(UseScanTier("avx512"));
    EXPECT_EQ(ScanTierInUse().name, here.back());
    ASSERT_TRUE(UseScanTier("portable"));
    ASSERT_TRUE(UseScanTier(""));
    EXPECT_EQ(ScanTierInUse().name, here.back()) << "the best tier is the widest";
}

}  // namespace
