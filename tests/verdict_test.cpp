// Verdicts on all three channels: console bytes, result file, exit code.
#include "probe_case.h"

#include <gtest/gtest.h>

using harness::ResultForm;
using namespace std::string_literals;

namespace {

// Shared by the table and by the ResultFile test, so both expect the same bytes for this verdict.
const std::string plainWrongAnswer = harness::PlainResult(1, "file too short");

const std::string plainExtraOutput = harness::PlainResult(2, "Extra information in output file");

// A tab, a byte above 127 and the characters that XML reserves. The table sends them through both
// forms of result file: the plain one must keep them, the XML one must escape them. The hex escape
// ends at the ampersand because that is no hex digit.
const std::string oddBytes = "a\tb\xC8&<>\"";

// Each case gives its name, the probe's script, the output file, the answer file, the form of the
// result file, the console bytes, the expected result file if there is one, and the exit code.
class Verdicts : public testing::TestWithParam<ProbeCase> {};

// With a result file the console gets a bare line end, and the exit code falls to 0 for every
// verdict but a failure, which keeps 3. Blanks left unread in the output do not matter, while a
// "z" after them turns acceptance into code 2. Code 4 given directly also comes out as 2, and the
// unknown codes 7 and 255 come out as failure 3.
TEST_P(Verdicts, ReachEveryChannel)
{
    ExpectProbe(GetParam());
}

// The comment of each case is the answer file, logged by "rest ans".
INSTANTIATE_TEST_SUITE_P(
    Table, Verdicts,
    testing::Values(
        ProbeCase{"WrongAnswerOnConsole", "rest ans verdict 1", "", "file too short",
                  ResultForm::None, "wrong answer file too short \r\n", std::nullopt, 1},
        ProbeCase{"WrongAnswerPlain", "rest ans verdict 1", "", "file too short", ResultForm::Plain,
                  "\r\n", plainWrongAnswer, 0},
        ProbeCase{"WrongAnswerXml", "rest ans verdict 1", "", "file too short", ResultForm::Xml,
                  "\r\n", harness::XmlResult(1, "file too short"), 0},
        ProbeCase{"PresentationErrorOnConsole", "rest ans verdict 2", "", "x", ResultForm::None,
                  "wrong output format x \r\n", std::nullopt, 2},
        ProbeCase{"FailOnConsole", "rest ans verdict 3", "", "bad", ResultForm::None,
                  "FAIL bad \r\n", std::nullopt, 3},
        ProbeCase{"FailPlainKeepsExitCode", "rest ans verdict 3", "", "bad", ResultForm::Plain,
                  "\r\n", harness::PlainResult(3, "bad"), 3},
        ProbeCase{"FailXmlKeepsExitCode", "rest ans verdict 3", "", "bad", ResultForm::Xml, "\r\n",
                  harness::XmlResult(3, "bad"), 3},
        ProbeCase{"AcceptedWithBlanksLeft", "rest ans", "\r\n \t\n", "12", ResultForm::None,
                  "ok 12 \r\n", std::nullopt, 0},
        ProbeCase{"AcceptedEmptyComment", "", "", "", ResultForm::None, "ok  \r\n", std::nullopt,
                  0},
        ProbeCase{"AcceptedPlain", "rest ans", "", "7", ResultForm::Plain, "\r\n",
                  harness::PlainResult(0, "7"), 0},
        ProbeCase{"ExtraOutputOnConsole", "rest ans", " \n z", "12", ResultForm::None,
                  "wrong output format Extra information in output file \r\n", std::nullopt, 2},
        ProbeCase{"ExtraOutputPlain", "rest ans", " \n z", "12", ResultForm::Plain, "\r\n",
                  plainExtraOutput, 0},
        ProbeCase{"ExtraOutputXml", "rest ans", " \n z", "12", ResultForm::Xml, "\r\n",
                  harness::XmlResult(2, "Extra information in output file"), 0},
        ProbeCase{"ExtraOutputReportedDirectly", "rest ans verdict 4", "", "12", ResultForm::None,
                  "wrong output format Extra information in output file \r\n", std::nullopt, 2},
        ProbeCase{"XmlEscapesComment", "rest ans", "", oddBytes, ResultForm::Xml, "\r\n",
                  harness::XmlResult(0, oddBytes), 0},
        ProbeCase{"PlainKeepsCommentBytes", "rest ans", "", oddBytes, ResultForm::Plain, "\r\n",
                  harness::PlainResult(0, oddBytes), 0},
        ProbeCase{"ConsoleKeepsCommentBytes", "rest ans", "", "x\0y\x1B"s, ResultForm::None,
                  "ok x\0y\x1B \r\n"s, std::nullopt, 0},
        // The verifier's own output, through the C library, comes first and
        // as it was written: no line end is translated.
        ProbeCase{"OwnOutputComesFirstUnchanged", "rest ans print verdict 1", "", "a\nb\r\n",
                  ResultForm::None, "a\nb\r\nwrong answer  \r\n", std::nullopt, 1},
        ProbeCase{"ColoredTextFollowsOwnOutput", "rest out print rest ans colored 10", "first ",
                  "second ", ResultForm::None, "first second ok  \r\n", std::nullopt, 0},
        ProbeCase{"InvalidCodeOnConsole", "verdict 7", "", "", ResultForm::None,
                  "FAIL What is the code ???  \r\n", std::nullopt, 3},
        ProbeCase{"InvalidCodePlain", "verdict 255", "", "", ResultForm::Plain, "\r\n",
                  harness::PlainResult(3, "What is the code ??? "), 3}),
    CaseName);

// An empty file, or an earlier record of ours in either form, is replaced.
TEST(ResultFile, ReplacesAnOlderResult)
{
    // The record of 1000 bytes of comment is longer than the new result, so a verifier that wrote
    // over it without cutting the file would leave a tail behind.
    for (const std::string& earlier : {std::string(), harness::PlainResult(3, "x"),
                                       harness::XmlResult(1, std::string(1000, 'x'))}) {
        harness::Scratch scratch;
        // The older result must be in place before the run, since the test is about what the
        // verifier does on finding it.
        scratch.Write("res.txt", earlier);
        // The input file is the probe's script: it logs the rest of the answer file as the comment
        // and then gives verdict 1.
        scratch.Write("in.txt", "rest ans verdict 1");
        scratch.Write("out.txt", "");
        scratch.Write("ans.txt", "file too short");
        // The fourth argument names the result file; with nothing after it the plain form is
        // written.
        harness::Run run =
            harness::RunProgram(PROBE, {"in.txt", "out.txt", "ans.txt", "res.txt"}, scratch.Dir());
        // The answer is wrong, yet the exit code is 0, because the verdict is in the result file.
        EXPECT_EQ(run.exitCode, 0) << earlier;
        // Comparing the whole file shows both that the new record is there and that nothing of the
        // earlier one is left.
        EXPECT_EQ(scratch.Read("res.txt"), plainWrongAnswer) << earlier;
    }
}

}  // namespace
