// The comment of a wrong answer on tokens far longer than the streams'
// buffers: the same bytes on every console and in both result-file forms,
// whether the files are regular files, read again through the descriptors
// compare holds, or pipes, whose tokens are kept; and memory that does not
// grow with the tokens.
#include "harness.h"

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Far longer than the stream buffer of any build, and than the 64 KiB in
// which a comment is written.
constexpr std::size_t tokenSize = 300007;

// A token of `size` bytes in mixed case, with the bytes that the console,
// the terminal and the XML form each treat in their own way.
std::string Token(std::size_t size)
{
    const std::string alphabet = "abcXYZqrs&<>\"\x01\x7f\x9b\xc3\xa9~0\xc2\x85";
    std::string token(size, ' ');
    for (std::size_t i = 0; i < size; ++i)
        token[i] = alphabet[(i * 7 + i / 5) % alphabet.size()];
    return token;
}

// The case of every letter flipped: equal tokens once upper-cased.
std::string Flipped(std::string text)
{
    for (char& c : text)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
            c = static_cast<char>(c ^ 32);
    return text;
}

std::string Upper(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 32);
    return text;
}

// The length of the valid UTF-8 sequence of two bytes or more at `at`, or 0.
std::size_t SequenceLength(const std::string& text, std::size_t at)
{
    auto byte = [&](std::size_t i) {
        return i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
    };
    unsigned char lead = byte(at);
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead < 0xC2 || lead > 0xF4)
        return 0;
    if (lead == 0xE0)
        low = 0xA0;
    else if (lead == 0xED)
        high = 0x9F;
    else if (lead == 0xF0)
        low = 0x90;
    else if (lead == 0xF4)
        high = 0x8F;
    if (byte(at + 1) < low || byte(at + 1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF)
            return 0;
    return length;
}

// What a terminal is shown: control bytes, C1 bytes outside a valid
// sequence and the characters U+0080 to U+009F each as one "?".
std::string Masked(const std::string& text)
{
    std::string shown;
    for (std::size_t i = 0; i < text.size();) {
        unsigned char byte = static_cast<unsigned char>(text[i]);
        if (std::size_t length = SequenceLength(text, i)) {
            bool c1 = byte == 0xC2 && static_cast<unsigned char>(text[i + 1]) <= 0x9F;
            shown += c1 ? std::string("?") : text.substr(i, length);
            i += length;
            continue;
        }
        shown += byte < 32 || byte == 127 || (byte >= 128 && byte <= 159) ? '?' : text[i];
        ++i;
    }
    return shown;
}

// ---- Running compare ------------------------------------------------------

// Runs compare in `dir` with standard input from /dev/null and its console
// as `console` asks (Pipe, File or Terminal); `addressSpace`, when not 0,
// limits its address space.
harness::Run RunCompare(const std::string& dir, const std::vector<std::string>& args,
                        harness::Stdout console, std::uint64_t addressSpace = 0)
{
    harness::Launch launch(COMPARE, args, dir);
    launch.out = console;
    launch.outFile = "console.out";
    if (addressSpace != 0)
        launch.addressSpace = addressSpace;
    harness::Run run = harness::RunProgram(launch);
    if (console == harness::Stdout::File) {
        std::ifstream written(dir + "/console.out", std::ios::binary);
        run.out.assign(std::istreambuf_iterator<char>(written), {});
    }
    return run;
}

// ---- The comment, byte for byte ------------------------------------------

struct TokenCase {
    const char* name;
    std::string answer;  // the token of pair 2 in each file
    std::string output;
};

std::vector<TokenCase> TokenCases()
{
    const std::string token = Token(tokenSize);
    const std::string flipped = Flipped(token);
    std::string middle = flipped;
    middle[tokenSize / 2] = '!';
    std::string last = flipped;
    last.back() = '!';
    return {
        {"first byte", token, "!" + flipped.substr(1)},
        {"middle", token, middle},
        {"last byte", token, last},
        {"output a prefix of the answer", token, flipped.substr(0, tokenSize - 1000)},
        {"answer a prefix of the output", token.substr(0, tokenSize - 1000), flipped},
        {"short answer", "a", flipped},
    };
}

