// Interactors against contestants' programs through real pipes (ICPC,
// ejudge) and named pipes (CMS): the examples guess and relay, and the probe, with the
// verdict, the conversation as the contestant saw it, and how each process
// ended.
#include "harness.h"
#include "harness_interaction.h"

#include <quelvar/quelvar.h>

#include <algorithm>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

enum class System { Icpc, Cms, Ejudge };

std::string Name(System system)
{
    switch (system) {
    case System::Icpc:
        return "Icpc";
    case System::Cms:
        return "Cms";
    case System::Ejudge:
        break;
    }
    return "Ejudge";
}

// A test's files and what the run left in them.
struct Played {
    harness::Interaction run;
    std::optional<std::string> judgeMessage, judgeError;
    // What an ejudge interactor left in OUTPUT for the problem's checker.
    std::optional<std::string> checkerOutput;
};

// guess on `input` against the contestant, under the system's convention.
Played PlayGuess(System system, const std::string& input, const harness::Party& contestant,
                 double limit = 60)
{
    harness::Scratch scratch;
    std::string in = scratch.Write("in.txt", input);
    Played played;
    if (system == System::Icpc) {
        scratch.Write("ans.txt", "");
        mkdir(scratch.Path("feedback").c_str(), 0700);
        played.run = harness::RunIcpcInteraction({GUESS_ICPC, {"in.txt", "ans.txt", "feedback"}},
                                                 contestant, scratch.Dir(), limit);
        played.judgeMessage = scratch.Read("feedback/judgemessage.txt");
        played.judgeError = scratch.Read("feedback/judgeerror.txt");
    } else if (system == System::Ejudge) {
        // As ejudge runs it: full paths, the answer, the contestant's process id.
        std::string ans = scratch.Write("ans.txt", "");
        played.run =
            harness::RunIcpcInteraction({GUESS_EJUDGE, {in, scratch.Path("output"), ans, "4242"}},
                                        contestant, scratch.Dir(), limit);
        played.checkerOutput = scratch.Read("output");
    } else {
        played.run =
            harness::RunCmsCommunication({GUESS_CMS, {}}, in, contestant, scratch.Dir(), limit);
    }
    return played;
}

// The verdict's text as the judges see it: the judge message under ICPC,
// the administrators' line under CMS, OUTPUT under ejudge.
std::string Told(const Played& played)
{
    if (played.judgeMessage)
        return *played.judgeMessage;
    if (played.checkerOutput)
        return *played.checkerOutput;
    const std::string& err = played.run.verifier.err;
    std::size_t line = err.find("ADMIN_MESSAGE: ");
    return line == std::string::npos ? "" : err.substr(line + 15);
}

// The verdict `text` ("ok ..." or "wrong answer ...") as each system is told it.
// The administrators' line under CMS shows a byte outside the printable
// ASCII as '?' (the texts here are short: no run of theirs is cut).
std::string ShownByCms(std::string text)
{
    for (char& byte : text)
        if (static_cast<unsigned char>(byte) < 32 || static_cast<unsigned char>(byte) >= 127)
            byte = '?';
    return text;
}

void ExpectVerdict(System system, const Played& played, const std::string& text)
{
    const harness::Ending& verifier = played.run.verifier;
    bool accepted = text.rfind("ok ", 0) == 0;
    EXPECT_FALSE(verifier.killed);
    if (system == System::Icpc) {
        EXPECT_EQ(verifier.exitCode, accepted ? 42 : 43);
        EXPECT_EQ(played.judgeMessage, text + "\n");
        EXPECT_EQ(played.judgeError, std::nullopt);
        EXPECT_EQ(verifier.err, "");
    } else if (system == System::Ejudge) {
        EXPECT_EQ(verifier.exitCode, accepted ? 0 : 1);
        EXPECT_EQ(played.checkerOutput, text + "\n");
        EXPECT_EQ(verifier.err, text + "\n");
        EXPECT_EQ(verifier.out, "");
    } else {
        EXPECT_EQ(verifier.exitCode, 0);
        EXPECT_EQ(verifier.out, accepted ? "1.0\n" : "0.0\n");
        EXPECT_EQ(verifier.err,
                  std::string(accepted ? "translate:success\n" : "translate:wrong\n") +
                      "ADMIN_MESSAGE: " + ShownByCms(text) + "\n");
    }
}

harness::Party Contestant(std::vector<std::string> args)
{
    return {CONTESTANT, std::move(args)};
}

