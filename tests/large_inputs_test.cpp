// compare on inputs far larger than its buffers: one token of 256 MiB, and
// twenty million tokens of one byte. Only the verdicts are checked
// here; bench/peak-memory measures the memory such runs take.
#include "harness.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>

namespace {

constexpr std::size_t longToken = harness::ScaledToBuffer(std::size_t{256} << 20);
constexpr std::size_t block = std::size_t{1} << 20;

// A piece of a file: `text`, or else `letters` bytes a, b, ..., z, a, ...
// (A, B, ... when `upper`).
struct Piece {
    std::string text;
    std::size_t letters = 0;
    bool upper = false;
};

Piece Letters(std::size_t count, bool upper)
{
    return {"", count, upper};
}

// The bytes [from, from + size) of the piece.
std::string Bytes(const Piece& piece, std::size_t from, std::size_t size)
{
    if (piece.letters == 0)
        return piece.text.substr(from, size);
    std::string bytes(size, ' ');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((piece.upper ? 'A' : 'a') + (from + i) % 26);
    return bytes;
}

std::size_t Size(const Piece& piece)
{
    return piece.letters == 0 ? piece.text.size() : piece.letters;
}

// Writes the pieces to `path` a block at a time.
void WriteFile(const std::string& path, const std::vector<Piece>& pieces)
{
    std::ofstream file(path, std::ios::binary);
    for (const Piece& piece : pieces)
        for (std::size_t at = 0; at < Size(piece); at += block)
            file << Bytes(piece, at, std::min(block, Size(piece) - at));
    ASSERT_TRUE(file.flush()) << path;
}

// True when the file at `path` holds exactly the pieces; compared a block at
// a time, so that the test holds no file whole.
bool FileHolds(const std::string& path, const std::vector<Piece>& pieces)
{
    std::ifstream file(path, std::ios::binary);
    std::string read(block, '\0');
    for (const Piece& piece : pieces) {
        for (std::size_t at = 0; at < Size(piece); at += block) {
            std::size_t size = std::min(block, Size(piece) - at);
            if (!file.read(read.data(), static_cast<std::streamsize>(size)) ||
                read.compare(0, size, Bytes(piece, at, size)) != 0)
                return false;
        }
    }
    return file.peek() == std::char_traits<char>::eof();
}

const std::vector<std::string> args{"in.txt", "out.txt", "ans.txt"};

TEST(LargeInputs, ALongTokenInTheOtherCaseIsAccepted)
{
    harness::Scratch scratch;
    scratch.Write("in.txt", "");
    WriteFile(scratch.Path("ans.txt"), {Letters(longToken, false)});
    WriteFile(scratch.Path("out.txt"), {{"\r\n"}, Letters(longToken, true), {"\r\n"}});
    harness::Run run = harness::RunProgram(COMPARE, args, scratch.Dir());
    EXPECT_EQ(run.out, "ok 1 \r\n");
    EXPECT_EQ(run.exitCode, 0);
}

// The bytes that both tokens share have long gone by when the last one
// differs; the comment still shows both tokens whole.
TEST(LargeInputs, ALongTokenThatDiffersInItsLastByteIsShownWhole)
{
    harness::Scratch scratch;
    scratch.Write("in.txt", "");
    WriteFile(scratch.Path("ans.txt"), {Letters(longToken, false)});
    WriteFile(scratch.Path("out.txt"), {Letters(longToken - 1, false), {"!"}});
    std::vector<std::string> withResult = args;
    withResult.push_back("res.txt");
    harness::Run run = harness::RunProgram(COMPARE, withResult, scratch.Dir());
    EXPECT_EQ(run.out, "\r\n");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(
        FileHolds(scratch.Path("res.txt"), {{harness::PlainResultHead(1) + "at 1 expected: "},
                                            Letters(longToken, true),
                                            {", found: "},
                                            Letters(longToken - 1, true),
                                            {"!\r\n"}}));
}

TEST(LargeInputs, MillionsOfTinyTokens)
{
    constexpr int count = static_cast<int>(harness::ScaledToBuffer(40'000'000) / 2);
    std::string answer, output;
    answer.reserve(2 * count);
    output.reserve(2 * count);
    for (int i = 0; i < count; ++i) {
        answer += i % 7 ? "a " : "a\n";
        output += i % 5 ? "A\t" : "A\r\n";
    }
    harness::Scratch scratch;
    scratch.Write("in.txt", "");
    scratch.Write("ans.txt", answer);
    scratch.Write("out.txt", output);
    harness::Run accepted = harness::RunProgram(COMPARE, args, scratch.Dir());
    EXPECT_EQ(accepted.out, "ok " + std::to_string(count) + " \r\n");
    EXPECT_EQ(accepted.exitCode, 0);

    output[output.rfind('A')] = 'B';
    scratch.Write("out.txt", output);
    harness::Run lastDiffers = harness::RunProgram(COMPARE, args, scratch.Dir());
    EXPECT_EQ(lastDiffers.out,
              "wrong answer at " + std::to_string(count) + " expected: A, found: B \r\n");
    EXPECT_EQ(lastDiffers.exitCode, 1);
}

}  // namespace