enum class Piped { None, Output, Answer };

// Writes the files of a case, "1 " and its token, the output's with other
// blanks; the piped one, if any, goes through a named pipe instead.
std::unique_ptr<harness::FifoWriter> WriteFiles(const harness::Scratch& scratch, const TokenCase& c,
                                                Piped piped)
{
    scratch.Write("in.txt", "");
    const std::string answer = "1 " + c.answer + "\n";
    const std::string output = "\r\n1\t\t" + c.output + "\r\n";
    std::unique_ptr<harness::FifoWriter> feeder;
    if (piped == Piped::Answer)
        feeder = std::make_unique<harness::FifoWriter>(scratch.Path("ans.txt"), answer);
    else
        scratch.Write("ans.txt", answer);
    if (piped == Piped::Output)
        feeder = std::make_unique<harness::FifoWriter>(scratch.Path("out.txt"), output);
    else
        scratch.Write("out.txt", output);
    return feeder;
}

const std::vector<std::string> args{"in.txt", "out.txt", "ans.txt"};

TEST(StreamComment, ShowsBothTokensWholeOnEveryConsoleAndInEveryResultForm)
{
    const std::string grey = "\033[0m";
    for (Piped piped : {Piped::None, Piped::Output, Piped::Answer}) {
        for (const TokenCase& c : TokenCases()) {
            const std::string comment =
                "at 2 expected: " + Upper(c.answer) + ", found: " + Upper(c.output);
            const std::string name =
                std::string(c.name) + ", piped " + std::to_string(static_cast<int>(piped));
            using harness::Stdout;
            struct Run {
                Stdout console;
                std::vector<std::string> extra;
                std::string out;
                std::optional<std::string> result;
                int exitCode;
            } runs[] = {
                {Stdout::Pipe, {}, "wrong answer " + comment + " \r\n", std::nullopt, 1},
                {Stdout::File, {}, "wrong answer " + comment + " \r\n", std::nullopt, 1},
                {Stdout::Terminal,
                 {},
                 "\033[0;91mwrong answer " + grey + grey + Masked(comment) + " " + grey + "\r\n" +
                     grey,
                 std::nullopt,
                 1},
                {Stdout::Pipe, {"res.txt"}, "\r\n", harness::PlainResult(1, comment), 0},
                {Stdout::Pipe, {"res.txt", "-appes"}, "\r\n", harness::XmlResult(1, comment), 0},
            };
            for (const Run& run : runs) {
                harness::Scratch scratch;
                std::vector<std::string> all = args;
                all.insert(all.end(), run.extra.begin(), run.extra.end());
                harness::Run outcome;
                {
                    auto feeder = WriteFiles(scratch, c, piped);
                    outcome = RunCompare(scratch.Dir(), all, run.console);
                }
                const std::string what = name + ", console " +
                                         std::to_string(static_cast<int>(run.console)) +
                                         ", arguments " + std::to_string(all.size());
                // Compared whole: a failure would print megabytes.
                EXPECT_TRUE(outcome.out == run.out) << what << ": " << outcome.out.size()
                                                    << " bytes, " << run.out.size() << " expected";
                EXPECT_TRUE(scratch.Read("res.txt") == run.result) << what;
                EXPECT_EQ(outcome.exitCode, run.exitCode) << what;
            }
        }
    }
}

// ---- Memory ---------------------------------------------------------------

