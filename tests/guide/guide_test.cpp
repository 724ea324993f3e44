// What the guide says its code does, run.
#include "harness.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>

using harness::ResultForm;
using namespace std::string_literals;

namespace {

struct GuideCase {
    const char* name;
    harness::Files files;
    ResultForm form;
    std::string out;
    std::optional<std::string> result;
    int exitCode;
};

std::ostream& operator<<(std::ostream& os, const GuideCase& c)
{
    return os << c.name;
}

std::string CaseName(const testing::TestParamInfo<GuideCase>& info)
{
    return info.param.name;
}

void Expect(const char* program, const GuideCase& c)
{
    harness::Verdict verdict = harness::RunVerifier(program, c.files, c.form);
    EXPECT_EQ(verdict.out, c.out);
    EXPECT_EQ(verdict.result, c.result);
    EXPECT_EQ(verdict.exitCode, c.exitCode);
}

class SmallestVerifier : public testing::TestWithParam<GuideCase> {};

TEST_P(SmallestVerifier, RunsAsTheGuideShows)
{
    Expect(MY_VERIFIER, GetParam());
}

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
    return text + "\x1A\n\n";
}

class Fragments : public testing::TestWithParam<GuideCase> {};

TEST_P(Fragments, DoWhatTheGuideSays)
{
    Expect(GUIDE_FRAGMENTS, GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Guide, Fragments,
    testing::Values(
        GuideCase{
            "IntegerInRange", {"integer", "7", ""}, ResultForm::None, "ok 7 \r\n", std::nullopt, 0},
        GuideCase{"IntegerOutOfRange",
                  {"integer", "11", ""},
                  ResultForm::None,
                  "wrong output format expected an integer from 1 to 10, found 11 \r\n",
                  std::nullopt,
                  2},
        GuideCase{"IntegerWithMore",
                  {"integer", "7.0", ""},
                  ResultForm::None,
                  "wrong output format expected an integer from 1 to 10, found 7.0 \r\n",
                  std::nullopt,
                  2},
        GuideCase{"NoIntegerInTheOutput",
                  {"integer", "x", ""},
                  ResultForm::None,
                  "wrong output format expected an integer from 1 to 10, found x \r\n",
                  std::nullopt,
                  2},
        GuideCase{"LongTokenShortened",
                  {"integer", std::string(25, '1'), ""},
                  ResultForm::None,
                  "wrong output format expected an integer from 1 to 10, found " +
                      std::string(20, '1') + "... \r\n",
                  std::nullopt,
                  2},
        GuideCase{"NoIntegerInTheAnswer",
                  {"answer-integer", "", "x"},
                  ResultForm::None,
                  "FAIL expected an integer from 1 to 10, found x (ans.txt) \r\n",
                  std::nullopt,
                  3},
        GuideCase{"Lines",
                  {"lines", "a\r\nb c\n\nlast", ""},
                  ResultForm::None,
                  "ok [a][b c][][last][] \r\n",
                  std::nullopt,
                  0},
        GuideCase{"NoLines", {"lines", "", ""}, ResultForm::None, "ok [][] \r\n", std::nullopt, 0},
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
