// Verifiers as ejudge runs them: a checker under the command lines that
// its settings use_corr and use_info give; an interactor under each form of
// its command line, with the contestant at the other ends of its standard
// input and output, the file OUTPUT it leaves and the exit codes ejudge
// reads; and then the problem's checker on that OUTPUT.
#include "harness.h"
#include "harness_interaction.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// ---- Checkers ---------------------------------------------------------------

struct CheckerCase {
    const char* name;
    std::string output;
    // The arguments after the checker's name; "in", "out", "ans" and "info"
    // are the test's files.
    std::vector<std::string> args;
    int exitCode;
    std::string console;
};

// ejudge's checker: standard input /dev/null, standard output to the
// judges' log, the verdict read from the exit code alone (0 OK, 1 WA, 2 PE,
// anything else a check failure). With use_corr = 1 and use_info = 0 the
// command line is ours; with use_corr = 0 the answer is missing from it, and
// every run is a check failure that names the command line; with use_info =
// 1 the jury's information file stands where the result file would, and is
// left as it is: a check failure, never an OK for a wrong output.
TEST(EjudgeChecker, CompareUnderEachSetting)
{
    const std::vector<std::string> corr{"in", "out", "ans"};
    const CheckerCase cases[] = {
        {"Right", "1 2\n", corr, 0, "ok 2 \r\n"},
        {"Wrong", "1 3\n", corr, 1, "wrong answer at 2 expected: 2, found: 3 \r\n"},
        {"Missing",
         "",
         {"in", "missing", "ans"},
         2,
         "wrong output format File not found missing \r\n"},
        {"Info",
         "1 3\n",
         {"in", "out", "ans", "info"},
         3,
         "FAIL Can not write to Result file \r\n"},
        {"NoCorr",
         "1 2\n",
         {"in", "out"},
         3,
         "FAIL Program must be run with the following arguments: <INPUT-FILE> <OUTPUT-FILE> "
         "<ANSWER-FILE> [<Result_File> [-appes]] \r\n"},
    };
    for (const CheckerCase& c : cases) {
        SCOPED_TRACE(c.name);
        harness::Scratch scratch;
        scratch.Write("info", "time_limit_millis = 1000\n");
        scratch.Write("in", "");
        scratch.Write("ans", "1 2\n");
        scratch.Write("out", c.output);
        harness::Run run = harness::RunProgram(COMPARE, c.args, scratch.Dir(),
                                               {harness::Stdin::FromPath, "/dev/null"});
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(run.out, c.console);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(scratch.Read("info"), "time_limit_millis = 1000\n");
    }
}

struct ScoringCase {
    const char* name;
    const char* output;
    int exitCode;
    std::string out, err;
};

// The knapsack example's files, copied into the scratch directory: a
// checker run under the wrong convention would write to its OUTPUT, and
// that must never be a file of the source tree.
std::vector<std::string> KnapsackFiles(const harness::Scratch& scratch, const char* output)
{
    std::vector<std::string> paths;
    for (const char* name : {"input.txt", output, "answer.txt"}) {
        std::ifstream file(EXAMPLES_DIR "/knapsack/" + std::string(name), std::ios::binary);
        EXPECT_TRUE(file) << name;
        paths.push_back(scratch.Write(name, std::string(std::istreambuf_iterator<char>(file), {})));
    }
    return paths;
}

// A scoring checker (scoring_checker = 1): the points of an accepted output
// as a whole number on standard output, which one of ejudge's modes reads,
// and as "points N" on standard error, which the other reads; a rejection
// has no points. The knapsack earns the percent of the best value reached.
TEST(EjudgeScoringChecker, TellsThePointsInBothForms)
{
    const ScoringCase cases[] = {
        {"Full", "output.txt", 0, "100\n", "points 100\nok value 90 of 90\n"},
        {"Partial", "output-partial.txt", 0, "88\n", "points 88\nok value 80 of 90\n"},
        {"Nothing", "output-nothing.txt", 0, "0\n", "points 0\nok value 0 of 90\n"},
        {"Heavy", "output-heavy.txt", 1, "", "wrong answer the items weigh 12, more than 10\n"},
    };
    for (const ScoringCase& c : cases) {
        SCOPED_TRACE(c.name);
        harness::Scratch scratch;
        harness::Run run =
            harness::RunProgram(KNAPSACK_EJUDGE, KnapsackFiles(scratch, c.output), scratch.Dir(),
                                {harness::Stdin::FromPath, "/dev/null"});
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, c.err);
    }
}