// A token more than twice the address space compare is given: were the
// comment held, the run could not even hold one of its tokens. A build with
// tiny buffers has a token scaled down with them, which shows the comment
// but not the memory.
TEST(StreamComment, NeedsNoMemoryForTheTokens)
{
    if (harness::addressSanitizer)
        GTEST_SKIP() << "the sanitizers reserve more address space than any limit allows";
    constexpr std::uint64_t limit = std::uint64_t{16} << 20;
    constexpr std::size_t size = harness::ScaledToBuffer(std::size_t{40} << 20);
    const std::string token = Token(size);
    std::string last = token;
    last.back() = '!';
    const struct {
        const char* name;
        std::string answer, output;
    } cases[] = {
        {"output one long token", "a", token},
        {"both one long token", token, last},
    };
    for (const auto& c : cases) {
        harness::Scratch scratch;
        scratch.Write("in.txt", "");
        scratch.Write("ans.txt", c.answer);
        scratch.Write("out.txt", c.output);
        harness::Run outcome =
            RunCompare(scratch.Dir(), {"in.txt", "out.txt", "ans.txt", "res.txt"},
                       harness::Stdout::Pipe, limit);
        EXPECT_EQ(outcome.out, "\r\n") << c.name;
        EXPECT_EQ(outcome.exitCode, 0) << c.name;
        EXPECT_TRUE(scratch.Read("res.txt") ==
                    harness::PlainResult(1, "at 1 expected: " + Upper(c.answer) +
                                                ", found: " + Upper(c.output)))
            << c.name;
    }
}

// ---- The answer is read through its descriptor ----------------------------

// The state letter of process `pid` in /proc ('S' while it waits).
char State(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    std::size_t name = line.rfind(')');
    return name == std::string::npos || name + 2 >= line.size() ? '?' : line[name + 2];
}

// compare is held, waiting for the rest of its output through a pipe, once
// it has opened the answer and compared the bytes it had; meanwhile the
// answer's name is taken by another file. The comment still shows the
// answer that compare opened.
TEST(StreamComment, ReadsTheAnswerAgainThroughItsOpenFile)
{
    const std::string token = Token(tokenSize);
    harness::Scratch scratch;
    scratch.Write("in.txt", "");
    scratch.Write("ans.txt", token);
    ASSERT_EQ(mkfifo(scratch.Path("out.pipe").c_str(), 0600), 0);
    int pipe = open(scratch.Path("out.pipe").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(pipe, 0);
    const std::string first = Flipped(token.substr(0, 1000));
    ASSERT_EQ(write(pipe, first.data(), first.size()), static_cast<ssize_t>(first.size()));

    harness::Process compare(
        harness::Launch(COMPARE, {"in.txt", "out.pipe", "ans.txt"}, scratch.Dir()));
    const pid_t pid = compare.Pid();
    // Waiting in a read of the pipe, which it has emptied: the only wait of
    // a run, which comes after the answer was opened.
    for (int waiting = -1; !(State(pid) == 'S' && waiting == 0);) {
        ASSERT_EQ(ioctl(pipe, FIONREAD, &waiting), 0);
        ASSERT_NE(State(pid), 'Z') << "compare ended before its output did";
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(rename(scratch.Path("ans.txt").c_str(), scratch.Path("old.txt").c_str()), 0);
    scratch.Write("ans.txt", "other");
    ASSERT_EQ(unlink(scratch.Path("old.txt").c_str()), 0);
    const std::string rest = Flipped(token.substr(1000, tokenSize - 1001)) + "!";
    for (std::size_t done = 0; done < rest.size();) {
        ssize_t written = write(pipe, rest.data() + done, rest.size() - done);
        ASSERT_GT(written, 0);
        done += static_cast<std::size_t>(written);
    }
    close(pipe);
    harness::Run run = compare.Finish();
    const std::string& out = run.out;
    EXPECT_EQ(run.exitCode, 1);
    std::string upper = Upper(token);
    upper.back() = '!';
    EXPECT_TRUE(out ==
                "wrong answer at 1 expected: " + Upper(token) + ", found: " + upper + " \r\n")
        << out.substr(0, 200);
}

}  // namespace
