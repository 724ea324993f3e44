// The ICPC and the CMS conventions through the built programs: every file,
// stream and exit code that each testing system reads, with the output given
// as a redirected file and through a pipe.
#include "harness.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace std::string_literals;

namespace {

enum class Feed { File, Pipe };

std::string ExampleFile(const char* name)
{
    std::ifstream file(std::string(EXAMPLES_DIR) + "/compare/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// What a verifier run leaves for the testing system.
struct Seen {
    int exitCode = -1;
    std::string out, err;
    std::optional<std::string> judgeMessage, judgeError, teamMessage;
};

// One run under the ICPC convention: input and answer by name, a feedback
// directory, the output on standard input.
Seen RunIcpc(const char* program, const std::string& input, const std::string& output,
             const std::string& answer, const std::vector<std::string>& extra, Feed feed,
             const std::string& feedbackArgument)
{
    harness::Scratch scratch;
    scratch.Write("in.txt", input);
    scratch.Write("ans.txt", answer);
    mkdir(scratch.Path("feedback").c_str(), 0700);
    std::vector<std::string> args{"in.txt", "ans.txt", feedbackArgument};
    args.insert(args.end(), extra.begin(), extra.end());
    harness::Run run;
    if (feed == Feed::File) {
        run = harness::RunProgram(program, args, scratch.Dir(),
                                  {harness::Stdin::FromPath, scratch.Write("out.txt", output)});
    } else {
        harness::FifoWriter feeder(scratch.Path("out.pipe"), output);
        run = harness::RunProgram(program, args, scratch.Dir(),
                                  {harness::Stdin::FromPath, scratch.Path("out.pipe")});
    }
    return {run.exitCode,
            run.out,
            run.err,
            scratch.Read("feedback/judgemessage.txt"),
            scratch.Read("feedback/judgeerror.txt"),
            scratch.Read("feedback/teammessage.txt")};
}

// One run under the CMS convention: input, answer and output by name,
// standard input empty.
Seen RunCms(const char* program, const std::string& input, const std::optional<std::string>& output,
            const std::string& answer, const std::vector<std::string>& extra, Feed feed)
{
    harness::Scratch scratch;
    scratch.Write("in.txt", input);
    scratch.Write("ans.txt", answer);
    std::vector<std::string> args{"in.txt", "ans.txt", "out.txt"};
    args.insert(args.end(), extra.begin(), extra.end());
    harness::Run run;
    // A missing output has no way of coming: through a pipe it is missing too.
    if (feed == Feed::File || !output) {
        if (output)
            scratch.Write("out.txt", *output);
        run = harness::RunProgram(program, args, scratch.Dir(), harness::Stdin{});
    } else {
        harness::FifoWriter feeder(scratch.Path("out.txt"), output.value_or(""));
        run = harness::RunProgram(program, args, scratch.Dir(), harness::Stdin{});
    }
    return {run.exitCode, run.out, run.err, std::nullopt, std::nullopt, std::nullopt};
}

// ---- ICPC -------------------------------------------------------------------

struct IcpcCase {
    const char* name;
    const char* program;
    std::string input, output, answer;
    std::vector<std::string> extra;
    int exitCode;
    // On a rejection or acceptance, judgemessage.txt; on Fail, judgeerror.txt
    // and standard error, which then hold the same.
    std::string message;
};

std::ostream& operator<<(std::ostream& os, const IcpcCase& c)
{
    return os << c.name;
}

class Icpc : public testing::TestWithParam<std::tuple<IcpcCase, Feed>> {};

TEST_P(Icpc, TellsTheVerdictInFeedbackFilesAndExitCode)
{
    const auto& [c, feed] = GetParam();
    // The directory's name with and without its final slash.
    Seen seen = RunIcpc(c.program, c.input, c.output, c.answer, c.extra, feed,
                        feed == Feed::File ? "feedback" : "feedback/");
    EXPECT_EQ(seen.exitCode, c.exitCode);
    EXPECT_EQ(seen.out, "");
    EXPECT_EQ(seen.teamMessage, std::nullopt);
    if (c.exitCode == 1) {
        EXPECT_EQ(seen.err, c.message);
        EXPECT_EQ(seen.judgeError, c.message);
        EXPECT_EQ(seen.judgeMessage, std::nullopt);
    } else {
        EXPECT_EQ(seen.err, "");
        EXPECT_EQ(seen.judgeMessage, c.message);
        EXPECT_EQ(seen.judgeError, std::nullopt);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Icpc,
    testing::Combine(
        testing::Values(
            IcpcCase{"Example",
                     COMPARE_ICPC,
                     ExampleFile("input.txt"),
                     ExampleFile("output.txt"),
                     ExampleFile("answer.txt"),
                     {},
                     42,
                     "ok 4\n"},
            IcpcCase{"TrailingBlanks", COMPARE_ICPC, "", "1 2\r\n\n", "1 2", {}, 42, "ok 2\n"},
            IcpcCase{"Mismatch",
                     COMPARE_ICPC,
                     "",
                     "1 2 x4",
                     "1 2 x3",
                     {},
                     43,
                     "wrong answer at 3 expected: X3, found: X4\n"},
            IcpcCase{
                "TooShort", COMPARE_ICPC, "", "1", "1 2", {}, 43, "wrong answer file too short\n"},
            IcpcCase{"TooLong",
                     COMPARE_ICPC,
                     "",
                     "1 2 3",
                     "1 2",
                     {},
                     43,
                     "wrong answer file too long\n"},
            IcpcCase{"UnknownFlag",
                     COMPARE_ICPC,
                     "",
                     "1",
                     "1",
                     {"case_insensitive"},
                     1,
                     "FAIL Unknown argument: case_insensitive\nProgram must be run with the "
                     "following arguments: <INPUT-FILE> <ANSWER-FILE> <FEEDBACK-DIR> "
                     "[case_sensitive] [space_change_sensitive] [float_absolute_tolerance <E>] "
                     "[float_relative_tolerance <E>] [float_tolerance <E>] < <OUTPUT-FILE>\n"},
            IcpcCase{"ValidatorFlags",
                     COMPARE_ICPC,
                     "",
                     "1.0 a\n",
                     "1 a\n",
                     {"case_sensitive", "space_change_sensitive", "float_tolerance", "0"},
                     42,
                     "ok 2\n"},
            IcpcCase{"PresentationError",
                     PROBE_ICPC,
                     "token blanks blanks out verdict 2",
                     "x",
                     "",
                     {},
                     43,
                     "wrong output format [x]\n"},
            IcpcCase{"ExtraOutput",
                     PROBE_ICPC,
                     "token blanks blanks out",
                     "x y",
                     "",
                     {},
                     43,
                     "wrong output format Extra information in output file\n"},
            IcpcCase{"UnexpectedEnd",
                     PROBE_ICPC,
                     "token blanks blanks out",
                     " \n",
                     "",
                     {},
                     43,
                     "wrong output format Unexpected end-of-file\n"},
            IcpcCase{"CommentBytesAsTheyAre",
                     PROBE_ICPC,
                     "rest out verdict 1",
                     "\x01\xff\0\r"s,
                     "",
                     {},
                     43,
                     "wrong answer \x01\xff\0\r\n"s},
            IcpcCase{"Fail",
                     PROBE_ICPC,
                     "token blanks blanks out verdict 3",
                     "x",
                     "",
                     {},
                     1,
                     "FAIL [x]\n"},
            IcpcCase{"InvalidCode",
                     PROBE_ICPC,
                     "verdict 7",
                     "",
                     "",
                     {},
                     1,
                     "FAIL What is the code ??? \n"},
            IcpcCase{"JuryAnswerProblem",
                     PROBE_ICPC,
                     "report 1 ans",
                     "",
                     "",
                     {},
                     1,
                     "FAIL  (ans.txt)\n"},
            IcpcCase{"ExtraArgumentsForTheVerifier",
                     PROBE_ICPC,
                     "args",
                     "",
                     "",
                     {"a", "b c"},
                     42,
                     "ok [a][b c]\n"}),
        testing::Values(Feed::File, Feed::Pipe)),
    [](const testing::TestParamInfo<std::tuple<IcpcCase, Feed>>& info) {
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) == Feed::File ? "File" : "Pipe");
    });

const std::string icpcUsage = "FAIL Program must be run with the following arguments: "
                              "<INPUT-FILE> <ANSWER-FILE> <FEEDBACK-DIR> [<ARGUMENT>...] "
                              "< <OUTPUT-FILE>\n";

TEST(IcpcCommandLine, TooFewArgumentsAreAFailOnStandardError)
{
    harness::Scratch scratch;
    scratch.Write("in.txt", "");
    mkdir(scratch.Path("feedback").c_str(), 0700);
    const std::vector<std::vector<std::string>> commandLines = {
        {}, {"in.txt", "in.txt"}, {"in.txt", "in.txt", ""}};
    for (const std::vector<std::string>& args : commandLines) {
        harness::Run run = harness::RunProgram(COMPARE_ICPC, args, scratch.Dir(),
                                               {harness::Stdin::FromPath, scratch.Path("in.txt")});
        EXPECT_EQ(run.exitCode, 1) << args.size();
        EXPECT_EQ(run.out, "") << args.size();
        EXPECT_EQ(run.err, icpcUsage) << args.size();
    }
    EXPECT_EQ(scratch.Read("feedback/judgeerror.txt"), std::nullopt);
}

TEST(IcpcFeedback, ADirectoryThatCannotBeWrittenIsAJudgeError)
{
    // Accepted and rejected alike: neither may pass for a verdict.
    for (const char* output : {"1", "2"}) {
        for (const char* directory : {"missing", "feedback/missing/", "in.txt"}) {
            Seen seen = RunIcpc(COMPARE_ICPC, "", output, "1", {}, Feed::File, directory);
            EXPECT_EQ(seen.exitCode, 1) << directory;
            EXPECT_EQ(seen.out, "");
            EXPECT_EQ(seen.err, "FAIL Can not write to feedback directory "s + directory + "\n");
        }
    }
}

TEST(IcpcFeedback, ADirectoryWithoutWritePermissionIsAJudgeError)
{
    harness::Scratch scratch;
    scratch.Write("in.txt", "");
    scratch.Write("ans.txt", "1");
    std::string out = scratch.Write("out.txt", "1");
    mkdir(scratch.Path("locked").c_str(), 0555);
    std::string program = COMPARE_ICPC;
    std::vector<std::string> args = {"in.txt", "ans.txt", "locked"};
    harness::RunAsNobodyIfRoot(scratch, program, args);
    harness::Run run =
        harness::RunProgram(program, args, scratch.Dir(), {harness::Stdin::FromPath, out});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "FAIL Can not write to feedback directory locked\n");
    chmod(scratch.Path("locked").c_str(), 0700);
}

TEST(IcpcFeedback, AnOldJudgeMessageIsReplaced)
{
    harness::Scratch scratch;
    scratch.Write("in.txt", "");
    scratch.Write("ans.txt", "1");
    std::string out = scratch.Write("out.txt", "1");
    mkdir(scratch.Path("feedback").c_str(), 0700);
    scratch.Write("feedback/judgemessage.txt", "a longer message of an earlier run\n");
    harness::Run run = harness::RunProgram(COMPARE_ICPC, {"in.txt", "ans.txt", "feedback"},
                                           scratch.Dir(), {harness::Stdin::FromPath, out});
    EXPECT_EQ(run.exitCode, 42);
    EXPECT_EQ(scratch.Read("feedback/judgemessage.txt"), "ok 1\n");
}

// Standard input is the testing system's to give: without it, or when it
// cannot be read, nobody can be judged.
TEST(IcpcStandardInput, MissingOrUnreadableIsAJudgeError)
{
    const struct {
        harness::Stdin::Kind kind;
        const char* path;
        const char* message;
    } cases[] = {
        {harness::Stdin::Closed, "", "FAIL Standard input is not open\n"},
        {harness::Stdin::FromPath, "feedback", "FAIL Read errorstdin\n"},
    };
    for (const auto& c : cases) {
        harness::Scratch scratch;
        scratch.Write("in.txt", "");
        scratch.Write("ans.txt", "1");
        mkdir(scratch.Path("feedback").c_str(), 0700);
        harness::Run run = harness::RunProgram(COMPARE_ICPC, {"in.txt", "ans.txt", "feedback"},
                                               scratch.Dir(), {c.kind, scratch.Path(c.path)});
        EXPECT_EQ(run.exitCode, 1) << c.message;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.message);
        EXPECT_EQ(scratch.Read("feedback/judgeerror.txt"), c.message);
        EXPECT_EQ(scratch.Read("feedback/judgemessage.txt"), std::nullopt);
    }
}

