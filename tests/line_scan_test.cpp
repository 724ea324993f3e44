// compare-cms's line kernels against plain byte-at-a-time references, in
// every tier: on random texts of every length at every alignment, and on
// runs of whitespace placed across the edges of chunks and vectors. Each
// text ends where its allocation ends, so that a sanitizer build catches a
// kernel that reads one byte too far.
#include "line_scan.h"
#include "placed_bytes.h"
#include "scan_dispatch.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

// ---- References -------------------------------------------------------------

bool ReferenceIsWhitespace(unsigned char byte)
{
    return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\v' || byte == '\f' ||
           byte == '\r';
}

struct ReferenceForm {
    std::size_t used = 0;
    std::string form;
    std::vector<std::uint64_t> keeps;
    std::vector<std::size_t> offsets;  // of each byte of the form in the text
};

// Chunk by chunk as the kernels take them; within a chunk, byte by byte: a
// token's byte and a line feed are kept, and a byte of other whitespace is
// a space when it ends a run without line feeds that follows a token.
ReferenceForm WriteReferenceForm(const unsigned char* text, std::size_t size, std::size_t limit)
{
    ReferenceForm result;
    bool afterToken = false, runHasFeed = false;
    while (result.used + lineChunk < size && result.form.size() + lineChunk <= limit) {
        std::uint64_t keep = 0;
        for (std::size_t k = 0; k < lineChunk; ++k) {
            std::size_t i = result.used + k;
            unsigned char byte = text[i];
            char kept;
            if (!ReferenceIsWhitespace(byte)) {
                kept = static_cast<char>(byte);
                afterToken = true;
                runHasFeed = false;
            } else if (byte == '\n') {
                kept = '\n';
                runHasFeed = true;
            } else if (afterToken && !runHasFeed && !ReferenceIsWhitespace(text[i + 1])) {
                kept = ' ';
            } else {
                continue;
            }
            result.form += kept;
            result.offsets.push_back(i);
            keep |= std::uint64_t{1} << k;
        }
        result.keeps.push_back(keep);
        result.used += lineChunk;
    }
    return result;
}

LineFeeds ReferenceLineFeeds(const unsigned char* bytes, std::size_t size)
{
    LineFeeds found{0, 0};
    for (std::size_t i = 0; i < size; ++i) {
        if (bytes[i] == '\n') {
            ++found.count;
            found.afterLast = i + 1;
        }
    }
    return found;
}

// ---- Texts --------------------------------------------------------------------

template <typename Check> void ForEachTier(Check check)
{
    for (std::string_view tier : ScanTiersHere()) {
        ASSERT_TRUE(UseScanTier(tier)) << tier;
        check(std::string(tier));
    }
    UseScanTier("");
}

// Token bytes next to the whitespace in value (8, 14, 31, 33), bytes 0, 26,
// 127 and above 127, which signed compares take for negative.
const unsigned char tokenBytes[] = {'a', 'Z', '0', 8, 14, 31, 33, 0, 26, 127, 128, 137, 160, 255};
const unsigned char otherWhitespace[] = {' ', '\t', '\v', '\f', '\r'};

// About `whitespaceIn16` of every sixteen bytes whitespace, of which about
// `feedsIn8` in eight line feeds.
std::vector<unsigned char> RandomText(std::mt19937& random, std::size_t size,
                                      unsigned whitespaceIn16, unsigned feedsIn8)
{
    std::vector<unsigned char> text(size);
    for (unsigned char& byte : text) {
        if (random() % 16 >= whitespaceIn16)
            byte = tokenBytes[random() % sizeof tokenBytes];
        else if (random() % 8 < feedsIn8)
            byte = '\n';
        else
            byte = otherWhitespace[random() % sizeof otherWhitespace];
    }
    return text;
}

// The kernel in use against the reference on one text and limit.
void ExpectFormAsReference(const std::vector<unsigned char>& bytes, std::size_t offset,
                           std::size_t limit, const std::string& where)
{
    Placed text = Place(bytes, offset);
    ReferenceForm expected = WriteReferenceForm(text.data, bytes.size(), limit);
    // Exactly `limit` bytes of form, so that a write past them is caught.
    std::vector<unsigned char> out(limit);
    std::vector<LineChunk> chunks(bytes.size() / lineChunk + 1);
    LineForm got = WriteLineForm(text.data, bytes.size(), out.data(), chunks.data(), limit);
    ASSERT_EQ(got.used, expected.used) << where;
    ASSERT_EQ(got.produced, expected.form.size()) << where;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(out.data()), got.produced), expected.form)
        << where;
    for (std::size_t k = 0; k < expected.keeps.size(); ++k)
        EXPECT_EQ(chunks[k].keep, expected.keeps[k]) << where << " chunk " << k;
    for (std::size_t at = 0; at < expected.offsets.size(); ++at)
        ASSERT_EQ(TextOffsetOf(chunks.data(), expected.keeps.size(), at), expected.offsets[at])
            << where << " at " << at;
}