// The contestant's words for "say": "1", "2", ..., `count`.
std::vector<std::string> Counting(int count)
{
    std::vector<std::string> args{"say"};
    for (int i = 1; i <= count; ++i)
        args.push_back(std::to_string(i));
    return args;
}

// ---- guess: verdicts and conversations ---------------------------------------

struct GuessCase {
    const char* name;
    std::string input;
    std::vector<std::string> contestant;
    std::string verdict;
    // What the contestant wrote and read, as it logs them; unchecked if empty.
    std::string transcript;
};

std::ostream& operator<<(std::ostream& os, const GuessCase& c)
{
    return os << c.name;
}

class Guess : public testing::TestWithParam<std::tuple<GuessCase, System>> {};

TEST_P(Guess, TellsTheVerdictAtOnce)
{
    const auto& [c, system] = GetParam();
    Played played = PlayGuess(system, c.input, Contestant(c.contestant));
    ExpectVerdict(system, played, c.verdict);
    if (!c.transcript.empty()) {
        EXPECT_EQ(played.run.contestant.err, c.transcript);
    }
    EXPECT_FALSE(played.run.contestant.killed);
}

const std::string notAGuess = ": expected an integer from 1 to 1000 on a line of its own, found ";

INSTANTIATE_TEST_SUITE_P(
    Table, Guess,
    testing::Combine(
        testing::Values(
            // The contestant speaks first; each answer goes out with nothing
            // read after the guess's line feed.
            GuessCase{"Found",
                      "fixed 500",
                      {"say", "250", "750", "500"},
                      "ok found 500 in 3 guesses",
                      "> 250\n< higher\n> 750\n< lower\n> 500\n< correct\n"},
            // The contestant reads on after "correct": the interactor's
            // output ends there, and then the contestant's must.
            GuessCase{"AcceptedWhenTheContestantReadsOn",
                      "fixed 500",
                      {"say-then-wait", "500"},
                      "ok found 500 in 1 guess",
                      "> 500\n< correct\n< (end)\n"},
            GuessCase{"BlanksAfterCorrect",
                      "fixed 500",
                      {"say", "500", " \t\r"},
                      "ok found 500 in 1 guess",
                      "> 500\n< correct\n>  \t\r\n< (end)\n"},
            // Anything more after "correct" is a wrong answer, whatever the
            // contestant does next; one that crashes after it without a
            // word is accepted here, and the testing system, which sees the
            // crash, tells it.
            GuessCase{"AGuessAfterCorrect",
                      "fixed 500",
                      {"say", "500", "500"},
                      "wrong answer found 500 in 1 guess, then more output",
                      "> 500\n< correct\n> 500\n< (end)\n"},
            GuessCase{"CrashesAfterCorrect",
                      "fixed 500",
                      {"crash"},
                      "ok found 500 in 1 guess",
                      "> 500\n< correct\n"},
            GuessCase{"CarriageReturnBeforeTheLineFeed",
                      "fixed 7",
                      {"say", "7\r"},
                      "ok found 7 in 1 guess",
                      "> 7\r\n< correct\n"},
            // The answers keep the larger side; an answer about a number
            // already ruled out stays what it was.
            GuessCase{"AdaptiveStaysConsistent",
                      "adaptive 7",
                      {"say", "500", "500", "1000"},
                      "wrong answer the output ended after 3 guesses, before the number was found",
                      "> 500\n< higher\n> 500\n< higher\n> 1000\n< lower\n"},
            GuessCase{"Outside",
                      "fixed 500",
                      {"say", "1001"},
                      "wrong answer guess 1" + notAGuess + "\"1001\"",
                      "> 1001\n< (end)\n"},
            GuessCase{"Zero",
                      "fixed 500",
                      {"say", "0"},
                      "wrong answer guess 1" + notAGuess + "\"0\"",
                      ""},
            GuessCase{"LeadingZero",
                      "fixed 500",
                      {"say", "0500"},
                      "wrong answer guess 1" + notAGuess + "\"0500\"",
                      ""},
            GuessCase{"Garbage",
                      "fixed 500",
                      {"say", "250", "hello"},
                      "wrong answer guess 2" + notAGuess + "\"h\"",
                      "> 250\n< higher\n> hello\n< (end)\n"},
            // A byte 26 is the contestant's like any other: it neither ends
            // the line nor the output.
            GuessCase{"AByte26EndsNothing",
                      "fixed 500",
                      {"say", "500\x1a"},
                      "wrong answer guess 1" + notAGuess + "\"500\x1a\"",
                      ""},
            GuessCase{"MoreOnTheLine",
                      "fixed 500",
                      {"say", "12 13"},
                      "wrong answer guess 1" + notAGuess + "\"12 \"",
                      ""},
            GuessCase{"EmptyLine",
                      "fixed 500",
                      {"say", ""},
                      "wrong answer guess 1" + notAGuess + "\"\"",
                      ""},
            GuessCase{"EleventhGuess", "fixed 1000", Counting(11),
                      "wrong answer more than 10 guesses", ""},
            GuessCase{"EndAfterTenGuesses", "fixed 1000", Counting(10),
                      "wrong answer the output ended after 10 guesses, before the number was found",
                      ""},
            GuessCase{"ExitsAtOnce",
                      "fixed 500",
                      {"say"},
                      "wrong answer the output ended after 0 guesses, before the number was found",
                      ""},
            // The contestant keeps running, reading; the interactor does not
            // wait for it to exit.
            GuessCase{"ClosesItsOutputButRuns",
                      "fixed 500",
                      {"close-output"},
                      "wrong answer the output ended after 0 guesses, before the number was found",
                      "< (end)\n"},
            GuessCase{"Crashes",
                      "fixed 1",
                      {"crash"},
                      "wrong answer the output ended after 1 guess, before the number was found",
                      "> 500\n< lower\n"},
            GuessCase{"StopsReading",
                      "fixed 500",
                      {"stop-reading"},
                      "wrong answer Contestant stopped reading",
                      "(write failed)\n"}),
        testing::Values(System::Icpc, System::Cms, System::Ejudge)),
    [](const testing::TestParamInfo<std::tuple<GuessCase, System>>& test) {
        return std::string(std::get<0>(test.param).name) + Name(std::get<1>(test.param));
    });

