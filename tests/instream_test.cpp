// Stream operations, seen through the probe verifier's log.
#include "probe_case.h"

#include <gtest/gtest.h>

using harness::ResultForm;
using namespace std::string_literals;

namespace {

// Each row of the table below becomes a test of its own, so one failing row does not keep the
// others from running, and a single row can be picked by name.
class Streams : public testing::TestWithParam<ProbeCase> {};

// The rows differ only in data, so a new stream operation is covered by adding a row, not another
// test body.
TEST_P(Streams, DeliverTheirBytes)
{
    ExpectProbe(GetParam());
}

// An accepted run whose comment is `log`.
std::string Ok(const std::string& log)
{
    // The space before the line end belongs to the expected text: Ok("abc") is "ok abc \r\n". Rows
    // with another outcome spell out their whole text.
    return "ok " + log + " \r\n";
}

// In a script, token takes a skip set, a stop set and a stream. On "  abc\tx" the first token
// skips two blanks and stops at the tab, current shows it still unread as (9), the next token
// skips it and reads x, and atend logs 1. An answer of nullopt creates no ans.txt, hence the
// leading 0 in "0110"; an empty string creates an empty file. Literals are split after \x1A
// because a hex escape would swallow following letters such as "def", and the s suffix keeps the
// bytes behind an embedded \0.
INSTANTIATE_TEST_SUITE_P(
    Table, Streams,
    testing::Values(
        ProbeCase{"TokensLeaveTheirStopByte",
                  "token blanks blanks out current out token blanks blanks out atend out",
                  "  abc\tx", "", ResultForm::None, Ok("[abc](9)[x]1"), std::nullopt, 0},
        ProbeCase{"TokenHoldsOtherControlBytes", "token blanks blanks out token blanks blanks out",
                  "a\0\v\fb c"s, "", ResultForm::None, Ok("[a\0\v\fb][c]"s), std::nullopt, 0},
        ProbeCase{"ContentEndsAtByte26", "rest out",
                  "abc\x1A"
                  "def",
                  "", ResultForm::None, Ok("abc"), std::nullopt, 0},
        ProbeCase{"FirstByte26IsAnEmptyFile", "atend ans", "",
                  "\x1A"
                  "abc",
                  ResultForm::None, Ok("1"), std::nullopt, 0},
        ProbeCase{
            "CarriageReturnsAreOrdinaryBytes",
            "token blanks blanks out advance out advance out token blanks blanks out blanks out",
            "a\r\nb\r\n", "", ResultForm::None, Ok("[a]<13><10>[b]1"), std::nullopt, 0},
        ProbeCase{"LinesWithLineFeedAsTheOnlyStop",
                  "token none lf out advance out token none lf out", "a b\nc d\n", "",
                  ResultForm::None, Ok("[a b]<10>[c d]"), std::nullopt, 0},
        ProbeCase{"EmptyTokenAtAStopByte", "token none blanks out current out rest out", " a", "",
                  ResultForm::None, Ok("[](32) a"), std::nullopt, 0},
        ProbeCase{"EmptyTokenAtTheEndWhenTheEndStops", "token blanks blanks+end out", " \n", "",
                  ResultForm::None, Ok("[]"), std::nullopt, 0},
        ProbeCase{"SkipTokenStopsAtTheMarkerOfTheAnswer", "token none none ans", "",
                  "ab\x1A"
                  "cd",
                  ResultForm::None, Ok("[ab]"), std::nullopt, 0},
        ProbeCase{"TokenAtTheEndOfTheOutput", "token blanks blanks out", " \r\n", "",
                  ResultForm::None, "wrong output format Unexpected end-of-file \r\n", std::nullopt,
                  2},
        ProbeCase{"TokenAtTheEndOfTheAnswer", "token blanks blanks ans", "", "\t", ResultForm::None,
                  "FAIL Unexpected end-of-file (ans.txt) \r\n", std::nullopt, 3},
        // A skip set holding the end marker would skip forever at the end.
        ProbeCase{"SkipSetHoldingTheEnd", "token all+end none out", "abc", "", ResultForm::None,
                  "wrong output format Unexpected end-of-file \r\n", std::nullopt, 2},
        ProbeCase{"SkipEveryByteStopsAtTheEnd", "skip all out atend out", "xyz\n\x80", "",
                  ResultForm::None, Ok("1"), std::nullopt, 0},
        ProbeCase{"SkipDigits", "skip digits out current out", "0123x", "", ResultForm::None,
                  "wrong output format Extra information in output file \r\n", std::nullopt, 2},
        ProbeCase{"AdvanceAtTheEndStays", "advance out advance out current out atend out", "", "",
                  ResultForm::None, Ok("<26><26>(26)1"), std::nullopt, 0},
        ProbeCase{"OnlyAFileThatOpenedIsOpen", "open ans open out open in close out open out", "",
                  std::nullopt, ResultForm::None, Ok("0110"), std::nullopt, 0},
        ProbeCase{"AnEmptyAnswerIsOpen", "open ans atend ans", "", "", ResultForm::None, Ok("11"),
                  std::nullopt, 0},
        ProbeCase{"ReportOnTheOutputKeepsTheOutcome", "report 1 out", "", "", ResultForm::None,
                  "wrong answer  \r\n", std::nullopt, 1},
        ProbeCase{"ReportOnTheAnswerIsAFail", "rest ans report 1 ans", "", "jury", ResultForm::None,
                  "FAIL jury (ans.txt) \r\n", std::nullopt, 3},
        ProbeCase{"ReportOnTheInputIsAFail", "report 0 in", "", "", ResultForm::Plain, "\r\n",
                  harness::PlainResult(3, " (in.txt)"), 3}),
    CaseName);

}  // namespace