// The points are the verdict of a scoring checker: where they cannot be
// written, ejudge must see a check failure, not an OK without a score.
TEST(EjudgeScoringChecker, PointsThatCannotBeWrittenAreAFail)
{
    for (harness::Stdout out : {harness::Stdout::Full, harness::Stdout::Closed}) {
        SCOPED_TRACE(static_cast<int>(out));
        harness::Scratch scratch;
        harness::Launch launch(KNAPSACK_EJUDGE, KnapsackFiles(scratch, "output.txt"),
                               scratch.Dir());
        launch.in = {harness::Stdin::FromPath, "/dev/null"};
        launch.out = out;
        harness::Run run = harness::RunProgram(launch);
        EXPECT_EQ(run.exitCode, 3);
        EXPECT_EQ(run.err, "FAIL Can not write the score\n");
    }
}

// ejudge keeps a score in an int and passes no test's maximum that would
// make a fraction points; the checker's command line is use_corr = 1's,
// with use_info = 0.
TEST(EjudgeScoringChecker, RefusesWhatEjudgeCannotTake)
{
    struct Case {
        const char* name;
        std::string script;
        std::vector<std::string> args;
        int exitCode;
        std::string out, err;
    };
    const std::vector<std::string> corr{"in", "out", "ans"};
    const std::string wholePoints = "FAIL ReportPoints: ejudge takes whole points from 0 to "
                                    "2147483647, not ";
    const Case cases[] = {
        {"MostPoints", "points 2147483647", corr, 0, "2147483647\n", "points 2147483647\nok \n"},
        {"TooMany", "points 2147483648", corr, 3, "", wholePoints + "2147483648.0\n"},
        {"NotWhole", "points 2.5", corr, 3, "", wholePoints + "2.5\n"},
        {"Negative", "points -1", corr, 3, "",
         "FAIL ReportPoints: the points -1 are not a finite number of 0 or more\n"},
        {"AFraction", "score 0.5", corr, 3, "",
         "FAIL ReportScore: ejudge takes points, and the test's maximum that would make a "
         "fraction points is not known; give them with ReportPoints\n"},
        {"Accepted", "verdict 0", corr, 0, "", "ok \n"},
        {"Info",
         "points 1",
         {"in", "out", "ans", "info"},
         3,
         "",
         "FAIL Unexpected extra argument: info\n"},
        {"NoCorr",
         "points 1",
         {"in", "out"},
         3,
         "",
         "FAIL Program must be run with the following arguments: <INPUT-FILE> <OUTPUT-FILE> "
         "<ANSWER-FILE>\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        harness::Scratch scratch;
        scratch.Write("in", c.script);
        scratch.Write("out", "");
        scratch.Write("ans", "");
        scratch.Write("info", "time_limit_millis = 1000\n");
        harness::Run run = harness::RunProgram(PROBE_EJUDGE, c.args, scratch.Dir(),
                                               {harness::Stdin::FromPath, "/dev/null"});
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(scratch.Read("info"), "time_limit_millis = 1000\n");
    }
}

// ejudge's own checkers read a byte 26 as any other byte, and so does this
// convention, where ours ends the content there.
TEST(EjudgeScoringChecker, ReadsAByte26AsContent)
{
    harness::Scratch scratch;
    scratch.Write("in", "rest out");
    scratch.Write("out", std::string("a\x1A"
                                     "b"));
    scratch.Write("ans", "");
    harness::Run run = harness::RunProgram(PROBE_EJUDGE, {"in", "out", "ans"}, scratch.Dir(),
                                           {harness::Stdin::FromPath, "/dev/null"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, std::string("ok a\x1A"
                                   "b\n"));
}

// ---- Interactors --------------------------------------------------------------

// What an interactor run left: how both ended, and OUTPUT.
struct Interacted {
    harness::Interaction run;
    std::optional<std::string> output;
};

// `interactor` with `args`, in which "IN", "OUT" and "ANS" stand for the
// full paths of the test's files, as ejudge passes them; the contestant
// guesses `guesses`.
Interacted Interact(harness::Scratch& scratch, const char* interactor,
                    std::vector<std::string> args, std::vector<std::string> guesses)
{
    for (std::string& arg : args)
        if (arg == "IN" || arg == "OUT" || arg == "ANS")
            arg = scratch.Path(arg == "IN" ? "in.txt" : arg == "OUT" ? "output" : "ans.txt");
    guesses.insert(guesses.begin(), "say");
    Interacted played;
    played.run =
        harness::RunIcpcInteraction({interactor, args}, {CONTESTANT, guesses}, scratch.Dir(), 60);
    played.output = scratch.Read("output");
    return played;
}

struct FormCase {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
    // On standard error, the judges' log; OUTPUT holds the same line, or
    // nothing at all when this is nullopt.
    std::string err;
    std::optional<std::string> output;
};

// With and without the answer, with and without the contestant's process
// id; a process id is an argument of digits alone, and an answer named so
// cannot be told from one when a process id follows it.
TEST(EjudgeInteractor, TakesEachFormOfTheCommandLine)
{
    const std::string found = "ok found 500 in 1 guess\n";
    const std::string usage =
        "FAIL Program must be run with the following arguments: <INPUT-FILE> <OUTPUT-FILE> "
        "[<ANSWER-FILE>] [<PROCESS-ID>] < <FROM-CONTESTANT> > <TO-CONTESTANT>\n";
    const FormCase cases[] = {
        {"InputOutput", {"IN", "OUT"}, 0, found, found},
        {"WithAnswer", {"IN", "OUT", "ANS"}, 0, found, found},
        {"WithProcessId", {"IN", "OUT", "4242"}, 0, found, found},
        {"WithAnswerAndProcessId", {"IN", "OUT", "ANS", "4242"}, 0, found, found},
        {"AnswerOfDigits",
         {"IN", "OUT", "123", "4242"},
         3,
         "FAIL Can not tell the answer file 123 from a process id\n",
         std::nullopt},
        // use_info = 1 adds the information file.
        {"InformationFile",
         {"IN", "OUT", "ANS", "001.inf"},
         3,
         "FAIL Unexpected extra argument: 001.inf\n",
         std::nullopt},
        {"TooMany", {"IN", "OUT", "ANS", "4242", "001.inf"}, 3, usage, std::nullopt},
        {"TooFew", {"IN"}, 3, usage, std::nullopt},
        {"EmptyAnswer", {"IN", "OUT", ""}, 3, usage, std::nullopt},
        // The problem has answer files, so a missing one is the jury's fault.
        {"MissingAnswer",
         {"IN", "OUT", "missing.txt"},
         3,
         "FAIL File not found missing.txt (missing.txt)\n",
         "FAIL File not found missing.txt (missing.txt)\n"},
    };
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.name);
        harness::Scratch scratch;
        scratch.Write("in.txt", "fixed 500");
        scratch.Write("ans.txt", "");
        Interacted played = Interact(scratch, GUESS_EJUDGE, c.args, {"500"});
        EXPECT_FALSE(played.run.verifier.killed);
        EXPECT_EQ(played.run.verifier.exitCode, c.exitCode);
        EXPECT_EQ(played.run.verifier.err, c.err);
        EXPECT_EQ(played.output, c.output);
        EXPECT_EQ(scratch.Read("in.txt"), "fixed 500");
    }
}