class GuessUnder : public testing::TestWithParam<System> {};

// The solution's binary search on the example's tests. Against the adaptive
// interactor every binary search takes all 10 guesses.
TEST_P(GuessUnder, TheSolutionIsAccepted)
{
    const harness::Party solution{GUESS_SOLUTION, {}};
    Played fixed = PlayGuess(GetParam(), "fixed 1", solution);
    ExpectVerdict(GetParam(), fixed, "ok found 1 in 9 guesses");
    Played adaptive = PlayGuess(GetParam(), "adaptive 7", solution);
    std::string told = Told(adaptive);
    EXPECT_EQ(told.substr(0, 9), "ok found ");
    EXPECT_EQ(told.substr(told.size() - 15), " in 10 guesses\n");
    for (Played* played : {&fixed, &adaptive})
        EXPECT_EQ(played->run.contestant.exitCode, 0);
}

// A seed draws the same secret wherever the test runs.
TEST_P(GuessUnder, RandomSecretsFollowTheSeed)
{
    std::string said[2];
    for (const char* input : {"random 2024", "random 2025"}) {
        Played played = PlayGuess(GetParam(), input, {GUESS_SOLUTION, {}});
        said[input[10] - '4'] = Told(played);
    }
    EXPECT_NE(said[0].find("found 975 in 9 guesses"), std::string::npos) << said[0];
    EXPECT_EQ(said[1].find("found 975 "), std::string::npos) << said[1];
}

// Any integer is a seed, taken modulo 2^64: a negative one is its two's
// complement, and one past 64 bits wraps, so each pair draws one secret.
TEST_P(GuessUnder, EveryIntegerIsASeed)
{
    const std::pair<const char*, const char*> sameSeeds[] = {
        {"random -1", "random 18446744073709551615"},
        {"random -2024", "random 18446744073709549592"},
        {"random 18446744073709551616", "random 0"},
        {"adaptive -7", "adaptive 18446744073709551609"},
    };
    for (const auto& [seed, same] : sameSeeds) {
        Played played = PlayGuess(GetParam(), seed, {GUESS_SOLUTION, {}});
        Played again = PlayGuess(GetParam(), same, {GUESS_SOLUTION, {}});
        EXPECT_EQ(Told(played).substr(0, 9), "ok found ") << seed;
        EXPECT_EQ(Told(played), Told(again)) << seed;
    }
}