// ---- Tests --------------------------------------------------------------------

TEST(LineForm, AgreesWithTheReferenceOnRandomTextsInEveryTier)
{
    ForEachTier([](const std::string& tier) {
        std::mt19937 random(29);
        for (std::size_t size = 0; size < 330; size += 1 + random() % 4) {
            for (unsigned whitespace : {0u, 2u, 6u, 12u, 15u, 16u}) {
                for (unsigned feeds : {0u, 1u, 4u, 8u}) {
                    std::vector<unsigned char> bytes = RandomText(random, size, whitespace, feeds);
                    const std::size_t limits[] = {
                        size + lineChunk, 64, 127, 128, 0, random() % (size + lineChunk + 1)};
                    for (std::size_t limit : limits)
                        ExpectFormAsReference(bytes, random() % 32, limit,
                                              tier + " size " + std::to_string(size) +
                                                  " whitespace " + std::to_string(whitespace) +
                                                  " feeds " + std::to_string(feeds) + " limit " +
                                                  std::to_string(limit));
                }
            }
        }
    });
}

// A run of each kind ends at every place around the first chunks' edges and
// the vectors' within them, between tokens and at the text's start: the
// carry of a run and the space it leaves cross from chunk to chunk.
TEST(LineForm, RunsAcrossChunkEdgesAgreeWithTheReferenceInEveryTier)
{
    const std::string runs[] = {" ",
                                "  ",
                                "\t \r",
                                "\n",
                                " \n",
                                "\n ",
                                "\r\n",
                                " \r\n\t",
                                "\n\n",
                                std::string(70, ' '),
                                std::string(70, '\n'),
                                std::string(66, ' ') + "\n"};
    ForEachTier([&](const std::string& tier) {
        for (const std::string& run : runs) {
            for (std::size_t end = 1; end < 3 * lineChunk; ++end) {
                if (end < run.size())
                    continue;
                std::vector<unsigned char> bytes(3 * lineChunk + 2, 'k');
                std::copy(run.begin(), run.end(), bytes.begin() + (end - run.size()));
                ExpectFormAsReference(bytes, end % 7, bytes.size(),
                                      tier + " run of " + std::to_string(run.size()) +
                                          " ending at " + std::to_string(end));
            }
        }
    });
}

TEST(LineFeeds, AgreeWithTheReferenceInEveryTier)
{
    ForEachTier([](const std::string& tier) {
        std::mt19937 random(31);
        for (std::size_t size = 0; size < 300; ++size) {
            for (unsigned feeds : {0u, 1u, 8u}) {
                std::vector<unsigned char> bytes = RandomText(random, size, 4, feeds);
                // A line feed alone, at the end and at every vector edge.
                if (feeds == 0 && size > 0)
                    bytes[(size - 1) / (1 + random() % 3)] = '\n';
                Placed text = Place(bytes, random() % 32);
                LineFeeds expected = ReferenceLineFeeds(text.data, size);
                LineFeeds got = FindLineFeeds(text.data, size);
                EXPECT_EQ(got.count, expected.count) << tier << " size " << size;
                EXPECT_EQ(got.afterLast, expected.afterLast) << tier << " size " << size;
            }
        }
    });
}

// The vector kernels count in bytes, summed every 255 vectors: texts of
// line feeds alone fill each counter to the full before the sum, and the
// lengths near it stop the count on both sides of a sum.
TEST(LineFeeds, CountTextsOfLineFeedsAloneInEveryTier)
{
    ForEachTier([](const std::string& tier) {
        std::mt19937 random(37);
        for (std::size_t size : {4079, 4080, 4081, 8159, 8160, 8161, 8191, 16321, 40000}) {
            for (unsigned feeds : {8u, 7u}) {
                std::vector<unsigned char> bytes = RandomText(random, size, 16, feeds);
                Placed text = Place(bytes, random() % 32);
                LineFeeds expected = ReferenceLineFeeds(text.data, size);
                LineFeeds got = FindLineFeeds(text.data, size);
                EXPECT_EQ(got.count, expected.count) << tier << " size " << size;
                EXPECT_EQ(got.afterLast, expected.afterLast) << tier << " size " << size;
            }
        }
    });
}

}  // namespace
