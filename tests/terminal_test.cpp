// On a terminal the verdict line is coloured and a failure rings the bell;
// the bytes between the colour sequences are those of a redirected run,
// except for the control bytes of a comment, which the terminal would obey.
#include "channels/terminal_mask.h"
#include "harness.h"

#include <gtest/gtest.h>

namespace {

struct TerminalCase {
    const char* script;
    const char* output;
    std::string expected;
    int exitCode;
};

TEST(Terminal, ColoursEachPieceAndRingsOnFail)
{
    const std::string grey = "\033[0m";
    const TerminalCase cases[] = {
        {"rest ans", "", "\033[0;92mok " + grey + grey + "x " + grey + "\r\n" + grey, 0},
        {"rest ans verdict 1", "",
         "\033[0;91mwrong answer " + grey + grey + "x " + grey + "\r\n" + grey, 1},
        {"rest ans", "extra",
         "\033[0;96mwrong output format " + grey + grey + "Extra information in output file " +
             grey + "\r\n" + grey,
         2},
        {"rest ans verdict 3", "", "\a\033[0;91mFAIL " + grey + grey + "x " + grey + "\r\n", 3},
    };
    harness::Scratch scratch;
    scratch.Write("ans.txt", "x");
    for (const TerminalCase& c : cases) {
        scratch.Write("in.txt", c.script);
        scratch.Write("out.txt", c.output);
        harness::Run run =
            harness::RunOnTerminal(PROBE, scratch.Dir(), {"in.txt", "out.txt", "ans.txt"});
        EXPECT_EQ(run.out, c.expected) << c.script;
        EXPECT_EQ(run.exitCode, c.exitCode) << c.script;
    }
}

TEST(Terminal, AResultFileLeavesOnlyTheLineEnd)
{
    harness::Scratch scratch;
    scratch.Write("in.txt", "verdict 1");
    scratch.Write("out.txt", "");
    harness::Run run =
        harness::RunOnTerminal(PROBE, scratch.Dir(), {"in.txt", "out.txt", "ans.txt", "res.txt"});
    EXPECT_EQ(run.out, "\r\n\033[0m");
    EXPECT_EQ(run.exitCode, 0);
}

const std::string grey = "\033[0m";

// What the verifier printed through the C library before a colour change is
// in the colour that held while it printed.
TEST(Terminal, AColourChangeComesAfterTheVerifiersOwnOutput)
{
    harness::Scratch scratch;
    scratch.Write("in.txt", "rest out print color 12 rest ans print colored 11");
    scratch.Write("out.txt", "first ");
    scratch.Write("ans.txt", "second ");
    harness::Run run =
        harness::RunOnTerminal(PROBE, scratch.Dir(), {"in.txt", "out.txt", "ans.txt"});
    EXPECT_EQ(run.out, "first \033[0;91msecond \033[0;96m" + grey + "\033[0;92mok " + grey + grey +
                           " " + grey + "\r\n" + grey);
    EXPECT_EQ(run.exitCode, 0);
}

// Bits 4 to 7 of an attribute are the background, as bits 0 to 3 are the
// foreground: blue 1, green 2, red 4, intensity 8.
TEST(Terminal, SetsForegroundAndBackground)
{
    const struct {
        const char* attribute;
        std::string sequence;
    } cases[] = {
        {"1", "\033[0;34m"},       {"14", "\033[0;93m"},      {"28", "\033[0;91;44m"},
        {"252", "\033[0;91;107m"}, {"255", "\033[0;97;107m"},
    };
    harness::Scratch scratch;
    scratch.Write("out.txt", "");
    scratch.Write("ans.txt", "");
    for (const auto& c : cases) {
        scratch.Write("in.txt", std::string("color ") + c.attribute + " verdict 1");
        harness::Run run =
            harness::RunOnTerminal(PROBE, scratch.Dir(), {"in.txt", "out.txt", "ans.txt"});
        EXPECT_EQ(run.out,
                  c.sequence + "\033[0;91mwrong answer " + grey + grey + " " + grey + "\r\n" + grey)
            << c.attribute;
        EXPECT_EQ(run.exitCode, 1) << c.attribute;
    }
}

// Out of memory, the report takes none: its line has its colours and its bell.
TEST(Terminal, OutOfMemoryRingsAndIsRed)
{
    if (harness::addressSanitizer)
        GTEST_SKIP() << "a program built with AddressSanitizer cannot start under a memory limit";
    const std::string tail(std::size_t{12} << 20, 'x');
    harness::Scratch scratch;
    scratch.Write("in.txt", "");
    scratch.Write("out.txt", "1 a" + tail);
    scratch.Write("ans.txt", "1 b" + tail);
    harness::Run run = harness::RunOnTerminal(
        "/bin/sh", scratch.Dir(),
        {"-c", "ulimit -v 16384 || exit 99; cat ans.txt | \"$0\" in.txt out.txt /dev/stdin",
         COMPARE});
    EXPECT_EQ(run.out, "\a\033[0;91mFAIL " + grey + grey + "Out of memory " + grey + "\r\n");
    EXPECT_EQ(run.exitCode, 3);
}

// Every control byte a file can hold (a byte 26 would end it), 127 and 155,
// the escape of 8-bit terminals, and around them bytes that stay: UTF-8 and
// a tilde.
std::string ControlBytes()
{
    std::string bytes = "a";
    for (int byte = 0; byte < 32; ++byte)
        if (byte != 26)
            bytes += static_cast<char>(byte);
    return bytes + "\x7F\x9B\xC3\xA9~";
}

// The bytes 128 to 159, each alone and each as UTF-8 (C2 80 to C2 9F), the
// same bytes inside other valid sequences, and sequences that are not valid.
struct MaskCase {
    const char* name;
    std::string bytes;
    std::string shown;
};

std::string C1Alone()
{
    std::string bytes;
    for (int byte = 0x80; byte < 0xA0; ++byte)
        bytes += std::string("a") + static_cast<char>(byte);
    return bytes;
}

std::string C1AsUtf8()
{
    std::string bytes;
    for (int byte = 0x80; byte < 0xA0; ++byte)
        bytes += std::string("\xC2") + static_cast<char>(byte);
    return bytes;
}

std::string Repeated(const std::string& text, int count)
{
    std::string all;
    for (int i = 0; i < count; ++i)
        all += text;
    return all;
}

const MaskCase maskCases[] = {
    {"erasing the line",
     "A\x9B"
     "2K\x9B"
     "1GOK",
     "A?2K?1GOK"},
    {"C1 alone", C1Alone(), Repeated("a?", 32)},
    {"C1 as UTF-8, one ? each", C1AsUtf8(), std::string(32, '?')},
    {"Latin-1 letters alone", "\xA0\xE9\xBF\xFF", "\xA0\xE9\xBF\xFF"},
    {"accents and no-break space", "\xC3\xA9t\xC3\xA9\xC2\xA0\xC2\xBF",
     "\xC3\xA9t\xC3\xA9\xC2\xA0\xC2\xBF"},
    // The second byte of each of these letters is 128 to 159.
    {"Cyrillic", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82",
     "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"},
    {"CJK and a quotation mark", "\xE6\xBC\xA2\xE5\xAD\x97\xE2\x80\x9B",
     "\xE6\xBC\xA2\xE5\xAD\x97\xE2\x80\x9B"},
    {"emoji and the last code point", "\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF",
     "\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF"},
    {"overlong", "\xC0\x80\xC1\x9B\xE0\x80\x80\xE0\x9F\xBF\xF0\x8F\x80\x80",
     "\xC0?\xC1?\xE0??\xE0?\xBF\xF0???"},
    {"surrogate and beyond U+10FFFF", "\xED\xA0\x80\xF4\x90\x80\x80", "\xED\xA0?\xF4???"},
    {"cut short",
     "\xE2\x80"
     "A\xF0\x9F\x98\xC2\x9B\xC3\xC3\xA9",
     "\xE2?A\xF0???\xC3\xC3\xA9"},
    {"cut short at the end", "x\xF0\x9F\x98", "x\xF0??"},
    // The library masks a long comment a block of 4096 bytes at a time.
    {"across the library's blocks",
     std::string(4095, 'a') + "\xC2\x9B" + std::string(4094, 'b') + "\xD0\x9F",
     std::string(4095, 'a') + "?" + std::string(4094, 'b') + "\xD0\x9F"},
    {"never a lead", "\xF5\x80\xFE\xFF\x9F", "\xF5?\xFE\xFF?"},
};

// The verdict line of the probe on a terminal, for a comment shown as `shown`.
std::string ProbeLine(const std::string& shown)
{
    return "\033[0;92mok " + grey + grey + shown + " " + grey + "\r\n" + grey;
}

TEST(Terminal, ShowsC1ControlsAsQuestionMarksAndValidUtf8AsItIs)
{
    for (const MaskCase& c : maskCases) {
        harness::Scratch scratch;
        scratch.Write("in.txt", "rest ans");
        scratch.Write("out.txt", "");
        scratch.Write("ans.txt", c.bytes);
        const std::vector<std::string> args{"in.txt", "out.txt", "ans.txt"};
        harness::Run terminal = harness::RunOnTerminal(PROBE, scratch.Dir(), args);
        EXPECT_EQ(terminal.out, ProbeLine(c.shown)) << c.name;
        harness::Run pipe = harness::RunProgram(PROBE, args, scratch.Dir());
        EXPECT_EQ(pipe.out, "ok " + c.bytes + " \r\n") << c.name;
    }
}

// A comment is written in pieces and blocks, which may split a sequence
// anywhere: cut in two at every place, or a byte at a time, each text is
// shown as when it comes whole.
TEST(TerminalMask, ShowsASequenceSplitBetweenBlocksAsWhole)
{
    auto show = [](const std::vector<std::string_view>& blocks) {
        quelvar::TerminalMask mask;
        std::string shown;
        for (std::string_view block : blocks) {
            std::string part(quelvar::TerminalMask::MostShown(block.size()), '\0');
            part.resize(mask.Mask(block, part.data()));
            shown += part;
        }
        char end[3];
        return shown + std::string(end, mask.Finish(end));
    };
    for (const MaskCase& c : maskCases) {
        std::string_view bytes = c.bytes;
        EXPECT_EQ(show({bytes}), c.shown) << c.name;
        for (std::size_t cut = 0; cut <= bytes.size(); ++cut)
            EXPECT_EQ(show({bytes.substr(0, cut), bytes.substr(cut)}), c.shown)
                << c.name << ", cut at " << cut;
        std::vector<std::string_view> singles;
        for (std::size_t at = 0; at < bytes.size(); ++at)
            singles.push_back(bytes.substr(at, 1));
        EXPECT_EQ(show(singles), c.shown) << c.name << ", a byte at a time";
    }
}

struct CommentCase {
    const char* name;
    const char* program;
    std::string output;
    std::string answer;
    std::string color;  // the sequence that colours the verdict text
    std::string verdict;
    std::string comment;  // as a file or a pipe receives it
    std::string shown;    // as the terminal receives it
    int exitCode;
};

TEST(Terminal, ShowsTheControlBytesOfACommentAsQuestionMarks)
{
    const CommentCase cases[] = {
        {"probe", PROBE, "", ControlBytes(), "\033[0;92m", "ok ", ControlBytes(),
         "a" + std::string(33, '?') + "\xC3\xA9~", 0},
        {"contestant's token", COMPARE, "\033]0;x\a\033[2J\033[31m", "y", "\033[0;91m",
         "wrong answer ", "at 1 expected: Y, found: \033]0;X\a\033[2J\033[31M",
         "at 1 expected: Y, found: ?]0;X?"
         "?[2J?[31M",
         1},
        // Where the tokens meet the fixed text, a sequence is cut short.
        {"cut sequences", COMPARE,
         "\x9B"
         "a\xE2\x80",
         "\xD0", "\033[0;91m", "wrong answer ",
         "at 1 expected: \xD0, found: \x9B"
         "A\xE2\x80",
         "at 1 expected: \xD0, found: ?A\xE2?", 1},
    };
    for (const CommentCase& c : cases) {
        harness::Scratch scratch;
        scratch.Write("in.txt", "rest ans");
        scratch.Write("out.txt", c.output);
        scratch.Write("ans.txt", c.answer);
        const std::vector<std::string> args{"in.txt", "out.txt", "ans.txt"};
        harness::Run terminal = harness::RunOnTerminal(c.program, scratch.Dir(), args);
        EXPECT_EQ(terminal.out,
                  c.color + c.verdict + grey + grey + c.shown + " " + grey + "\r\n" + grey)
            << c.name;
        EXPECT_EQ(terminal.exitCode, c.exitCode) << c.name;
        harness::Run pipe = harness::RunProgram(c.program, args, scratch.Dir());
        EXPECT_EQ(pipe.out, c.verdict + c.comment + " \r\n") << c.name;
        EXPECT_EQ(pipe.exitCode, c.exitCode) << c.name;
    }
}

TEST(Terminal, LeavesTheResultFileByteForByte)
{
    harness::Scratch scratch;
    scratch.Write("in.txt", "rest ans verdict 1");
    scratch.Write("out.txt", "");
    scratch.Write("ans.txt", ControlBytes());
    harness::Run run =
        harness::RunOnTerminal(PROBE, scratch.Dir(), {"in.txt", "out.txt", "ans.txt", "res.txt"});
    EXPECT_EQ(run.out, "\r\n" + grey);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(scratch.Read("res.txt"), harness::PlainResult(1, ControlBytes()));
}

}  // namespace
