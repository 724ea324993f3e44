// The vertical tab and the form feed at every place near the scanning
// kernels' vector edges, in files far longer than a vector: whitespace to
// compare-icpc, under every flag and none, and to compare-cms, as it is to
// the testing systems' own programs; bytes of a token to compare.
#include "harness.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const std::string systemWhitespace(" \t\n\v\f\r");
const std::string fourBlanks(" \t\n\r");

// The tokens of `text` between bytes of `blanks`.
std::vector<std::string> Split(const std::string& text, const std::string& blanks)
{
    std::vector<std::string> tokens;
    std::string token;
    for (char c : text) {
        if (blanks.find(c) == std::string::npos) {
            token += c;
        } else if (!token.empty()) {
            tokens.push_back(token);
            token.clear();
        }
    }
    if (!token.empty())
        tokens.push_back(token);
    return tokens;
}

std::string Upper(std::string token)
{
    for (char& c : token)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return token;
}

// `at` bytes of short tokens, then `separator`, then lines of tokens
// t1, t2, ... far past the widest vector.
std::string Around(std::size_t at, const std::string& separator)
{
    std::string text;
    for (std::size_t i = 0; i < at; ++i)
        text += i % 7 == 6 ? ' ' : 'x';
    text += separator;
    for (int k = 1; k <= 60; ++k)
        text += "t" + std::to_string(k) + (k % 10 == 0 ? "\n" : " ");
    return text;
}

std::string WithSpacesFor(std::string text, const std::string& bytes)
{
    for (char& c : text)
        if (bytes.find(c) != std::string::npos)
            c = ' ';
    return text;
}

struct Icpc {
    int exitCode;
    std::string judgeMessage;
};

Icpc RunIcpc(const std::string& output, const std::string& answer,
             const std::vector<std::string>& flags)
{
    harness::FeedbackRun run =
        harness::RunOutputValidator(COMPARE_ICPC, output, answer, flags, false);
    return {run.exitCode, run.judgeMessage.value_or("(none)")};
}

harness::Run RunCms(const std::string& output, const std::string& answer)
{
    harness::Scratch scratch;
    scratch.Write("in.txt", "");
    scratch.Write("ans.txt", answer);
    scratch.Write("out.txt", output);
    return harness::RunProgram(COMPARE_CMS, {"in.txt", "ans.txt", "out.txt"}, scratch.Dir(),
                               harness::Stdin{});
}

// compare's line for an output against the answer, by the tokens of our
// four blanks.
std::string CompareLine(const std::string& output, const std::string& answer)
{
    std::vector<std::string> expected = Split(answer, fourBlanks);
    std::vector<std::string> found = Split(output, fourBlanks);
    for (std::size_t k = 0; k < expected.size() && k < found.size(); ++k)
        if (Upper(expected[k]) != Upper(found[k]))
            return "wrong answer at " + std::to_string(k + 1) + " expected: " + Upper(expected[k]) +
                   ", found: " + Upper(found[k]) + " \r\n";
    if (expected.size() != found.size())
        return expected.size() > found.size() ? "wrong answer file too short \r\n"
                                              : "wrong answer file too long \r\n";
    return "ok " + std::to_string(expected.size()) + " \r\n";
}

const std::vector<std::vector<std::string>> everyFlag = {
    {}, {"case_sensitive"}, {"space_change_sensitive"}, {"float_tolerance", "1e-6"}};

// The places: both sides of the 16-, 32- and 64-byte vectors, of the
// 64 bytes below which compare-icpc takes a pair of tokens by itself, and
// a few beyond.
const std::size_t places[] = {0,  1,  2,  15, 16, 17, 31,  32,  33,
                              63, 64, 65, 66, 95, 96, 127, 128, 129};

// Separators of the vertical tab and the form feed alone, and among
// other whitespace, a line feed too.
const std::string separators[] = {"\v", "\f", "\f\v", " \v\t", "\v\n\f"};

std::string Shown(const std::string& bytes)
{
    std::string shown;
    for (char c : bytes)
        shown += c == '\v' ? "\\v" : c == '\f' ? "\\f" : c == '\n' ? "\\n" : std::string(1, c);
    return shown;
}