// What testing tools feed a validator: junk as the team's output must be
// rejected, never a judge error, and the jury's own answer accepted.
TEST(IcpcJunk, JunkIsRejectedAndTheAnswerAccepted)
{
    const std::string answers[] = {ExampleFile("answer.txt"), "42\n", "a b c\r\nd\n"};
    std::mt19937 random(20240611);
    for (const std::string& answer : answers) {
        std::vector<std::string> junk{"", "\n", "\x1A" + answer, answer + " extra"};
        for (std::size_t size : {1u, 7u, 100u, 5000u}) {
            std::string bytes;
            for (std::size_t i = 0; i < size; ++i)
                bytes += static_cast<char>(random() & 0xFF);
            junk.push_back(bytes);
        }
        for (Feed feed : {Feed::File, Feed::Pipe}) {
            for (const std::string& output : junk) {
                Seen seen = RunIcpc(COMPARE_ICPC, "", output, answer, {}, feed, "feedback");
                EXPECT_EQ(seen.exitCode, 43) << output.size();
                EXPECT_EQ(seen.judgeError, std::nullopt);
            }
            Seen seen = RunIcpc(COMPARE_ICPC, "", answer, answer, {}, feed, "feedback");
            EXPECT_EQ(seen.exitCode, 42);
        }
    }
}