struct OutputCase {
    const char* name;
    std::string script;
    int exitCode;
    std::string err;
    std::string output;
};

// Each verdict's exit code, as ejudge reads them, and what OUTPUT holds:
// the interactor's own content after an accepted run, the verdict line
// otherwise. A Fail is never 1, 2, 4 or 5, which ejudge charges to the
// contestant.
TEST(EjudgeInteractor, ExitCodesAndOutputForTheChecker)
{
    const OutputCase cases[] = {
        {"Accepted", "verdict 0", 0, "ok \n", "ok \n"},
        {"AcceptedWithContent", "checker 42 verdict 0", 0, "ok \n", "42\n"},
        {"WrongAnswer", "checker 42 verdict 1", 1, "wrong answer \n", "wrong answer \n"},
        {"PresentationError", "verdict 2", 2, "wrong output format \n", "wrong output format \n"},
        {"ExtraOutput", "verdict 4", 2, "wrong output format Extra information in output file\n",
         "wrong output format Extra information in output file\n"},
        {"Fail", "checker 42 verdict 3", 3, "FAIL \n", "FAIL \n"},
        {"NoSuchCode", "verdict 9", 3, "FAIL What is the code ??? \n",
         "FAIL What is the code ??? \n"},
    };
    for (const OutputCase& c : cases) {
        SCOPED_TRACE(c.name);
        harness::Scratch scratch;
        scratch.Write("in.txt", c.script);
        Interacted played = Interact(scratch, PROBE_EJUDGE_INTERACTIVE, {"IN", "OUT"}, {});
        EXPECT_EQ(played.run.verifier.exitCode, c.exitCode);
        EXPECT_EQ(played.run.verifier.err, c.err);
        EXPECT_EQ(played.output, c.output);
    }
}