// The interactor waits in a blocking read, using no processor time, until
// the testing system's limit ends it; no verdict is told.
TEST_P(GuessUnder, AContestantThatNeverFlushesLeavesItWaiting)
{
    constexpr double limit = 1.5;
    Played played = PlayGuess(GetParam(), "fixed 500", Contestant({"no-flush"}), limit);
    EXPECT_TRUE(played.run.verifier.killed);
    EXPECT_LT(played.run.verifier.cpuSeconds, limit / 5);
    EXPECT_EQ(played.judgeMessage, std::nullopt);
    EXPECT_EQ(played.checkerOutput, std::nullopt);
    EXPECT_EQ(played.run.verifier.out, "");
}

// A line of a gigabyte is refused at its fifth digit, in constant memory:
// the contestant's writes fail once the interactor has gone.
TEST_P(GuessUnder, AGigabyteLineIsRefusedAtOnce)
{
    Played played = PlayGuess(GetParam(), "fixed 500", Contestant({"long-line", "1073741824"}));
    ExpectVerdict(GetParam(), played, "wrong answer guess 1" + notAGuess + "\"11111\"");
    EXPECT_EQ(played.run.contestant.err, "(write failed)\n< (end)\n");
}

INSTANTIATE_TEST_SUITE_P(Systems, GuessUnder,
                         testing::Values(System::Icpc, System::Cms, System::Ejudge),
                         [](const testing::TestParamInfo<System>& test) {
                             return Name(test.param);
                         });

// ---- guess: the jury's faults and command lines ---------------------------------

TEST(GuessJury, ABadInputIsAFail)
{
    const std::pair<const char*, std::string> inputs[] = {
        {"fixed 1001", "FAIL expected a number from 1 to 1000, found 1001"},
        {"random 12x", "FAIL expected an integer seed, found 12x"},
        {"adaptive -", "FAIL expected an integer seed, found -"},
    };
    for (const auto& [input, message] : inputs) {
        Played icpc = PlayGuess(System::Icpc, input, Contestant({"say", "1"}));
        EXPECT_EQ(icpc.run.verifier.exitCode, 1) << input;
        EXPECT_EQ(icpc.judgeError, message + " (in.txt)\n");
        EXPECT_EQ(icpc.run.verifier.err, message + " (in.txt)\n");
        Played cms = PlayGuess(System::Cms, input, Contestant({"say", "1"}));
        EXPECT_EQ(cms.run.verifier.exitCode, 1) << input;
        EXPECT_EQ(cms.run.verifier.out, "");
        EXPECT_EQ(cms.run.verifier.err, message + " (stdin)\n");
    }
}

struct CommandLine {
    const char* program;
    std::vector<std::string> args;
    std::string err;
};

TEST(InteractiveCommandLines, AreFailsOnStandardError)
{
    const std::string usage = "FAIL Program must be run with the following arguments: ";
    const CommandLine lines[] = {
        // guess refuses every extra argument, and its usage shows none; the
        // probe takes them.
        {GUESS_ICPC,
         {"in.txt", "ans.txt"},
         usage + "<INPUT-FILE> <ANSWER-FILE> <FEEDBACK-DIR> < <FROM-CONTESTANT> "
                 "> <TO-CONTESTANT>\n"},
        {PROBE_INTERACTIVE,
         {"in.txt", "ans.txt"},
         usage + "<INPUT-FILE> <ANSWER-FILE> <FEEDBACK-DIR> [<ARGUMENT>...] < <FROM-CONTESTANT> "
                 "> <TO-CONTESTANT>\n"},
        {GUESS_CMS,
         {"from_user"},
         usage + "<FIFO-FROM-CONTESTANT> <FIFO-TO-CONTESTANT> < <INPUT-FILE>\n"},
        {GUESS_CMS, {"a", "b", "c", "d"}, "FAIL One contestant process is supported, not 2\n"},
        // The jury's own mistake decides before any file is looked at.
        {GUESS_ICPC,
         {"missing.txt", "ans.txt", "feedback", "x"},
         "FAIL Unexpected extra argument: x\n"},
        // CMS makes the named pipes: anything else there is its fault.
        {GUESS_CMS, {"in.txt", "in.txt"}, "FAIL Can not open file in.txt\n"},
    };
    for (const CommandLine& line : lines) {
        harness::Scratch scratch;
        std::string in = scratch.Write("in.txt", "fixed 1");
        harness::Run run = harness::RunProgram(line.program, line.args, scratch.Dir(),
                                               {harness::Stdin::FromPath, in});
        EXPECT_EQ(run.exitCode, 1) << line.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, line.err);
        EXPECT_EQ(scratch.Read("in.txt"), "fixed 1");
    }
}

