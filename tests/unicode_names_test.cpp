// Files whose names lie outside any one code page: Cyrillic, CJK and an emoji
// beyond the 16-bit range, in the names of all three files and the result
// file. Every system opens them and writes their names as the same UTF-8
// bytes; on Windows the names reach the verifier as its wide command line.
#include "harness.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

using harness::ResultForm;

namespace {

const std::string inputName = "вход-入力-\xF0\x9F\x93\xA5.txt";    // U+1F4E5
const std::string outputName = "выход-出力-\xF0\x9F\x93\xA4.txt";  // U+1F4E4
const std::string answerName = "ответ-答案-\xF0\x9F\x94\x91.txt";  // U+1F511
const std::string resultName = "итог-結果-\xF0\x9F\x93\x9D.txt";   // U+1F4DD

struct NamesCase {
    const char* name;
    const char* program;
    std::string input;
    std::optional<std::string> output;  // left out: the output file does not exist
    std::string answer;
    ResultForm form;
    std::string out;
    std::optional<std::string> result;  // left out: no result file was written
    int exitCode;
};

std::ostream& operator<<(std::ostream& os, const NamesCase& c)
{
    return os << c.name;
}

std::string CaseName(const testing::TestParamInfo<NamesCase>& info)
{
    return info.param.name;
}

class UnicodeNames : public testing::TestWithParam<NamesCase> {};

TEST_P(UnicodeNames, OpenAndAppearAsUtf8)
{
    const NamesCase& c = GetParam();
    harness::Scratch scratch;
    scratch.Write(inputName, c.input);
    if (c.output)
        scratch.Write(outputName, *c.output);
    scratch.Write(answerName, c.answer);
    std::vector<std::string> args{inputName, outputName, answerName};
    if (c.form != ResultForm::None)
        args.push_back(resultName);
    if (c.form == ResultForm::Xml)
        args.push_back("-appes");

    harness::Run run = harness::RunProgram(c.program, args, scratch.Dir());
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(scratch.Read(resultName), c.result);
    EXPECT_EQ(run.exitCode, c.exitCode);
}

const std::string plainAccepted = harness::PlainResult(0, "3");

INSTANTIATE_TEST_SUITE_P(
    Table, UnicodeNames,
    testing::Values(
        NamesCase{"Accepted", COMPARE, "", "1 2 3", "1 2 3", ResultForm::None, "ok 3 \r\n",
                  std::nullopt, 0},
        NamesCase{"WrongAnswer", COMPARE, "", "1 2 4", "1 2 3", ResultForm::None,
                  "wrong answer at 3 expected: 3, found: 4 \r\n", std::nullopt, 1},
        NamesCase{"MissingOutput", COMPARE, "", std::nullopt, "1", ResultForm::None,
                  "wrong output format File not found " + outputName + " \r\n", std::nullopt, 2},
        NamesCase{"AcceptedInTheResultFile", COMPARE, "", "1 2 3", "1 2 3", ResultForm::Plain,
                  "\r\n", plainAccepted, 0},
        NamesCase{"WrongAnswerInTheResultFile", COMPARE, "", "1 2 4", "1 2 3", ResultForm::Plain,
                  "\r\n", harness::PlainResult(1, "at 3 expected: 3, found: 4"), 0},
        NamesCase{"MissingOutputInTheResultFile", COMPARE, "", std::nullopt, "1", ResultForm::Plain,
                  "\r\n", harness::PlainResult(2, "File not found " + outputName), 0},
        // Every byte of a name beyond ASCII is one "?" in XML.
        NamesCase{"MissingOutputInXml", COMPARE, "", std::nullopt, "1", ResultForm::Xml, "\r\n",
                  harness::XmlResult(2, "File not found " + outputName), 0},
        // A mismatch in a token longer than the stream's buffer, whose start
        // compare must have kept or must find in the answer again.
        NamesCase{"LongTokenMismatch", COMPARE, "", std::string(100000, 'a') + "c",
                  std::string(100000, 'a') + "b", ResultForm::None,
                  "wrong answer at 1 expected: " + std::string(100000, 'A') +
                      "B, found: " + std::string(100000, 'A') + "C \r\n",
                  std::nullopt, 1},
        // The probe reads its script from the input file, and here the
        // answer's first token: both were opened by their names.
        NamesCase{"InputAndAnswerRead", PROBE, "token blanks blanks ans verdict 1", "", "42",
                  ResultForm::None, "wrong answer [42] \r\n", std::nullopt, 1},
        // A jury's failure names the answer file, in parentheses.
        NamesCase{"AnswerNamedInAFail", PROBE, "token blanks blanks ans", "", " ", ResultForm::None,
                  "FAIL Unexpected end-of-file (" + answerName + ") \r\n", std::nullopt, 3}),
    CaseName);

#ifdef _WIN32
// Names that need quoting on a command line: blanks, quotes and backslashes,
// where a quote can only be in a name that does not exist on Windows. Beside
// characters that no ANSI code page holds, the names reach the library only
// through the wide command line, split as the C runtime splits argv. Other
// systems pass argv as it is, with no command line to split.
TEST(UnicodeNames, AreSplitFromTheCommandLineAsArgvIs)
{
    harness::Scratch scratch;
    const std::string input = "keep вход \"ввод\" a\\b\\";
    const std::string output = "вы ход \xF0\x9F\x93\xA4.txt";
    const std::string answer = "ответ\\\" \\\\\"x\"";
    scratch.Write(output, "");
    harness::Run run =
        harness::RunProgram(OWN_ARGV_VERIFIER, {input, output, answer}, scratch.Dir());
    EXPECT_EQ(run.out, "ok " + input + "|" + output + "|" + answer + " \r\n");
    EXPECT_EQ(run.exitCode, 0);
}
#endif

}  // namespace