// Identical files: accepted by all three, with as many tokens as each
// program's whitespace makes.
TEST(SystemWhitespace, IdenticalFilesAreAcceptedByEveryProgramUnderEveryFlag)
{
    for (std::size_t at : places) {
        for (const std::string& separator : separators) {
            std::string text = Around(at, separator);
            std::string where = "at " + std::to_string(at) + " " + Shown(separator);
            std::string systemCount = std::to_string(Split(text, systemWhitespace).size());
            for (const std::vector<std::string>& flags : everyFlag) {
                Icpc icpc = RunIcpc(text, text, flags);
                EXPECT_EQ(icpc.exitCode, 42) << where << " flags " << flags.size();
                EXPECT_EQ(icpc.judgeMessage, "ok " + systemCount + "\n")
                    << where << " flags " << flags.size();
            }
            harness::Run cms = RunCms(text, text);
            EXPECT_EQ(cms.exitCode, 0) << where;
            EXPECT_EQ(cms.out, "1.0\n") << where;
            EXPECT_EQ(cms.err, "translate:success\nADMIN_MESSAGE: ok " + systemCount + "\n")
                << where;
            harness::Verdict compare =
                harness::RunVerifier(COMPARE, {"", text, text}, harness::ResultForm::None);
            EXPECT_EQ(compare.exitCode, 0) << where;
            EXPECT_EQ(compare.out, CompareLine(text, text)) << where;
        }
    }
}

// An output with spaces for the vertical tabs and form feeds of the answer:
// the same tokens to compare-icpc and compare-cms, but for blanks that
// space_change_sensitive tells apart; other tokens to compare.
TEST(SystemWhitespace, SpacesForThemChangeNoTokenOfTheSystemsPrograms)
{
    for (std::size_t at : places) {
        for (const std::string& separator : separators) {
            std::string answer = Around(at, separator);
            std::string output = WithSpacesFor(answer, "\v\f");
            std::string where = "at " + std::to_string(at) + " " + Shown(separator);
            std::string systemCount = std::to_string(Split(answer, systemWhitespace).size());
            for (const std::vector<std::string>& flags : everyFlag) {
                bool spaces = !flags.empty() && flags[0] == "space_change_sensitive";
                Icpc icpc = RunIcpc(output, answer, flags);
                EXPECT_EQ(icpc.exitCode, spaces ? 43 : 42) << where << " flags " << flags.size();
                if (spaces) {
                    char changed = separator[separator.find_first_of("\v\f")];
                    std::string named = changed == '\f' ? "a form feed" : "a vertical tab";
                    EXPECT_EQ(icpc.judgeMessage.rfind("wrong answer the blanks ", 0), 0u) << where;
                    EXPECT_NE(icpc.judgeMessage.find(": expected " + named + ", found a space\n"),
                              std::string::npos)
                        << where << ": " << icpc.judgeMessage;
                } else {
                    EXPECT_EQ(icpc.judgeMessage, "ok " + systemCount + "\n")
                        << where << " flags " << flags.size();
                }
            }
            harness::Run cms = RunCms(output, answer);
            EXPECT_EQ(cms.exitCode, 0) << where;
            EXPECT_EQ(cms.err, "translate:success\nADMIN_MESSAGE: ok " + systemCount + "\n")
                << where;
            harness::Verdict compare =
                harness::RunVerifier(COMPARE, {"", output, answer}, harness::ResultForm::None);
            EXPECT_EQ(compare.exitCode, 1) << where;
            EXPECT_EQ(compare.out, CompareLine(output, answer)) << where;
        }
    }
}

// The first token after them differs in its first byte: compare-icpc names
// that token, counted over the systems' whitespace.
TEST(SystemWhitespace, TheTokenAfterThemIsTheOneThatDiffers)
{
    for (std::size_t at : places) {
        for (const std::string& separator : separators) {
            std::string answer = Around(at, separator);
            std::string output = answer;
            std::size_t first = at + separator.size();
            output[first] = 'u';
            std::string where = "at " + std::to_string(at) + " " + Shown(separator);
            std::string token =
                std::to_string(Split(answer.substr(0, first + 1), systemWhitespace).size());
            Icpc icpc = RunIcpc(output, answer, {});
            EXPECT_EQ(icpc.exitCode, 43) << where;
            EXPECT_EQ(icpc.judgeMessage, "wrong answer at " + token + " expected: T1, found: U1\n")
                << where;
            Icpc exact = RunIcpc(output, answer, {"case_sensitive"});
            EXPECT_EQ(exact.exitCode, 43) << where;
            EXPECT_EQ(exact.judgeMessage.rfind("wrong answer token " + token + " (", 0), 0u)
                << where << ": " << exact.judgeMessage;
            EXPECT_NE(exact.judgeMessage.find(": expected t1, found u1\n"), std::string::npos)
                << where << ": " << exact.judgeMessage;
            harness::Run cms = RunCms(output, answer);
            EXPECT_EQ(cms.exitCode, 0) << where;
            EXPECT_EQ(cms.out, "0.0\n") << where;
        }
    }
}

}  // namespace