// The pipe to the contestant is open, the one from them is missing.
TEST(InteractiveCommandLines, AMissingPipeFromTheContestantIsAFail)
{
    harness::Scratch scratch;
    std::string in = scratch.Write("in.txt", "fixed 1");
    std::string toUser = scratch.Path("to_user");
    ASSERT_EQ(mkfifo(toUser.c_str(), 0600), 0);
    int reader = open(toUser.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    harness::Run run = harness::RunProgram(GUESS_CMS, {"from_user", "to_user"}, scratch.Dir(),
                                           {harness::Stdin::FromPath, in});
    close(reader);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "FAIL Can not open file from_user\n");
}

TEST(InteractiveCommandLines, NoStandardOutputIsAFail)
{
    harness::Scratch scratch;
    scratch.Write("in.txt", "fixed 1");
    scratch.Write("ans.txt", "");
    mkdir(scratch.Path("feedback").c_str(), 0700);
    harness::Run run = harness::RunProgram(
        "/bin/sh", {"-c", "exec \"$0\" in.txt ans.txt feedback >&-", GUESS_ICPC}, scratch.Dir());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "FAIL Standard output is not open\n");
    EXPECT_EQ(scratch.Read("in.txt"), "fixed 1");
}

// A CMS manager started without standard output or standard error cannot
// tell its score or its messages: a Fail, and the pipe to the contestant,
// opened on the lowest free descriptor, never stands in for the closed one,
// so nothing of the verdict reaches the contestant.
TEST(InteractiveCommandLines, ACmsManagerWithoutItsVerdictChannelsFails)
{
    const struct {
        const char* redirection;
        std::string err;
    } cases[] = {
        {">&-", "FAIL Can not write the score to standard output\n"},
        {"2>&-", ""},
    };
    for (const auto& c : cases) {
        harness::Scratch scratch;
        std::string in = scratch.Write("in.txt", "fixed 500");
        harness::Interaction run = harness::RunCmsCommunication(
            {"/bin/sh", {"-c", std::string("exec \"$0\" \"$@\" ") + c.redirection, GUESS_CMS}}, in,
            Contestant({"say-then-wait", "500"}), scratch.Dir(), 60);
        EXPECT_EQ(run.verifier.exitCode, 1) << c.redirection;
        EXPECT_EQ(run.verifier.out, "") << c.redirection;
        EXPECT_EQ(run.verifier.err, c.err) << c.redirection;
        EXPECT_EQ(run.contestant.err, "> 500\n< correct\n< (end)\n") << c.redirection;
    }
}

// Outside an interaction there is no contestant to write to; in one, a
// write that fails for another reason than a reader gone is the testing
// system's fault: here standard output is a file open for reading.
TEST(ToContestant, AWriteThatCannotBeMadeIsAFail)
{
    struct Case {
        const char* program;
        const char* redirect;
        std::string err;
    };
    const Case cases[] = {
        {PROBE_ICPC, "", "FAIL Nothing to write to: the stream to the contestant is not open\n"},
        {PROBE_INTERACTIVE, "1<in.txt", "FAIL Can not write to stdout\n"},
    };
    for (const Case& c : cases) {
        harness::Scratch scratch;
        scratch.Write("in.txt", "tell x token blanks blanks out");
        scratch.Write("ans.txt", "");
        mkdir(scratch.Path("feedback").c_str(), 0700);
        harness::Run run = harness::RunProgram(
            "/bin/sh",
            {"-c", std::string("exec \"$0\" in.txt ans.txt feedback ") + c.redirect, c.program},
            scratch.Dir());
        EXPECT_EQ(run.exitCode, 1) << c.err;
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(scratch.Read("feedback/judgeerror.txt"), c.err);
        EXPECT_EQ(scratch.Read("in.txt"), "tell x token blanks blanks out");
    }
}

// ---- The library's stream on demand ------------------------------------------------