// OUTPUT is written by the rules of every file the library writes: never a
// file the run reads, never a directory. An accepted run whose OUTPUT cannot
// be written would have the checker judge nothing, and is a Fail; a
// rejection is told by its exit code all the same.
TEST(EjudgeInteractor, AnOutputThatCannotBeWrittenFailsOnlyAnAcceptedRun)
{
    struct Case {
        const char* name;
        const char* output;
        std::vector<std::string> guesses;
        int exitCode;
        std::string err;
    };
    const Case cases[] = {
        {"DirectoryAccepted", "dir", {"500"}, 3, "FAIL Can not write to output file "},
        {"DirectoryRejected",
         "dir",
         {"0"},
         1,
         "wrong answer guess 1: expected an integer from 1 to 1000 on a line of its own, found "
         "\"0\"\n"},
        {"TheInputFile", "in.txt", {"500"}, 3, "FAIL Can not write to output file "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        harness::Scratch scratch;
        scratch.Write("in.txt", "fixed 500");
        mkdir(scratch.Path("dir").c_str(), 0700);
        std::string output = scratch.Path(c.output);
        Interacted played = Interact(scratch, GUESS_EJUDGE, {"IN", output}, c.guesses);
        EXPECT_EQ(played.run.verifier.exitCode, c.exitCode);
        std::string err = c.err;
        if (c.exitCode == 3)
            err += output + "\n";
        EXPECT_EQ(played.run.verifier.err, err);
        EXPECT_EQ(scratch.Read("in.txt"), "fixed 500");
    }
}

// The whole of an ejudge test of an interactive problem: the interactor
// against the solution, then, since it exited 0, the problem's checker on
// the OUTPUT it left, with the checker's command line of use_corr = 1.
TEST(EjudgeInteractor, TheCheckerPassesOnTheInteractorsVerdict)
{
    harness::Scratch scratch;
    scratch.Write("in.txt", "fixed 1");
    scratch.Write("ans.txt", "");
    harness::Interaction run = harness::RunIcpcInteraction(
        {GUESS_EJUDGE,
         {scratch.Path("in.txt"), scratch.Path("output"), scratch.Path("ans.txt"), "4242"}},
        {GUESS_SOLUTION, {}}, scratch.Dir(), 60);
    ASSERT_EQ(run.verifier.exitCode, 0);
    EXPECT_EQ(run.contestant.exitCode, 0);
    EXPECT_EQ(scratch.Read("output"), "ok found 1 in 9 guesses\n");
    const harness::Stdin devNull{harness::Stdin::FromPath, "/dev/null"};
    harness::Run checked =
        harness::RunProgram(GUESS_CHECKER, {"in.txt", "output", "ans.txt"}, scratch.Dir(), devNull);
    EXPECT_EQ(checked.exitCode, 0);
    EXPECT_EQ(checked.out, "ok found 1 in 9 guesses \r\n");

    // What no accepting interactor leaves is the jury's fault, never the
    // contestant's.
    for (const char* left : {"", "wrong answer more than 10 guesses\n", "ok found 1\nok\n"}) {
        SCOPED_TRACE(left);
        scratch.Write("output", left);
        harness::Run rechecked = harness::RunProgram(GUESS_CHECKER, {"in.txt", "output", "ans.txt"},
                                                     scratch.Dir(), devNull);
        EXPECT_EQ(rechecked.exitCode, 3);
    }
}

}  // namespace
