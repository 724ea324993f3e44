// The example verifiers end to end, each on the fixture files in its folder.
#include "harness.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <ostream>
#include <string>

using harness::ResultForm;

namespace {

struct ExampleCase {
    const char* name;
    const char* program;
    const char* folder;  // under examples/
    const char* input;
    const char* output;
    const char* answer;
    std::string out;
    int exitCode;
};

std::ostream& operator<<(std::ostream& os, const ExampleCase& c)
{
    return os << c.name;
}

std::string Fixture(const std::string& folder, const std::string& name)
{
    std::string path = std::string(EXAMPLES_DIR) + "/" + folder + "/" + name;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        ADD_FAILURE() << "no fixture " << path;
    return std::string(std::istreambuf_iterator<char>(file), {});
}

class Examples : public testing::TestWithParam<ExampleCase> {};

// The files are given to the verifier as in.txt, out.txt and ans.txt, the
// names that its messages show.
TEST_P(Examples, GiveTheVerdict)
{
    const ExampleCase& c = GetParam();
    harness::Verdict verdict = harness::RunVerifier(
        c.program,
        {Fixture(c.folder, c.input), Fixture(c.folder, c.output), Fixture(c.folder, c.answer)},
        ResultForm::None);
    EXPECT_EQ(verdict.out, c.out);
    EXPECT_EQ(verdict.result, std::nullopt);
    EXPECT_EQ(verdict.exitCode, c.exitCode);
}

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

// The interactors on every system, with no contestant: standard input is
// empty, and what they would tell the contestant is on standard output.
// relay speaks first, and its message goes out before it waits.
TEST(Interactors, WithoutAContestant)
{
    struct Case {
        const char* program;
        const char* input;
        std::string toContestant;
        std::string judgeMessage;
    };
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
        std::filesystem::create_directory(harness::Utf8Path(scratch.Path("feedback")));
        harness::Run run =
            harness::RunProgram(c.program, {"in.txt", "ans.txt", "feedback"}, scratch.Dir());
        EXPECT_EQ(run.exitCode, 43) << c.program;
        EXPECT_EQ(run.out, c.toContestant);
        EXPECT_EQ(scratch.Read("feedback/judgemessage.txt"), c.judgeMessage);
    }
}

}  // namespace