// The probe skips a line of a gigabyte of digits, read as it comes through
// the pipe, and holds none of it. Smaller in a build with tiny buffers,
// which would take minutes.
TEST(OnDemand, AGigabyteLineIsReadInConstantMemory)
{
    const std::size_t size = std::min(std::size_t{1} << 30, std::size_t{QUELVAR_BUFFER_SIZE} << 20);
    harness::Scratch scratch;
    scratch.Write("in.txt", "skip digits out current out verdict 1");
    scratch.Write("ans.txt", "");
    mkdir(scratch.Path("feedback").c_str(), 0700);
    harness::Interaction run = harness::RunIcpcInteraction(
        {PROBE_INTERACTIVE, {"in.txt", "ans.txt", "feedback"}},
        Contestant({"long-line", std::to_string(size)}), scratch.Dir(), 100);
    EXPECT_EQ(run.verifier.exitCode, 43);
    EXPECT_EQ(scratch.Read("feedback/judgemessage.txt"), "wrong answer (10)\n");
    if (!harness::addressSanitizer) {
        EXPECT_LT(run.verifier.maxResidentKiB, 32 * 1024);
    }
}

// What the contestant writes never costs the interactor memory or waiting
// in proportion to its size: a line or token past the bound of a stream read
// on demand is refused as soon as its byte past the bound is there, and an
// integer at the byte that refuses it, whether or not its token ends.
TEST(OnDemand, ReadersRefuseEndlessTokensAtOnce)
{
    const std::size_t beyond = quelvar::InStream::onDemandMaxLength + 4096;
    const std::string tooLong = "wrong output format expected a line of at most 16777216 bytes, "
                                "found \"11111111111111111111...\" (line 1, token 1)\n";
    const struct {
        const char* name;
        const char* script;
        std::vector<std::string> contestant;
        int exitCode;
        std::string judgeMessage;
    } cases[] = {
        {"a line past the default bound",
         "line out",
         {"long-line", std::to_string(beyond)},
         43,
         tooLong},
        {"a token past the default bound",
         "token out",
         {"long-line", std::to_string(beyond)},
         43,
         "wrong output format expected a token of at most 16777216 bytes, found "
         "\"11111111111111111111...\" (line 1, token 1)\n"},
        {"a line within a bound set",
         "bound 40 out line out",
         {"say", std::string(40, 'a')},
         42,
         "ok [" + std::string(40, 'a') + "]\n"},
        {"a line past a bound set",
         "bound 3 out line out",
         {"unended", "abcd"},
         43,
         "wrong output format expected a line of at most 3 bytes, found \"abcd...\" "
         "(line 1, token 1)\n"},
        {"an integer of digits that do not end",
         "int 0 100 n out",
         {"unended", std::string(30, '1')},
         43,
         "wrong answer n = 11111111111111111111... is outside [0, 100] (line 1, token 1)\n"},
        {"an integer that turns malformed",
         "int 0 100 n out",
         {"unended", "12x"},
         43,
         "wrong output format n: expected an integer, found \"12x\" (line 1, token 1)\n"},
        {"a batch of reals, which waits for no byte past its last value",
         "reals 2 0 10 x out",
         {"unended", "1.5 2.5 "},
         42,
         "ok [1.5][2.5]\n"},
    };
    for (const auto& c : cases) {
        harness::Scratch scratch;
        scratch.Write("in.txt", c.script);
        scratch.Write("ans.txt", "");
        mkdir(scratch.Path("feedback").c_str(), 0700);
        harness::Interaction run = harness::RunIcpcInteraction(
            {READER_PROBE_INTERACTIVE, {"in.txt", "ans.txt", "feedback"}}, Contestant(c.contestant),
            scratch.Dir(), 30);
        EXPECT_FALSE(run.verifier.killed) << c.name;
        EXPECT_EQ(run.verifier.exitCode, c.exitCode) << c.name;
        EXPECT_EQ(scratch.Read("feedback/judgemessage.txt"), c.judgeMessage) << c.name;
        if (!harness::addressSanitizer) {
            EXPECT_LT(run.verifier.maxResidentKiB, 48 * 1024) << c.name;
        }
    }
}

// ---- relay: two passes, the interactor speaking first ---------------------------------

struct Pass {
    harness::Interaction run;
    std::optional<std::string> judgeMessage, nextPass;
};

// One pass of relay in `scratch`, whose feedback directory persists between
// passes as the testing system keeps it. The next pass's input is moved out
// of it, as the testing system does.
Pass PlayRelay(const harness::Scratch& scratch, const std::string& input,
               const harness::Party& contestant)
{
    scratch.Write("in.txt", input);
    mkdir(scratch.Path("feedback").c_str(), 0700);
    Pass pass;
    pass.run = harness::RunIcpcInteraction({RELAY_ICPC, {"in.txt", "ans.txt", "feedback"}},
                                           contestant, scratch.Dir(), 60);
    pass.judgeMessage = scratch.Read("feedback/judgemessage.txt");
    pass.nextPass = scratch.Read("feedback/nextpass.in");
    unlink(scratch.Path("feedback/nextpass.in").c_str());
    return pass;
}

