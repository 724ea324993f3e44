// The fast scanning kernels against plain byte-at-a-time references, on
// random blocks of awkward bytes, at every length and alignment.
#include "block_scan.h"
#include "normalize.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

bool IsBlank(unsigned char byte)
{
    return byte == ' ' || byte == '\n' || byte == '\r' || byte == '\t';
}

std::size_t ReferenceTokenStarts(const unsigned char* block, std::size_t size, bool afterBlank)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < size; ++i) {
        count += afterBlank && !IsBlank(block[i]);
        afterBlank = IsBlank(block[i]);
    }
    return count;
}

// Blocks mostly of blanks and letters, with the bytes next to them in value
// (8, 11, 14, 31, 33, 96, 123), bytes 0, 26, 127 and above 127.
std::vector<unsigned char> RandomBlock(std::mt19937& random, std::size_t size)
{
    static const unsigned char awkward[] = {' ', '\n', '\r', '\t', 'a', 'z', 'A', 'Z', 'q', '0',
                                            8,   11,   14,   31,   33,  96,  123, 0,   26,  127,
                                            128, 160,  192,  224,  255, '`', '{', '@', '['};
    std::vector<unsigned char> block(size);
    for (unsigned char& byte : block)
        byte = awkward[random() % sizeof awkward];
    return block;
}

TEST(BlockScan, TokenStartKernelsAgreeWithTheReference)
{
    std::mt19937 random(7);
    for (std::size_t size = 0; size < 200; ++size) {
        for (int round = 0; round < 20; ++round) {
            std::vector<unsigned char> block = RandomBlock(random, size + 1);
            // Start one byte in, so that loads are not aligned.
            const unsigned char* p = block.data() + 1;
            for (bool afterBlank : {false, true}) {
                std::size_t expected = ReferenceTokenStarts(p, size, afterBlank);
                EXPECT_EQ(token_starts::Portable(p, size, afterBlank), expected) << size;
#if defined(QUELVAR_HAVE_SSE2)
                EXPECT_EQ(token_starts::Sse2(p, size, afterBlank), expected) << size;
#endif
#if defined(QUELVAR_HAVE_AVX2)
                if (token_starts::CpuHasAvx2()) {
                    EXPECT_EQ(token_starts::Avx2(p, size, afterBlank), expected) << size;
                }
#endif
                EXPECT_EQ(CountTokenStarts(p, size, afterBlank), expected) << size;
            }
        }
    }
}

TEST(BlockScan, TrailingTokenAndCommonPrefix)
{
    std::mt19937 random(11);
    for (std::size_t size = 0; size < 300; ++size) {
        std::vector<unsigned char> block = RandomBlock(random, size);
        // Long runs without a blank, as in a long token.
        for (std::size_t i = 0; i < size; ++i)
            if (IsBlank(block[i]) && random() % 8 != 0)
                block[i] = 'x';
        std::size_t tail = 0;
        while (tail < size && !IsBlank(block[size - 1 - tail]))
            ++tail;
        EXPECT_EQ(TrailingTokenLength(block.data(), size), tail) << size;

        std::vector<unsigned char> other = block;
        std::size_t differ = size == 0 ? 0 : random() % (size + 1);
        if (differ < size)
            other[differ] ^= 1 + random() % 255;
        EXPECT_EQ(CommonPrefix(block.data(), other.data(), size), differ) << size;
    }
}

TEST(Normalize, AgreesWithTheReferenceAtEveryLimit)
{
    std::mt19937 random(13);
    for (int round = 0; round < 3000; ++round) {
        std::size_t size = random() % 100;
        std::vector<unsigned char> text = RandomBlock(random, size);
        std::size_t limit = random() % 2 ? size : random() % (size + 1);
        bool afterBlank = random() % 2;
        std::vector<unsigned char> fast(size + 1), slow(size + 1);
        Normalized a = Normalize(text.data(), size, fast.data(), limit, afterBlank);
        Normalized b = NormalizePortable(text.data(), size, slow.data(), limit, afterBlank);
        ASSERT_EQ(a.produced, b.produced) << round;
        EXPECT_EQ(std::string(fast.begin(), fast.begin() + a.produced),
                  std::string(slow.begin(), slow.begin() + b.produced))
            << round;
        // The fast form may also pass over blanks that would be dropped anyway.
        EXPECT_GE(a.used, b.used) << round;
        for (std::size_t i = b.used; i < a.used; ++i)
            EXPECT_TRUE(IsBlank(text[i]) && (i == 0 ? afterBlank : IsBlank(text[i - 1]))) << round;
    }
}

TEST(Normalize, FoldsLettersAndJoinsBlankRuns)
{
    const std::string text = "\r\n  ab\tC\xE1 \r\n\x1A z\v";
    std::string out(text.size(), '\0');
    Normalized n =
        NormalizePortable(reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                          reinterpret_cast<unsigned char*>(out.data()), text.size(), true);
    EXPECT_EQ(n.used, text.size());
    EXPECT_EQ(out.substr(0, n.produced), "AB C\xE1 \x1A Z\v");
}

}  // namespace