TEST(IcpcPipe, ALongTokenIsShownWholeToTheJudges)
{
    const std::string body(300000, 'q'), upper(300000, 'Q');
    Seen seen = RunIcpc(COMPARE_ICPC, "", "1 x" + body + "c", "1\nx" + body + "b\n", {}, Feed::Pipe,
                        "feedback");
    EXPECT_EQ(seen.exitCode, 43);
    EXPECT_EQ(seen.judgeMessage,
              "wrong answer at 2 expected: X" + upper + "B, found: X" + upper + "C\n");
    seen =
        RunIcpc(COMPARE_ICPC, "", "x" + body + " 2", "x" + body + " 2", {}, Feed::Pipe, "feedback");
    EXPECT_EQ(seen.exitCode, 42);
    EXPECT_EQ(seen.judgeMessage, "ok 2\n");
}

// ---- CMS --------------------------------------------------------------------

struct CmsCase {
    const char* name;
    const char* program;
    std::string input;
    std::optional<std::string> output;
    std::string answer;
    std::vector<std::string> extra;
    int exitCode;
    std::string out, err;
};

std::ostream& operator<<(std::ostream& os, const CmsCase& c)
{
    return os << c.name;
}

class Cms : public testing::TestWithParam<std::tuple<CmsCase, Feed>> {};