TEST(Relay, TheSolutionPassesBothPasses)
{
    harness::Scratch scratch;
    scratch.Write("ans.txt", "123456789012345678\n");
    const harness::Party solution{RELAY_SOLUTION, {}};
    Pass first = PlayRelay(scratch, "encode 123456789012345678\n", solution);
    EXPECT_EQ(first.run.verifier.exitCode, 42);
    EXPECT_EQ(first.judgeMessage, "ok note bhqodnlfqplkg\n");
    ASSERT_EQ(first.nextPass, "decode bhqodnlfqplkg\n");
    Pass second = PlayRelay(scratch, *first.nextPass, solution);
    EXPECT_EQ(second.run.verifier.exitCode, 42);
    // The judges see the feedback of both passes.
    EXPECT_EQ(second.judgeMessage, "ok note bhqodnlfqplkg\nok 123456789012345678\n");
    EXPECT_EQ(second.nextPass, std::nullopt);
    for (const Pass* pass : {&first, &second})
        EXPECT_EQ(pass->run.contestant.exitCode, 0);
}

struct RelayCase {
    const char* name;
    std::string input;
    std::vector<std::string> contestant;
    int exitCode;
    std::string judgeMessage;
    std::optional<std::string> nextPass;
    std::string transcript;
};

std::ostream& operator<<(std::ostream& os, const RelayCase& c)
{
    return os << c.name;
}

class RelayPass : public testing::TestWithParam<RelayCase> {};

TEST_P(RelayPass, EndsAsTheContestantDeserves)
{
    const RelayCase& c = GetParam();
    harness::Scratch scratch;
    scratch.Write("ans.txt", "42\n");
    Pass pass = PlayRelay(scratch, c.input, Contestant(c.contestant));
    EXPECT_EQ(pass.run.verifier.exitCode, c.exitCode);
    EXPECT_EQ(pass.judgeMessage, c.judgeMessage + "\n");
    EXPECT_EQ(pass.nextPass, c.nextPass);
    EXPECT_EQ(pass.run.contestant.err, c.transcript);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RelayPass,
    testing::Values(
        RelayCase{"AnyNoteWillDo",
                  "encode 42",
                  {"say", "z"},
                  42,
                  "ok note z",
                  "decode z\n",
                  "> z\n< 42\n"},
        RelayCase{
            "NoteTooLong",
            "encode 42",
            {"say", "abcdefghijklmn"},
            43,
            "wrong answer expected 1 to 13 letters a to z on a line, found \"abcdefghijklmn\"",
            std::nullopt,
            "> abcdefghijklmn\n< 42\n"},
        RelayCase{"AByte26EndsNoNote",
                  "encode 42",
                  {"say", "ab\x1a"},
                  43,
                  "wrong answer expected 1 to 13 letters a to z on a line, found \"ab\x1a\"",
                  std::nullopt,
                  "> ab\x1a\n< 42\n"},
        // Nothing may follow the note: the interactor closes its side and
        // waits for the contestant's end.
        RelayCase{"MoreAfterTheNote",
                  "encode 42",
                  {"say", "ab", "cd"},
                  43,
                  "wrong output format Extra information in output file",
                  std::nullopt,
                  "> ab\n< 42\n> cd\n< (end)\n"},
        RelayCase{"WrongNumber",
                  "decode z",
                  {"say", "41"},
                  43,
                  "wrong answer expected 42, found 41",
                  std::nullopt,
                  "> 41\n< z\n"},
        RelayCase{
            "RightNumber", "decode z", {"say", "42"}, 42, "ok 42", std::nullopt, "> 42\n< z\n"}),
    [](const testing::TestParamInfo<RelayCase>& test) { return std::string(test.param.name); });

// ---- Another pass outside an interaction -------------------------------------------------

// The probe, under the ICPC and the CMS conventions for output validators,
// asks for another pass with the input that in.txt names.
enum class Before {
    Nothing,
    StaleInput,         // an earlier run left nextpass.in
    InputIsADirectory,  // nextpass.in cannot be written
    InputIsAPipe,       // nextpass.in would make the run wait
    InputIsRead,        // nextpass.in is the run's own input file
    MessageBlocked,     // judgemessage.txt cannot be written
};

