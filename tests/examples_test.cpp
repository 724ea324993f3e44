// The example verifiers end to end, each on the fixture files in its folder.
#include "harness.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

using harness::ResultForm;

namespace {

// Runs the example checkers and interactors on small inputs and compares their messages, exit
// codes and written files with tables of expected values. The table rows of this type feed one
// parameterized test, which reads the fixture files through Fixture and passes their contents to
// harness::RunVerifier. The ICPC and CMS tests, left out on Windows, instead lay the files out in
// a scratch folder, run a build made for that system and read back what it left there or printed.
// The last test starts two interactors with nobody to talk to. Cases only read the fixtures, so
// they do not depend on each other's order.
struct ExampleCase {
    // Becomes the last part of the test's name, so it must be unique within its table and hold
    // only letters, digits and underscores, as GoogleTest demands of parameter names.
    const char* name;
    const char* program;
    const char* folder;  // under examples/
    // This and the next two fields are file names in the folder, not contents; Fixture turns them
    // into bytes when the test runs.
    const char* input;
    const char* output;
    const char* answer;  // null for none
    // The whole expected message, compared byte for byte, so the blank and the "\r\n" that end
    // each row's text count too.
    std::string out;
    // In the tables below 0 goes with "ok", 1 with "wrong answer", 2 with "wrong output format"
    // and 3 with "FAIL", the jury's own mistake.
    int exitCode;
};

// GoogleTest prints a parameter through this operator when it lists or reports a case; without it
// the struct would be shown as raw bytes. It has to stay in the namespace of ExampleCase to be
// found by argument-dependent lookup.
std::ostream& operator<<(std::ostream& os, const ExampleCase& c)
{
    return os << c.name;
}

// Returns a whole fixture file as a string. A file that cannot be opened fails the current test
// but does not stop it: the stream then yields no characters, the result is empty, and the checker
// still runs, so a second failure about its verdict may follow the one that names the path.
std::string Fixture(const std::string& folder, const std::string& name)
{
    std::string path = std::string(EXAMPLES_DIR) + "/" + folder + "/" + name;
    // Binary mode keeps line ends as they are in the file; text mode on Windows would turn "\r\n"
    // into "\n" before the checker saw it.
    std::ifstream file(path, std::ios::binary);
    if (!file)
        ADD_FAILURE() << "no fixture " << path;
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// Holds no state; it only ties GiveTheVerdict to the tables instantiated below. Their suites are
// named with a prefix, such as YesNo/Examples, which keeps them apart from the plain
// TEST(Examples, ...) cases further down, as those do not use this class.
class Examples : public testing::TestWithParam<ExampleCase> {};

// The files are given to the verifier as in.txt, out.txt and ans.txt, the
// names that its messages show.
TEST_P(Examples, GiveTheVerdict)
{
    const ExampleCase& c = GetParam();
    harness::Verdict verdict = harness::RunVerifier(
        c.program,
        {Fixture(c.folder, c.input), Fixture(c.folder, c.output),
         c.answer != nullptr ? std::optional<std::string>(Fixture(c.folder, c.answer))
                             : std::nullopt},
        ResultForm::None);
    EXPECT_EQ(verdict.out, c.out);
    // ResultForm::None is the form without a result, so one that turned up here would be an error
    // even if the message and exit code were right.
    EXPECT_EQ(verdict.result, std::nullopt);
    EXPECT_EQ(verdict.exitCode, c.exitCode);
}

// The same fault is judged by whose file holds it: an unknown word in the output gives exit code
// 2, but in the answer it gives 3 and the message names ans.txt. The lambda at the end names each
// test after its row, as in YesNo/Examples.GiveTheVerdict/EitherCase.
INSTANTIATE_TEST_SUITE_P(
    YesNo, Examples,
    testing::Values(
        ExampleCase{"EitherCase", YES_NO, "yes_no", "input.txt", "output-yes.txt", "answer.txt",
                    "ok YES \r\n", 0},
        ExampleCase{"OtherVerdict", YES_NO, "yes_no", "input.txt", "output-no.txt", "answer.txt",
                    "wrong answer expected YES, found NO \r\n", 1},
        ExampleCase{"OtherWord", YES_NO, "yes_no", "input.txt", "output-maybe.txt", "answer.txt",
                    "wrong output format expected YES or NO, found MAYBE \r\n", 2},
        ExampleCase{"NoWord", YES_NO, "yes_no", "input.txt", "output-empty.txt", "answer.txt",
                    "wrong output format Unexpected end-of-file \r\n", 2},
        ExampleCase{"SecondWord", YES_NO, "yes_no", "input.txt", "output-two-words.txt",
                    "answer.txt", "wrong output format Extra information in output file \r\n", 2},
        ExampleCase{"JuryWordIsAFail", YES_NO, "yes_no", "input.txt", "output-yes.txt",
                    "answer-perhaps.txt", "FAIL expected YES or NO, found PERHAPS (ans.txt) \r\n",
                    3},
        ExampleCase{"JurySecondWordIsAFail", YES_NO, "yes_no", "input.txt", "output-yes.txt",
                    "answer-two-words.txt", "FAIL more than one word (ans.txt) \r\n", 3}),
    [](const testing::TestParamInfo<ExampleCase>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    LineByLine, Examples,
    testing::Values(
        ExampleCase{"BlanksWithinLinesAreFree", LINE_BY_LINE, "line_by_line", "input.txt",
                    "output-spaced.txt", "answer.txt", "ok 2 lines \r\n", 0},
        ExampleCase{"BlankLinesEndingTheAnswer", LINE_BY_LINE, "line_by_line", "input.txt",
                    "output-no-newline.txt", "answer-blank-end.txt", "ok 4 lines \r\n", 0},
        ExampleCase{"LinesJoined", LINE_BY_LINE, "line_by_line", "input.txt", "output-joined.txt",
                    "answer.txt", "wrong answer line 1 expected: 1 2 3, found: 1 2 3 2 4 6 \r\n",
                    1},
        ExampleCase{"LineSplit", LINE_BY_LINE, "line_by_line", "input.txt", "output-split.txt",
                    "answer.txt", "wrong answer line 1 expected: 1 2 3, found: 1 2 \r\n", 1},
        ExampleCase{"LineMissing", LINE_BY_LINE, "line_by_line", "input.txt", "output-short.txt",
                    "answer.txt", "wrong answer line 2 expected: 2 4 6, found:  \r\n", 1},
        ExampleCase{"LineTooMany", LINE_BY_LINE, "line_by_line", "input.txt", "output-long.txt",
                    "answer.txt", "wrong answer more lines than the answer \r\n", 1},
        ExampleCase{"LettersKeepTheirCase", LINE_BY_LINE, "line_by_line", "input.txt",
                    "output-lower.txt", "answer-words.txt",
                    "wrong answer line 1 expected: Hello world, found: hello world \r\n", 1}),
    [](const testing::TestParamInfo<ExampleCase>& info) { return std::string(info.param.name); });

// Several rows reuse one output against different answers. output-reversed.txt is accepted with
// answer.txt, but with answer-none.txt it ends in FAIL, since a right pair in the output proves
// the jury's "none" wrong. A bad sum is likewise a wrong answer in the output (10, not 11) and a
// FAIL in the answer (8, not 11).
INSTANTIATE_TEST_SUITE_P(
    PairSum, Examples,
    testing::Values(
        ExampleCase{"AnyRightPair", PAIR_SUM, "pair_sum", "input.txt", "output-reversed.txt",
                    "answer.txt", "ok pair found \r\n", 0},
        ExampleCase{"NoPairAgreed", PAIR_SUM, "pair_sum", "input-none.txt", "output-none.txt",
                    "answer-none.txt", "ok no pair \r\n", 0},
        ExampleCase{"PairMissed", PAIR_SUM, "pair_sum", "input.txt", "output-none.txt",
                    "answer.txt", "wrong answer a pair exists \r\n", 1},
        ExampleCase{"WrongSum", PAIR_SUM, "pair_sum", "input.txt", "output-wrong-sum.txt",
                    "answer.txt", "wrong answer the sum is 10, not 11 \r\n", 1},
        ExampleCase{"SamePositionTwice", PAIR_SUM, "pair_sum", "input.txt", "output-twice.txt",
                    "answer.txt", "wrong answer position 2 twice \r\n", 1},
        ExampleCase{"PositionOutside", PAIR_SUM, "pair_sum", "input.txt", "output-outside.txt",
                    "answer.txt", "wrong answer no position 6 \r\n", 1},
        ExampleCase{"NotAnInteger", PAIR_SUM, "pair_sum", "input.txt", "output-word.txt",
                    "answer.txt", "wrong output format expected an integer, found five \r\n", 2},
        ExampleCase{"JuryMissedAPair", PAIR_SUM, "pair_sum", "input.txt", "output-reversed.txt",
                    "answer-none.txt",
                    "FAIL the output holds a pair where the answer has none \r\n", 3},
        ExampleCase{"JuryPairWrong", PAIR_SUM, "pair_sum", "input.txt", "output-reversed.txt",
                    "answer-wrong.txt", "FAIL the sum is 8, not 11 (ans.txt) \r\n", 3},
        ExampleCase{"InputNotAnInteger", PAIR_SUM, "pair_sum", "input-bad.txt",
                    "output-reversed.txt", "answer.txt",
                    "FAIL expected an integer, found 3.5 (in.txt) \r\n", 3},
        ExampleCase{"InputCutShort", PAIR_SUM, "pair_sum", "input-short.txt", "output-reversed.txt",
                    "answer.txt", "FAIL Unexpected end-of-file (in.txt) \r\n", 3}),
    [](const testing::TestParamInfo<ExampleCase>& info) { return std::string(info.param.name); });

// In BeyondBoth the printed error is the absolute one: 2.0000021 - 2 = 2.1e-06, while relative to
// the expected 2 it would be 1.05e-06. TooFew names the token that should have come next, the
// third, and "nan" in the answer is refused as a number, which makes it the jury's fault.
INSTANTIATE_TEST_SUITE_P(
    RealTolerance, Examples,
    testing::Values(
        ExampleCase{"WithinTheErrors", REAL_TOLERANCE, "real_tolerance", "input.txt", "output.txt",
                    "answer.txt", "ok 4 numbers \r\n", 0},
        ExampleCase{"BeyondBoth", REAL_TOLERANCE, "real_tolerance", "input.txt", "output-far.txt",
                    "answer.txt",
                    "wrong answer x[2]: expected 2, found 2.0000021, error 2.1e-06 (line 1) \r\n",
                    1},
        ExampleCase{"NotANumber", REAL_TOLERANCE, "real_tolerance", "input.txt", "output-word.txt",
                    "answer.txt",
                    "wrong output format x[2]: expected a real number, found \"two\" (line 1, "
                    "token 2) \r\n",
                    2},
        ExampleCase{"TooFew", REAL_TOLERANCE, "real_tolerance", "input.txt", "output-short.txt",
                    "answer.txt",
                    "wrong output format Unexpected end-of-file: expected a real number for "
                    "x[3] (line 1, token 3) \r\n",
                    2},
        ExampleCase{"TooMany", REAL_TOLERANCE, "real_tolerance", "input.txt", "output-long.txt",
                    "answer.txt", "wrong output format Extra information in output file \r\n", 2},
        ExampleCase{"JuryNotANumber", REAL_TOLERANCE, "real_tolerance", "input.txt", "output.txt",
                    "answer-nan.txt",
                    "FAIL x[1]: expected a real number, found \"nan\" (line 1, token 1) "
                    "(ans.txt) \r\n",
                    3}),
    [](const testing::TestParamInfo<ExampleCase>& info) { return std::string(info.param.name); });

// The checker measures the path itself instead of only comparing lengths with the answer: length 6
// against the jury's 4 is a wrong answer, but length 4 against a jury's 5 is a FAIL, as the jury
// missed a better path. A vertex outside [1, 4] is a wrong answer (1), whereas an output that
// stops early is a format error (2).
INSTANTIATE_TEST_SUITE_P(
    ShortestPath, Examples,
    testing::Values(
        ExampleCase{"AShortestPath", SHORTEST_PATH, "shortest_path", "input.txt", "output.txt",
                    "answer.txt", "ok length 4 \r\n", 0},
        ExampleCase{"Longer", SHORTEST_PATH, "shortest_path", "input.txt", "output-longer.txt",
                    "answer.txt", "wrong answer the path is 6 long; the shortest is 4 \r\n", 1},
        ExampleCase{"NoRoad", SHORTEST_PATH, "shortest_path", "input.txt", "output-no-road.txt",
                    "answer.txt", "wrong answer no road from 2 to 3 (vertex 3) \r\n", 1},
        ExampleCase{"EndsElsewhere", SHORTEST_PATH, "shortest_path", "input.txt",
                    "output-wrong-end.txt", "answer.txt",
                    "wrong answer the path ends at 3, not at 4 \r\n", 1},
        ExampleCase{"NoSuchVertex", SHORTEST_PATH, "shortest_path", "input.txt",
                    "output-outside.txt", "answer.txt",
                    "wrong answer the last vertex = 5 is outside [1, 4] (line 2, token 3) \r\n", 1},
        ExampleCase{"CutShort", SHORTEST_PATH, "shortest_path", "input.txt", "output-truncated.txt",
                    "answer.txt",
                    "wrong output format Unexpected end-of-file: expected an integer for the "
                    "last vertex (line 3, token 4) \r\n",
                    2},
        ExampleCase{"ShorterThanTheJurys", SHORTEST_PATH, "shortest_path", "input.txt",
                    "output.txt", "answer-longer.txt",
                    "FAIL the path is 4 long, shorter than the jury's 5 \r\n", 3},
        ExampleCase{"NoAnswerFile", SHORTEST_PATH, "shortest_path", "input.txt", "output.txt",
                    nullptr, "FAIL File not found ans.txt (ans.txt) \r\n", 3}),
    [](const testing::TestParamInfo<ExampleCase>& info) { return std::string(info.param.name); });

#ifndef _WIN32
// The checkers built for the other testing systems, on the same fixtures.
TEST(Examples, RunUnderTheIcpcConvention)
{
    struct {
        const char* program;
        const char* folder;
        const char* output;
        // Under this convention 42 accepts and 43 rejects, in place of the 0 and 1 that the tables
        // above expect for the same outputs.
        int exitCode;
        // Expected content of judgemessage.txt. It has the wording of the tables above but ends in
        // a plain "\n", without the blank and "\r".
        std::string message;
    } cases[] = {
        {REAL_TOLERANCE_ICPC, "real_tolerance", "output.txt", 42, "ok 4 numbers\n"},
        {REAL_TOLERANCE_ICPC, "real_tolerance", "output-far.txt", 43,
         "wrong answer x[2]: expected 2, found 2.0000021, error 2.1e-06 (line 1)\n"},
        {SHORTEST_PATH_ICPC, "shortest_path", "output.txt", 42, "ok length 4\n"},
        {SHORTEST_PATH_ICPC, "shortest_path", "output-longer.txt", 43,
         "wrong answer the path is 6 long; the shortest is 4\n"},
    };
    for (const auto& c : cases) {
        // Made inside the loop, so each case writes its files and feedback to a scratch object of
        // its own.
        harness::Scratch scratch;
        scratch.Write("in.txt", Fixture(c.folder, "input.txt"));
        scratch.Write("ans.txt", Fixture(c.folder, "answer.txt"));
        // The folder has to be there before the program starts, because its name is the third
        // argument and the message is read from it afterwards.
        mkdir(scratch.Path("feedback").c_str(), 0700);
        // The contestant's output is not an argument here but arrives on standard input, from the
        // file whose path Write returns. The other names are relative to the scratch folder.
        harness::Run run = harness::RunProgram(
            c.program, {"in.txt", "ans.txt", "feedback"}, scratch.Dir(),
            {harness::Stdin::FromPath, scratch.Write("out.txt", Fixture(c.folder, c.output))});
        EXPECT_EQ(run.exitCode, c.exitCode) << c.folder << " " << c.output;
        // Read gives an optional, so a message file that was never written shows up as a mismatch
        // and not as an empty message.
        EXPECT_EQ(scratch.Read("feedback/judgemessage.txt"), c.message) << c.output;
    }
}

// In contrast to the ICPC builds, the contestant's output is the third argument, the score goes to
// standard output and the messages go to standard error.
TEST(Examples, RunUnderTheCmsConvention)
{
    struct {
        const char* program;
        const char* folder;
        const char* output;
        std::string out, err;
    } cases[] = {
        {REAL_TOLERANCE_CMS, "real_tolerance", "output.txt", "1.0\n",
         "translate:success\nADMIN_MESSAGE: ok 4 numbers\n"},
        {SHORTEST_PATH_CMS, "shortest_path", "output-no-road.txt", "0.0\n",
         "translate:wrong\nADMIN_MESSAGE: wrong answer no road from 2 to 3 (vertex 3)\n"},
    };
    for (const auto& c : cases) {
        harness::Scratch scratch;
        scratch.Write("in.txt", Fixture(c.folder, "input.txt"));
        scratch.Write("ans.txt", Fixture(c.folder, "answer.txt"));
        scratch.Write("out.txt", Fixture(c.folder, c.output));
        harness::Run run = harness::RunProgram(c.program, {"in.txt", "ans.txt", "out.txt"},
                                               scratch.Dir(), harness::Stdin{});
        // Zero for the rejected path as well: the exit code only says that the checker did its
        // work, and the verdict is in the "0.0" and the "translate:wrong" line.
        EXPECT_EQ(run.exitCode, 0) << c.output;
        EXPECT_EQ(run.out, c.out) << c.output;
        EXPECT_EQ(run.err, c.err) << c.output;
    }
}

// The scoring checker on every outcome, as each system reads it: the score
// files and the team's message of the ICPC build, with and without the
// multiplier, and the lines of the CMS build.
TEST(Examples, ScoreUnderTheIcpcConvention)
{
    // The output's choice is worth 90 and answer-low.txt claims only 70 as the best, so the jury
    // is at fault and no verdict on the output is given.
    const std::string judgeError = "FAIL the choice is worth 90, more than the jury's 70\n";
    // For 80 of 90, score.txt holds the percentage 88.88888888888889, while score_multiplier.txt
    // holds the fraction 0.8888888888888888; the flag decides which of the two is written. The
    // team's message cuts the percentage down to 88 instead of rounding it to 89. A choice worth 0
    // is still accepted with 42, whereas a rejected output gets 43 and no score file, even with
    // the flag.
    const struct {
        const char* output;
        const char* answer;
        std::vector<std::string> flags;
        int exitCode;
        // File name to content for everything expected in the feedback folder, so a file left out
        // of a row is a claim that it must not exist.
        std::map<std::string, std::string> feedback;
    } cases[] = {
        {"output.txt",
         "answer.txt",
         {},
         42,
         {{"judgemessage.txt", "ok value 90 of 90\n"},
          {"score.txt", "100.0\n"},
          {"teammessage.txt", "Your choice reaches 100% of the best value\n"}}},
        {"output-partial.txt",
         "answer.txt",
         {},
         42,
         {{"judgemessage.txt", "ok value 80 of 90\n"},
          {"score.txt", "88.88888888888889\n"},
          {"teammessage.txt", "Your choice reaches 88% of the best value\n"}}},
        {"output-partial.txt",
         "answer.txt",
         {"score_multiplier"},
         42,
         {{"judgemessage.txt", "ok value 80 of 90\n"},
          {"score_multiplier.txt", "0.8888888888888888\n"},
          {"teammessage.txt", "Your choice reaches 88% of the best value\n"}}},
        {"output-nothing.txt",
         "answer.txt",
         {"score_multiplier"},
         42,
         {{"judgemessage.txt", "ok value 0 of 90\n"},
          {"score_multiplier.txt", "0.0\n"},
          {"teammessage.txt", "Your choice reaches 0% of the best value\n"}}},
        {"output-twice.txt",
         "answer.txt",
         {},
         43,
         {{"judgemessage.txt", "wrong answer item 2 chosen twice\n"}}},
        {"output-heavy.txt",
         "answer.txt",
         {"score_multiplier"},
         43,
         {{"judgemessage.txt", "wrong answer the items weigh 12, more than 10\n"}}},
        {"output.txt", "answer-low.txt", {}, 1, {{"judgeerror.txt", judgeError}}},
        {"output.txt",
         "answer.txt",
         {"score_multiplier", "points"},
         1,
         {{"judgeerror.txt", "FAIL Unexpected extra arguments: score_multiplier points\n"}}},
    };
    for (const auto& c : cases) {
        harness::Scratch scratch;
        scratch.Write("in.txt", Fixture("knapsack", "input.txt"));
        scratch.Write("ans.txt", Fixture("knapsack", c.answer));
        mkdir(scratch.Path("feedback").c_str(), 0700);
        std::vector<std::string> args{"in.txt", "ans.txt", "feedback"};
        // Flags come after the three fixed arguments; with an empty list the program gets just
        // those three.
        args.insert(args.end(), c.flags.begin(), c.flags.end());
        harness::Run run = harness::RunProgram(
            KNAPSACK_ICPC, args, scratch.Dir(),
            {harness::Stdin::FromPath, scratch.Write("out.txt", Fixture("knapsack", c.output))});
        EXPECT_EQ(run.exitCode, c.exitCode) << c.output;
        std::map<std::string, std::string> feedback;
        // Gathers what is really in the folder instead of opening the expected names, so that a
        // stray file, such as a score beside a wrong answer, fails the case. The iterator's order
        // is unspecified, but the map sorts by name and makes the comparison independent of it.
        for (const auto& entry :
             std::filesystem::directory_iterator(harness::Utf8Path(scratch.Path("feedback")))) {
            std::string name = harness::Utf8Name(entry.path().filename());
            // A file that cannot be read is entered with empty content, so its name still takes
            // part in the comparison.
            feedback[name] = scratch.Read("feedback/" + name).value_or("");
        }
        EXPECT_EQ(feedback, c.feedback) << c.output;
    }
}

// Accepted outputs print a fraction from 0.0 to 1.0, and the message for the contestant takes the
// place of the "translate:" line. A worthless choice and a rejected one both print "0.0"; only
// standard error tells them apart.
TEST(Examples, ScoreUnderTheCmsConvention)
{
    const struct {
        const char* output;
        const char* answer;
        // Not always 0: when the jury's answer is beaten, the checker ends with 1 and prints no
        // score, so standard output must stay empty.
        int exitCode;
        std::string out, err;
    } cases[] = {
        {"output.txt", "answer.txt", 0, "1.0\n",
         "Your choice reaches 100% of the best value\nADMIN_MESSAGE: ok value 90 of 90\n"},
        {"output-partial.txt", "answer.txt", 0, "0.8888888888888888\n",
         "Your choice reaches 88% of the best value\nADMIN_MESSAGE: ok value 80 of 90\n"},
        {"output-nothing.txt", "answer.txt", 0, "0.0\n",
         "Your choice reaches 0% of the best value\nADMIN_MESSAGE: ok value 0 of 90\n"},
        {"output-outside.txt", "answer.txt", 0, "0.0\n",
         "translate:wrong\nADMIN_MESSAGE: wrong answer item = 5 is outside [1, 4] (line 2, "
         "token 2)\n"},
        {"output.txt", "answer-low.txt", 1, "",
         "FAIL the choice is worth 90, more than the jury's 70\n"},
    };
    for (const auto& c : cases) {
        harness::Scratch scratch;
        scratch.Write("in.txt", Fixture("knapsack", "input.txt"));
        scratch.Write("ans.txt", Fixture("knapsack", c.answer));
        scratch.Write("out.txt", Fixture("knapsack", c.output));
        harness::Run run = harness::RunProgram(KNAPSACK_CMS, {"in.txt", "ans.txt", "out.txt"},
                                               scratch.Dir(), harness::Stdin{});
        EXPECT_EQ(run.exitCode, c.exitCode) << c.output;
        EXPECT_EQ(run.out, c.out) << c.output;
        EXPECT_EQ(run.err, c.err) << c.output;
    }
}

// Neither checker has settings: an argument beyond the fixed ones is the
// jury's mistake, told before the missing output is looked at.
TEST(Examples, RefuseSettingsBeforeTheFiles)
{
    // float_tolerance is a setting that the default validator knows, which makes it a likely one
    // to be given to these checkers by mistake.
    for (const char* program : {REAL_TOLERANCE_CMS, SHORTEST_PATH_CMS, KNAPSACK_CMS}) {
        harness::Scratch scratch;
        // The input is empty and out.txt is never written, so a checker that read its files first
        // would be likely to complain about one of them instead of the argument.
        scratch.Write("in.txt", "");
        scratch.Write("ans.txt", "1\n");
        harness::Run run =
            harness::RunProgram(program, {"in.txt", "ans.txt", "out.txt", "float_tolerance"},
                                scratch.Dir(), harness::Stdin{});
        EXPECT_EQ(run.exitCode, 1) << program;
        // No score may be printed, since even "0.0" would read as a verdict on the contestant.
        EXPECT_EQ(run.out, "") << program;
        EXPECT_EQ(run.err, "FAIL Unexpected extra argument: float_tolerance\n") << program;
    }
}
#endif

// The interactors on every system, with no contestant: standard input is
// empty, and what they would tell the contestant is on standard output.
// relay speaks first, and its message goes out before it waits.
TEST(Interactors, WithoutAContestant)
{
    struct Case {
        const char* program;
        const char* input;
        // What must appear on standard output before the interactor gives up: nothing for a
        // guesser that waits for the first guess, "42\n" for the one that opens the talk.
        std::string toContestant;
        std::string judgeMessage;
    };
    // With standard input at its end at once, the first program has counted 0 guesses and the
    // second reads an empty line where it wants letters. Both put the blame on the contestant,
    // hence the "wrong answer" texts.
    const Case cases[] = {
        {GUESS_ICPC, "fixed 500\n", "",
         "wrong answer the output ended after 0 guesses, before the number was found\n"},
        {RELAY_ICPC, "encode 42\n", "42\n",
         "wrong answer expected 1 to 13 letters a to z on a line, found \"\"\n"},
    };
    for (const Case& c : cases) {
        harness::Scratch scratch;
        scratch.Write("in.txt", c.input);
        scratch.Write("ans.txt", "42\n");
        // The standard library's call in place of mkdir, because this test is also built on
        // Windows, where <sys/stat.h> is not included above.
        std::filesystem::create_directory(harness::Utf8Path(scratch.Path("feedback")));
        harness::Run run =
            harness::RunProgram(c.program, {"in.txt", "ans.txt", "feedback"}, scratch.Dir());
        // A contestant that says nothing is rejected with 43, not reported as a failure of the
        // judge.
        EXPECT_EQ(run.exitCode, 43) << c.program;
        EXPECT_EQ(run.out, c.toContestant);
        EXPECT_EQ(scratch.Read("feedback/judgemessage.txt"), c.judgeMessage);
    }
}

}  // namespace