TEST_P(Cms, TellsTheOutcomeOnStandardOutputAndTheLinesOnStandardError)
{
    const auto& [c, feed] = GetParam();
    Seen seen = RunCms(c.program, c.input, c.output, c.answer, c.extra, feed);
    EXPECT_EQ(seen.exitCode, c.exitCode);
    EXPECT_EQ(seen.out, c.out);
    EXPECT_EQ(seen.err, c.err);
}

const std::string wrong = "translate:wrong\nADMIN_MESSAGE: ";

// "ab ab ab ...": a comment longer than the administrators' line holds.
const std::string longComment = [] {
    std::string text;
    for (int i = 0; i < 300; ++i)
        text += "ab ";
    return text;
}();

INSTANTIATE_TEST_SUITE_P(
    Table, Cms,
    testing::Combine(
        testing::Values(
            CmsCase{"Example",
                    COMPARE_CMS,
                    ExampleFile("input.txt"),
                    ExampleFile("output.txt"),
                    ExampleFile("answer.txt"),
                    {},
                    0,
                    "1.0\n",
                    "translate:success\nADMIN_MESSAGE: ok 4\n"},
            CmsCase{"Mismatch",
                    COMPARE_CMS,
                    "",
                    "1 2 4",
                    "1 2 3",
                    {},
                    0,
                    "0.0\n",
                    wrong + "wrong answer at 3 expected: 3, found: 4\n"},
            CmsCase{"TooShort",
                    COMPARE_CMS,
                    "",
                    "1",
                    "1 2",
                    {},
                    0,
                    "0.0\n",
                    wrong + "wrong answer file too short\n"},
            CmsCase{"MissingOutput",
                    COMPARE_CMS,
                    "",
                    std::nullopt,
                    "1",
                    {},
                    0,
                    "0.0\n",
                    wrong + "wrong output format File not found out.txt\n"},
            CmsCase{"ExtraArgument",
                    COMPARE_CMS,
                    "",
                    "1",
                    "1",
                    {"x"},
                    1,
                    "",
                    "FAIL Unexpected extra argument: x\n"},
            CmsCase{"UnsafeBytesBecomeQuestionMarks",
                    COMPARE_CMS,
                    "",
                    "\x01\xc3\xa9\x7f~\t",
                    "x",
                    {},
                    0,
                    "0.0\n",
                    wrong + "wrong answer at 1 expected: X, found: ????~\n"},
            CmsCase{"ARunOfFortyIsWhole",
                    COMPARE_CMS,
                    "",
                    std::string(40, 'a'),
                    "b",
                    {},
                    0,
                    "0.0\n",
                    wrong + "wrong answer at 1 expected: B, found: " + std::string(40, 'A') + "\n"},
            CmsCase{"ALongerRunIsCut",
                    COMPARE_CMS,
                    "",
                    std::string(41, 'a') + "z",
                    "b",
                    {},
                    0,
                    "0.0\n",
                    wrong + "wrong answer at 1 expected: B, found: " + std::string(28, 'A') +
                        "..." + std::string(8, 'A') + "Z\n"},
            CmsCase{"ACutRunKeepsItsComma",
                    COMPARE_CMS,
                    "",
                    "c",
                    std::string(60, 'b'),
                    {},
                    0,
                    "0.0\n",
                    wrong + "wrong answer at 1 expected: " + std::string(28, 'B') + "..." +
                        std::string(8, 'B') + ", found: C\n"},
            CmsCase{"TheLineStopsAtFourHundredBytes",
                    PROBE_CMS,
                    "rest out verdict 1",
                    longComment,
                    "",
                    {},
                    0,
                    "0.0\n",
                    wrong + ("wrong answer " + longComment).substr(0, 397) + "...\n"},
            CmsCase{"PresentationError",
                    PROBE_CMS,
                    "token blanks blanks out verdict 2",
                    "x",
                    "",
                    {},
                    0,
                    "0.0\n",
                    wrong + "wrong output format [x]\n"},
            CmsCase{"ExtraOutput",
                    PROBE_CMS,
                    "token blanks blanks out",
                    "x y",
                    "",
                    {},
                    0,
                    "0.0\n",
                    wrong + "wrong output format Extra information in output file\n"},
            CmsCase{"FailKeepsItsBytes",
                    PROBE_CMS,
                    "rest out verdict 3",
                    "\x01\xff",
                    "",
                    {},
                    1,
                    "",
                    "FAIL \x01\xff\n"},
            CmsCase{"InvalidCode",
                    PROBE_CMS,
                    "verdict 9",
                    "",
                    "",
                    {},
                    1,
                    "",
                    "FAIL What is the code ??? \n"},
            CmsCase{"ExtraArgumentsForTheVerifier",
                    PROBE_CMS,
                    "args",
                    "",
                    "",
                    {"1.5"},
                    0,
                    "1.0\n",
                    "translate:success\nADMIN_MESSAGE: ok [1.5]\n"}),
        testing::Values(Feed::File, Feed::Pipe)),
    [](const testing::TestParamInfo<std::tuple<CmsCase, Feed>>& info) {
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) == Feed::File ? "File" : "Pipe");
    });