struct NextPassCase {
    const char* name;
    const char* program;
    std::string output;
    Before before;
    int exitCode;
    std::optional<std::string> judgeMessage, nextPass;
    std::string err;
};

TEST(NextPass, IsWrittenOnlyForAnAcceptedPass)
{
    const std::string refused = "FAIL Can not write to feedback directory feedback\n";
    const NextPassCase cases[] = {
        {"Accepted", PROBE_ICPC, " \n", Before::Nothing, 42, "ok \n", "abc\n", ""},
        {"StaleInputReplaced", PROBE_ICPC, "", Before::StaleInput, 42, "ok \n", "abc\n", ""},
        {"ExtraOutput", PROBE_ICPC, "x", Before::Nothing, 43,
         "wrong output format Extra information in output file\n", std::nullopt, ""},
        {"ExtraOutputClearsTheStaleInput", PROBE_ICPC, "x", Before::StaleInput, 43,
         "wrong output format Extra information in output file\n", std::nullopt, ""},
        {"Unwritable", PROBE_ICPC, "", Before::InputIsADirectory, 1, std::nullopt, std::nullopt,
         refused},
        {"APipeIsRefused", PROBE_ICPC, "", Before::InputIsAPipe, 1, std::nullopt, std::nullopt,
         refused},
        {"TheRunsInputIsRefused", PROBE_ICPC, "", Before::InputIsRead, 1, std::nullopt,
         "nextpass abc", refused},
        // The pass is no accepted one after all: its input is taken back.
        {"TakenBackWhenTheVerdictCannotBeWritten", PROBE_ICPC, "", Before::MessageBlocked, 1,
         std::nullopt, std::nullopt, refused},
        {"NotUnderCms", PROBE_CMS, "", Before::Nothing, 1, std::nullopt, std::nullopt,
         "FAIL Another pass asked for, which only the ICPC conventions run\n"},
    };
    for (const NextPassCase& c : cases) {
        SCOPED_TRACE(c.name);
        harness::Scratch scratch;
        mkdir(scratch.Path("feedback").c_str(), 0700);
        std::string input = c.before == Before::InputIsRead ? "feedback/nextpass.in" : "in.txt";
        scratch.Write(input, "nextpass abc");
        scratch.Write("ans.txt", "");
        std::string out = scratch.Write("out.txt", c.output);
        if (c.before == Before::StaleInput)
            scratch.Write("feedback/nextpass.in", "stale\n");
        if (c.before == Before::InputIsADirectory)
            mkdir(scratch.Path("feedback/nextpass.in").c_str(), 0700);
        if (c.before == Before::InputIsAPipe) {
            ASSERT_EQ(mkfifo(scratch.Path("feedback/nextpass.in").c_str(), 0600), 0);
        }
        if (c.before == Before::MessageBlocked)
            mkdir(scratch.Path("feedback/judgemessage.txt").c_str(), 0700);
        bool cms = c.program == std::string(PROBE_CMS);
        std::vector<std::string> args{input, "ans.txt", cms ? "out.txt" : "feedback"};
        harness::Run run =
            harness::RunProgram(c.program, args, scratch.Dir(), {harness::Stdin::FromPath, out});
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(run.err, c.err);
        if (c.before != Before::MessageBlocked) {
            EXPECT_EQ(scratch.Read("feedback/judgemessage.txt"), c.judgeMessage);
        }
        bool readable = c.before != Before::InputIsADirectory && c.before != Before::InputIsAPipe;
        if (readable) {
            EXPECT_EQ(scratch.Read("feedback/nextpass.in"), c.nextPass);
        }
    }
}

TEST(NextPass, TheInputIsWrittenWholeWithItsLastLineEnded)
{
    // Past the comment's bound, which the next pass's input never meets.
    const std::string huge(200 * 1024, 'h');
    for (const std::string& word : {std::string("abc"), huge}) {
        harness::Scratch scratch;
        mkdir(scratch.Path("feedback").c_str(), 0700);
        scratch.Write("in.txt", "nextpass " + word);
        scratch.Write("ans.txt", "");
        std::string out = scratch.Write("out.txt", "");
        harness::Run run = harness::RunProgram(PROBE_ICPC, {"in.txt", "ans.txt", "feedback"},
                                               scratch.Dir(), {harness::Stdin::FromPath, out});
        EXPECT_EQ(run.exitCode, 42) << word.size();
        EXPECT_EQ(scratch.Read("feedback/nextpass.in"), word + "\n") << word.size();
    }
}

}  // namespace
