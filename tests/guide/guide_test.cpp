// What the guide says its code does, run.
#include "harness.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>

using harness::ResultForm;
using namespace std::string_literals;

namespace {

// Runs the guide's programs on small files and compares what they print, the result file they
// leave and their exit code with what the guide promises. A GuideCase holds the files and the
// three expectations, and Expect does the run and the comparison for both suites. SmallestVerifier
// runs one complete verifier, while Fragments runs a program that holds many pieces of code and
// picks one by the first token of the input file. Supporting another piece therefore takes a
// branch in that program as well as a case here.
struct GuideCase {
    const char* name;
    // The order is input, output, answer. An empty string makes an empty file, while std::nullopt
    // leaves the file out, as MissingOutput does to get "File not found out.txt".
    harness::Files files;
    ResultForm form;
    std::string out;
    // Stays std::nullopt with ResultForm::None, where the verdict goes to standard output. With a
    // result file the verdict goes there instead, and out is a bare "\r\n".
    std::optional<std::string> result;
    int exitCode;
};

// GoogleTest prints a parameter through this operator. Without it a failure would show the raw
// bytes of the struct.
std::ostream& operator<<(std::ostream& os, const GuideCase& c)
{
    return os << c.name;
}

// GoogleTest builds the test's name from this, so within a suite the names must be unique and made
// of letters, digits and underscores only.
std::string CaseName(const testing::TestParamInfo<GuideCase>& info)
{
    return info.param.name;
}

// The checks are EXPECT, not ASSERT, so one run shows every part of the verdict that differs, not
// just the first.
void Expect(const char* program, const GuideCase& c)
{
    harness::Verdict verdict = harness::RunVerifier(program, c.files, c.form);
    EXPECT_EQ(verdict.out, c.out);
    EXPECT_EQ(verdict.result, c.result);
    EXPECT_EQ(verdict.exitCode, c.exitCode);
}

// The two suites need classes of their own because TEST_P ties its body, and so the program it
// runs, to the class.
class SmallestVerifier : public testing::TestWithParam<GuideCase> {};

TEST_P(SmallestVerifier, RunsAsTheGuideShows)
{
    Expect(MY_VERIFIER, GetParam());
}

// Without a result file the exit code tells the verdict: 0 for ok, 1 for a wrong answer, 2 for a
// wrong format and 3 for a failure. An empty output is the contestant's fault and gives 2, an
// empty answer is not and gives 3. With a result file a wrong answer exits with 0, since the file
// holds the verdict, but a failure still exits with 3.
INSTANTIATE_TEST_SUITE_P(
    Guide, SmallestVerifier,
    testing::Values(
        GuideCase{"SameToken", {"", "42", "42"}, ResultForm::None, "ok 42 \r\n", std::nullopt, 0},
        GuideCase{"OtherToken",
                  {"", "41", "42"},
                  ResultForm::None,
                  "wrong answer expected 42, found 41 \r\n",
                  std::nullopt,
                  1},
        GuideCase{"EmptyOutput",
                  {"", "", "42"},
                  ResultForm::None,
                  "wrong output format Unexpected end-of-file \r\n",
                  std::nullopt,
                  2},
        GuideCase{"SecondToken",
                  {"", "42 43", "42"},
                  ResultForm::None,
                  "wrong output format Extra information in output file \r\n",
                  std::nullopt,
                  2},
        GuideCase{"MissingOutput",
                  {"", std::nullopt, "42"},
                  ResultForm::None,
                  "wrong output format File not found out.txt \r\n",
                  std::nullopt,
                  2},
        GuideCase{"EmptyAnswer",
                  {"", "42", ""},
                  ResultForm::None,
                  "FAIL Unexpected end-of-file (ans.txt) \r\n",
                  std::nullopt,
                  3},
        GuideCase{"PlainResultFile",
                  {"", "41", "42"},
                  ResultForm::Plain,
                  "\r\n",
                  harness::PlainResult(1, "expected 42, found 41"),
                  0},
        GuideCase{"XmlResultFile",
                  {"", "41", "42"},
                  ResultForm::Xml,
                  "\r\n",
                  harness::XmlResult(1, "expected 42, found 41"),
                  0},
        GuideCase{"FailKeepsItsExitCode",
                  {"", "42", ""},
                  ResultForm::Plain,
                  "\r\n",
                  harness::PlainResult(3, "Unexpected end-of-file (ans.txt)"),
                  3}),
    CaseName);

// An output of many buffers, with a byte 26 before its last line feeds.
std::string ManyLines()
{
    std::string text;
    for (int line = 0; line < 100000; ++line)
        text += "x\n";
    // The text before byte 26 is 200000 bytes with 100000 line feeds. The two after it lie past
    // the end of the file, so LineFeedsInBulk expects 100000 and not 100002.
    return text + "\x1A\n\n";
}

class Fragments : public testing::TestWithParam<GuideCase> {};

TEST_P(Fragments, DoWhatTheGuideSays)
{
    // The input may carry an argument after the piece's name: "length 2" runs the length piece
    // with 2.
    Expect(GUIDE_FRAGMENTS, GetParam());
}

// Several cases come in pairs around a limit. Against an answer of 2, 2.0000021 is too far but
// 2.0000019 is close, though it is off by more than 1e-6, so the bound grows with the answer. A
// blank at the end of the title counts, a carriage return before the line feed does not. Of 25
// letters y the message keeps 20 and adds dots, while the length piece quotes its token whole,
// even at 200002 bytes. The s after "x y\0z" keeps the zero byte and the z, which a plain literal
// would lose when made into a string.
INSTANTIATE_TEST_SUITE_P(
    Guide, Fragments,
    testing::Values(
        GuideCase{"YesInEitherCase",
                  {"yes-no", "yEs", ""},
                  ResultForm::None,
                  "ok yes \r\n",
                  std::nullopt,
                  0},
        GuideCase{"NeitherWord",
                  {"yes-no", "maybe", ""},
                  ResultForm::None,
                  "wrong output format expected YES or NO, found maybe \r\n",
                  std::nullopt,
                  2},
        GuideCase{"LongTokenShortened",
                  {"yes-no", std::string(25, 'y'), ""},
                  ResultForm::None,
                  "wrong output format expected YES or NO, found " + std::string(20, 'y') +
                      "... \r\n",
                  std::nullopt,
                  2},
        GuideCase{"NeitherWordInTheAnswer",
                  {"answer-yes-no", "", "maybe"},
                  ResultForm::None,
                  "FAIL expected YES or NO, found maybe (ans.txt) \r\n",
                  std::nullopt,
                  3},
        GuideCase{"WordsOfALine",
                  {"words", " a\tb \r\n", ""},
                  ResultForm::None,
                  "ok [a][b][](10) \r\n",
                  std::nullopt,
                  0},
        GuideCase{"WordsToTheEnd",
                  {"words", "a", ""},
                  ResultForm::None,
                  "ok [a][](26) \r\n",
                  std::nullopt,
                  0},
        GuideCase{"Sum", {"sum", "2\n5 7", ""}, ResultForm::None, "ok 12 \r\n", std::nullopt, 0},
        GuideCase{"SumOutside",
                  {"sum", "2\n5 1001", ""},
                  ResultForm::None,
                  "wrong answer a[2] = 1001 is outside [1, 1000] (line 2, token 3) \r\n",
                  std::nullopt,
                  1},
        GuideCase{"SumCutShort",
                  {"sum", "2\n5", ""},
                  ResultForm::None,
                  "wrong output format Unexpected end-of-file: expected an integer for a[2] "
                  "(line 2, token 3) \r\n",
                  std::nullopt,
                  2},
        GuideCase{"SumOfNoInteger",
                  {"sum", "+2", ""},
                  ResultForm::None,
                  "wrong output format the count: expected an integer, found \"+2\" (line 1, "
                  "token 1) \r\n",
                  std::nullopt,
                  2},
        GuideCase{"IntegerBeyond64Bits",
                  {"sum", "123456789012345678901234567890", ""},
                  ResultForm::None,
                  "wrong answer the count = 12345678901234567890... is outside [0, 10] (line 1, "
                  "token 1) \r\n",
                  std::nullopt,
                  1},
        GuideCase{"RealTooFar",
                  {"real", "2.0000021", "2"},
                  ResultForm::None,
                  "wrong answer x is too far from the answer's (line 1) \r\n",
                  std::nullopt,
                  1},
        GuideCase{"RealWithinTheRelativeError",
                  {"real", "2.0000019", "2"},
                  ResultForm::None,
                  "ok close \r\n",
                  std::nullopt,
                  0},
        GuideCase{"Lines",
                  {"lines", "a\r\nb c\n\nlast", ""},
                  ResultForm::None,
                  "ok [a][b c][][last] \r\n",
                  std::nullopt,
                  0},
        GuideCase{"NoLineLeft",
                  {"one-more-line", "a\n", ""},
                  ResultForm::None,
                  "wrong output format Unexpected end-of-file: expected a line (line 2) \r\n",
                  std::nullopt,
                  2},
        GuideCase{"TitleDiffers",
                  {"title", "Case #1 \nx", "Case #1\nx"},
                  ResultForm::None,
                  "wrong answer the first line differs \r\n",
                  std::nullopt,
                  1},
        GuideCase{"TitleWithCrLf",
                  {"title", "Case #1\r\n", "Case #1\n"},
                  ResultForm::None,
                  "ok title \r\n",
                  std::nullopt,
                  0},
        GuideCase{"RequiredAnswerMissing",
                  {"require", "", std::nullopt},
                  ResultForm::None,
                  "FAIL File not found ans.txt (ans.txt) \r\n",
                  std::nullopt,
                  3},
        GuideCase{"RequiredAnswerEmpty",
                  {"require", "", ""},
                  ResultForm::None,
                  "ok there \r\n",
                  std::nullopt,
                  0},
        GuideCase{"WhateverFollows",
                  {"rest", "x y\0z"s, ""},
                  ResultForm::None,
                  "ok rest \r\n",
                  std::nullopt,
                  0},
        GuideCase{"LineFeedsInBulk",
                  {"count", ManyLines(), ""},
                  ResultForm::None,
                  "ok 100000 \r\n",
                  std::nullopt,
                  0},
        GuideCase{"TokenOfTheLength",
                  {"length 2", " ab\n", ""},
                  ResultForm::None,
                  "ok length \r\n",
                  std::nullopt,
                  0},
        GuideCase{"TokenQuotedWhole",
                  {"length 2", "abc", ""},
                  ResultForm::None,
                  "wrong answer expected 2 bytes, found ABC \r\n",
                  std::nullopt,
                  1},
        GuideCase{
            "LongTokenQuotedInTheResultFile",
            {"length 2", "&" + std::string(200000, 'x') + "<", ""},
            ResultForm::Xml,
            "\r\n",
            harness::XmlResult(1, "expected 2 bytes, found &" + std::string(200000, 'X') + "<"),
            0}),
    CaseName);

}  // namespace