TEST(CmsCommandLine, TooFewArgumentsAreAFailOnStandardError)
{
    harness::Scratch scratch;
    scratch.Write("in.txt", "");
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{}, {"in.txt", "in.txt"}}) {
        harness::Run run = harness::RunProgram(COMPARE_CMS, args, scratch.Dir(), harness::Stdin{});
        EXPECT_EQ(run.exitCode, 1) << args.size();
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "FAIL Program must be run with the following arguments: "
                           "<INPUT-FILE> <ANSWER-FILE> <OUTPUT-FILE> [<ARGUMENT>...]\n");
    }
}

TEST(CmsPipe, ALongTokenIsJudgedWholeAndShownCut)
{
    const std::string body(300000, 'q');
    Seen seen = RunCms(COMPARE_CMS, "", "1 x" + body + "c", "1\nx" + body + "b\n", {}, Feed::Pipe);
    EXPECT_EQ(seen.exitCode, 0);
    EXPECT_EQ(seen.out, "0.0\n");
    EXPECT_EQ(seen.err, wrong + "wrong answer at 2 expected: X" + std::string(27, 'Q') + "..." +
                            std::string(7, 'Q') + "B, found: X" + std::string(27, 'Q') + "..." +
                            std::string(8, 'Q') + "C\n");
    seen = RunCms(COMPARE_CMS, "", "x" + body, "x" + body, {}, Feed::Pipe);
    EXPECT_EQ(seen.out, "1.0\n");
    EXPECT_EQ(seen.err, "translate:success\nADMIN_MESSAGE: ok 1\n");
}

}  // namespace
