// compare-icpc under the default validator's flags: which outputs each flag
// accepts, what it says of the others, and how a bad flag is refused, with
// the output from a file and through a pipe.
#include "harness.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Seen = harness::FeedbackRun;

// Both texts are plain strings, so swapping them compiles: the output goes first here, while
// FlagCase and LongTokenCase hold the answer first. The tests below start compare-icpc only
// through this call, and piped picks how the output reaches it.
Seen RunIcpc(const std::string& output, const std::string& answer,
             const std::vector<std::string>& flags, bool piped)
{
    return harness::RunOutputValidator(COMPARE_ICPC, output, answer, flags, piped);
}

// An aggregate filled by position, so the order of the fields is part of every row in the table.
// The name becomes part of a googletest name and must stay unique among the rows, in letters,
// digits or underscores.
struct FlagCase {
    const char* name;
    // Passed on as separate arguments, a flag's value being an element of its own. An empty list
    // is a run without flags, whose mismatch message has another form: "at 1 expected: -0, found:
    // 0", with no line numbers.
    std::vector<std::string> flags;
    std::string answer, output;
    // judgemessage.txt without its line feed; accepted when it starts "ok".
    std::string message;
};

// googletest prints a parameter through this when a test fails. Printing the name alone keeps
// tokens of 300000 bytes out of the report.
std::ostream& operator<<(std::ostream& os, const FlagCase& c)
{
    return os << c.name;
}

// The bool is true when the output goes through a pipe. The table's tests are registered under
// "Table/Flags", so the plain TEST(Flags, ...) tests below can share the name without sharing this
// fixture.
class Flags : public testing::TestWithParam<std::tuple<FlagCase, bool>> {};

TEST_P(Flags, DecideAsTheDefaultValidator)
{
    const auto& [c, piped] = GetParam();
    Seen seen = RunIcpc(c.output, c.answer, c.flags, piped);
    // The verdict is read off the expected message, so a row cannot contradict itself. rfind from
    // position 0 matches only at the start: "ok 41" gives 0, and "wrong answer ..." gives npos.
    bool accepted = c.message.rfind("ok", 0) == 0;
    // 42 and 43 are the exit codes by which an ICPC output validator accepts and rejects.
    EXPECT_EQ(seen.exitCode, accepted ? 42 : 43);
    EXPECT_EQ(seen.judgeMessage, c.message + "\n");
    // A verdict of either kind must leave no judge error behind. ThatAreWrongAreAJudgeError checks
    // the opposite: an error and no message.
    EXPECT_EQ(seen.judgeError, std::nullopt);
}

// float_tolerance sets the absolute and the relative tolerance at once, which is why
// LongRealsApart expects 1e-06 for both.
const std::vector<std::string> tolerance = {"float_tolerance", "1e-6"};
// Fits only a difference on the first line of both files. A row that differs further down, such as
// MixedInTheirCase, has to spell out its own lines.
const std::string lines11 = " (line 1 in the output, line 1 in the answer)";
// Enough bytes after a first token that compare-icpc reads a pair of plain
// decimals in one pass straight from its buffers.
const std::string
    tail(" 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7\n");

// The numbers are passed as the text the message prints, not computed here, so a row also pins
// their rounding. All six parameters are strings, and a swapped pair would show only as a failing
// test.
std::string Far(const std::string& expected, const std::string& found, const std::string& error,
                const std::string& relative, const std::string& absoluteTolerance,
                const std::string& relativeTolerance)
{
    // The relative error is taken against the answer: for -8 and -10.0001 the absolute error is
    // 2.0001, and 2.0001 / 8 = 0.2500125 is printed as 0.250012. Rounding can also make a rejected
    // error look equal to its tolerance, as 0.5000001 is printed as 0.5.
    return "wrong answer token 1" + lines11 + ": expected " + expected + ", found " + found +
           ", absolute error " + error + " (tolerance " + absoluteTolerance + "), relative error " +
           relative + " (tolerance " + relativeTolerance + ")";
}

// Combine runs each row twice, from a file and piped. The number after "ok" counts tokens, so "ok
// 41" is the first number and the 40 sevens of tail. An error equal to the tolerance passes, and
// one of the two tolerances is enough: in EitherTolerance 149 against 100 is off by 49, but by
// only 0.49 relatively, while 0.5 against 0 passes by its absolute error. In LaterFlagWins the
// second flag replaces the 1 with 0, so 1.5 against 1 fails.
INSTANTIATE_TEST_SUITE_P(
    Table, Flags,
    testing::Combine(
        testing::Values(
            // Edges in binary fractions, which doubles hold exactly.
            FlagCase{"AbsoluteEdgeInside", {"float_absolute_tolerance", "0.5"}, "1", "1.5", "ok 1"},
            FlagCase{"AbsoluteEdgeOutside",
                     {"float_absolute_tolerance", "0.5"},
                     "1",
                     "1.5000001",
                     Far("1", "1.5000001", "0.5", "0.5", "0.5", "0")},
            FlagCase{
                "RelativeEdgeInside", {"float_relative_tolerance", "0.25"}, "-8", "-10", "ok 1"},
            FlagCase{"RelativeEdgeOutside",
                     {"float_relative_tolerance", "0.25"},
                     "-8",
                     "-10.0001",
                     Far("-8", "-10.0001", "2.0001", "0.250012", "0", "0.25")},
            FlagCase{"AbsoluteEdgeInsideWithMore",
                     {"float_absolute_tolerance", "0.5"},
                     "1" + tail,
                     "1.5" + tail,
                     "ok 41"},
            FlagCase{"AbsoluteEdgeOutsideWithMore",
                     {"float_absolute_tolerance", "0.5"},
                     "1" + tail,
                     "1.5000001" + tail,
                     Far("1", "1.5000001", "0.5", "0.5", "0.5", "0")},
            FlagCase{"RelativeEdgeOutsideWithMore",
                     {"float_relative_tolerance", "0.25"},
                     "-8.0" + tail,
                     "-10.0001" + tail,
                     Far("-8.0", "-10.0001", "2.0001", "0.250012", "0", "0.25")},
            FlagCase{"EitherTolerance", {"float_tolerance", "0.5"}, "100 0", "149 0.5", "ok 2"},
            FlagCase{"NegativeZero", {"float_tolerance", "0"}, "-0", "0.0e5", "ok 1"},
            FlagCase{
                "NegativeZeroAsText", {}, "-0", "0", "wrong answer at 1 expected: -0, found: 0"},
            FlagCase{"Exponents", {"float_tolerance", "0"}, "1e3 -2.5E-1", "1000. -.25", "ok 2"},
            FlagCase{"ExponentCaseIsNoLetter",
                     {"case_sensitive", "float_tolerance", "0"},
                     "1E3",
                     "1e3",
                     "ok 1"},
            FlagCase{"ExponentCaseWithoutTolerance",
                     {"case_sensitive"},
                     "1E3",
                     "1e3",
                     "wrong answer token 1" + lines11 + ": expected 1E3, found 1e3"},
            FlagCase{"RealAgainstText", tolerance, "1.5", "1.5x",
                     "wrong answer token 1" + lines11 +
                         ": expected 1.5, found 1.5x, which is no real number"},
            FlagCase{"TextAnswerAgainstANumber", tolerance, "abc", "1",
                     "wrong answer token 1" + lines11 + ": expected abc, found 1"},
            FlagCase{"IntegersUnderTolerance",
                     {"float_absolute_tolerance", "1"},
                     "10 -3",
                     "11 -2",
                     "ok 2"},
            FlagCase{"IntegersBeyondIt",
                     {"float_absolute_tolerance", "1"},
                     "10",
                     "12",
                     Far("10", "12", "2", "0.2", "1", "0")},
            FlagCase{"NotANumberIsText", tolerance, "nan inf", "NaN inf", "ok 2"},
            FlagCase{"NotANumberIsTextInItsCase",
                     {"case_sensitive", "float_tolerance", "1"},
                     "nan",
                     "NaN",
                     "wrong answer token 1" + lines11 + ": expected nan, found NaN"},
            FlagCase{"InfinityIsNoNumber",
                     {"float_tolerance", "1e300"},
                     "1",
                     "inf",
                     "wrong answer token 1" + lines11 +
                         ": expected 1, found inf, which is no real number"},
            FlagCase{"HexadecimalIsText",
                     {"float_tolerance", "1"},
                     "0x10",
                     "16",
                     "wrong answer token 1" + lines11 + ": expected 0x10, found 16"},
            FlagCase{"MixedTextAndNumbers", tolerance, "Case #1: 0.5\nCase #2: -7\n",
                     "case #1: 0.50000001\nCASE #2: -7.0000001\n", "ok 6"},
            FlagCase{"MixedInTheirCase",
                     {"case_sensitive", "float_tolerance", "1e-6"},
                     "Case #1: 0.5\nCase #2: -7\n",
                     "Case #1: 0.50000001\ncase #2: -7\n",
                     "wrong answer token 4 (line 2 in the output, line 2 in the answer): "
                     "expected Case, found case"},
            FlagCase{"LaterFlagWins",
                     {"float_absolute_tolerance", "1", "float_tolerance", "0"},
                     "1",
                     "1.5",
                     Far("1", "1.5", "0.5", "0.5", "0", "0")},
            FlagCase{
                "SameBlanks", {"space_change_sensitive"}, " 1\t2\r\n\n", " 1\t2\r\n\n", "ok 2"},
            FlagCase{"BlankDoubled",
                     {"space_change_sensitive"},
                     "1 2\n",
                     "1  2\n",
                     "wrong answer the blanks after token 1 differ" + lines11 +
                         ": expected a token, found a space"},
            FlagCase{"OtherBlank",
                     {"space_change_sensitive"},
                     "1 2\n",
                     "1\t2\n",
                     "wrong answer the blanks after token 1 differ" + lines11 +
                         ": expected a space, found a tab"},
            FlagCase{"NoLastLineFeed",
                     {"space_change_sensitive"},
                     "1 2\n",
                     "1 2",
                     "wrong answer the blanks after token 2 differ" + lines11 +
                         ": expected a line feed, found the end"},
            FlagCase{"CrLf",
                     {"space_change_sensitive"},
                     "1\n2\n",
                     "1\r\n2\r\n",
                     "wrong answer the blanks after token 1 differ" + lines11 +
                         ": expected a line feed, found a carriage return"},
            FlagCase{"BlankBeforeTheFirst",
                     {"space_change_sensitive"},
                     "1",
                     " 1",
                     "wrong answer the blanks before the first token differ" + lines11 +
                         ": expected a token, found a space"},
            FlagCase{"BlanksFreeWithout", {"case_sensitive"}, "a b\n", " a\r\n\tb", "ok 2"},
            FlagCase{"TooShort", tolerance, "1 2\n3\n", "1 2\n",
                     "wrong answer file too short: the output ends before token 3 (line 2 in "
                     "the answer)"},
            FlagCase{"TooLong", tolerance, "1 2\n", "1 2\n\n3\n",
                     "wrong answer file too long: the output goes on after token 2 (line 3 in "
                     "the output)"},
            // The default validator reads a byte 26 as any other byte.
            FlagCase{"Byte26IsAByte",
                     {"space_change_sensitive"},
                     "1 2\n\x1A junk",
                     "1 2\n",
                     "wrong answer file too short: the output ends before token 3 (line 2 in "
                     "the answer)"},
            FlagCase{
                "VerticalTabAndFormFeedSeparate", {"case_sensitive"}, "1 2 3", "1\v2\f3", "ok 3"},
            FlagCase{"SpacesTellTheVerticalTab",
                     {"space_change_sensitive"},
                     "1 2",
                     "1\v2",
                     "wrong answer the blanks after token 1 differ (line 1 in the output, line 1 "
                     "in the answer): expected a space, found a vertical tab"},
            FlagCase{"NulIsAByte",
                     {"case_sensitive"},
                     std::string("a\0b", 3),
                     std::string("a\0c", 3),
                     "wrong answer token 1" + lines11 + ": expected " + std::string("a\0b", 3) +
                         ", found " + std::string("a\0c", 3)},
            FlagCase{"LongRealsWithinTolerance", tolerance, "0." + std::string(300000, '7'),
                     "0." + std::string(299999, '7') + "8", "ok 1"},
            FlagCase{"LongRealsApart", tolerance, "0." + std::string(300000, '7'),
                     "0.8" + std::string(299999, '7'),
                     Far("0." + std::string(18, '7') + "...", "0.8" + std::string(17, '7') + "...",
                         "0.1", "0.128571", "1e-06", "1e-06")},
            // Beyond the doubles both would be infinite: such an answer is text.
            FlagCase{"BeyondTheDoublesAsText", tolerance, std::string(400, '7'),
                     std::string(399, '7') + "8",
                     "wrong answer token 1" + lines11 + ": expected " + std::string(20, '7') +
                         "..., found " + std::string(20, '7') + "..."}),
        testing::Bool()),
    [](const testing::TestParamInfo<std::tuple<FlagCase, bool>>& info) {
        // The suffix keeps the two runs of a row apart, since googletest needs unique names:
        // NulIsAByte becomes NulIsAByteFromAFile and NulIsABytePiped.
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) ? "Piped" : "FromAFile");
    });

// A token of 200000 bytes, of letters and digits alone or with bytes below
// the space that are no blanks, which spans several of compare-icpc's
// blocks: the same bytes pass under each flag that needs no numbers, and a
// change at a block's edge or within one is found there, with both tokens'
// heads shown.
std::string LongToken(bool awkward)
{
    // Neither alphabet holds q, r, Q or byte 2, which the test below writes into the token, so
    // each such write really changes it. A blank or a line feed here would split the token and
    // upset the expected counts and line numbers, and a zero byte would end the literal early.
    const std::string alphabet =
        awkward ? "abcXYZ0189\x01\x08\x0E\x1F\x7F\x80\xFF" : "abcdefghXYZ0189";
    std::string token(200000, 'q');
    // Steps of 7 visit the whole alphabet, as 7 shares no factor with its 15 or 17 characters, and
    // i / 13 shifts the walk by one every 13 bytes. The pattern thus repeats only after 195 or 221
    // bytes, neither of which divides a power of two, so bytes a block apart do not simply line
    // up. In the plain alphabet the token begins with characters 0, 7 and 14: "ah9".
    for (std::size_t i = 0; i < token.size(); ++i)
        token[i] = alphabet[(i * 7 + i / 13) % alphabet.size()];
    return token;
}

// Takes its own copy, so the caller's token stays as it was for the next case. The position is not
// checked and must lie within the text.
std::string Changed(std::string text, std::size_t at, char byte)
{
    text[at] = byte;
    return text;
}

// As a message shows a token: its first 20 bytes, and "..." for more.
std::string Head(const std::string& token)
{
    // A token of exactly 20 bytes is shown whole; the dots start at 21. The cases cut at 20 rely
    // on this edge.
    return token.size() > 20 ? token.substr(0, 20) + "..." : token;
}

// One pair of tokens with a verdict for each of the two flags it is run under, the answer's token
// again before the output's.
struct LongTokenCase {
    std::string name, answerToken, outputToken;
    // Whether the tokens agree under case_sensitive and under
    // space_change_sensitive.
    bool caseSensitiveAccepts, spacesAccept;
    // The tokens of both when they agree.
    int tokens = 1;
};

// Each alphabet gives the unchanged token and six variants at six positions, 37 cases, and each
// case runs once under either flag, always from a file.
TEST(Flags, TellALongTokenThatSpansBlocks)
{
    for (bool awkward : {false, true}) {
        const std::string token = LongToken(awkward);
        std::vector<LongTokenCase> cases{{"same", token, token, true, true}};
        // 20 is the first byte past the part a message shows, so with a byte replaced both heads
        // read the same and only the verdict tells the tokens apart. 65535 and 65536 lie on either
        // side of a power of two, and 199999 is the last byte.
        for (std::size_t at : {20, 4096, 65535, 65536, 100000, 199999}) {
            const std::string where = " at " + std::to_string(at);
            // A letter there in both, so that its case can change.
            const std::string letter = Changed(token, at, 'q');
            cases.push_back(
                {"other letter" + where, letter, Changed(letter, at, 'r'), false, false});
            // space_change_sensitive alone still ignores the case of letters, so q against Q fails
            // only under case_sensitive.
            cases.push_back({"other case" + where, letter, Changed(letter, at, 'Q'), false, true});
            // Byte 2 is below the space but is no blank: it has to be compared as part of the
            // token, not end it.
            cases.push_back(
                {"other control byte" + where, token, Changed(token, at, '\x02'), false, false});
            // Here the output's token ends first, and in the next case the answer's. Cut at
            // 199999, they differ only in that one last byte.
            cases.push_back({"cut short" + where, token, token.substr(0, at), false, false});
            cases.push_back({"longer" + where, token.substr(0, at), token, false, false});
            const std::string split = Changed(token, at, '\t');
            // The tab makes two tokens, except at 199999, where it is the last byte and only the
            // blank and the 1 follow it. The whole run then reports "ok 2" instead of "ok 3".
            cases.push_back(
                {"split in both" + where, split, split, true, true, at + 1 < token.size() ? 2 : 1});
        }
        for (const LongTokenCase& c : cases) {
            for (bool caseSensitive : {true, false}) {
                const std::string flag =
                    caseSensitive ? "case_sensitive" : "space_change_sensitive";
                bool accepted = caseSensitive ? c.caseSensitiveAccepts : c.spacesAccept;
                // The added " 1" puts a token after the long one, so the comparison has to go on
                // correctly past it; it is the + 1 in the expected count.
                Seen seen = RunIcpc(c.outputToken + " 1\n", c.answerToken + " 1\n", {flag}, false);
                std::string expected = accepted ? "ok " + std::to_string(c.tokens + 1)
                                                : "wrong answer token 1" + lines11 + ": expected " +
                                                      Head(c.answerToken) + ", found " +
                                                      Head(c.outputToken);
                EXPECT_EQ(seen.judgeMessage, expected + "\n")
                    << c.name << " " << flag << " " << awkward;
                EXPECT_EQ(seen.exitCode, accepted ? 42 : 43) << c.name << " " << flag;
            }
        }
    }
}

// The shape of an output written by other hands: CR LF, doubled blanks,
// letters in the other case. Each flag that cares rejects it at its own
// first difference; tolerance alone accepts it.
TEST(Flags, EveryCombinationOnTheReformattedShape)
{
    // Five tokens in each text. 1.5000001 is off by about 1e-7, within the 1e-6 used below, and
    // the second blank after aB is the first difference in blanks.
    const std::string answer = "Ab 1.5 cd\nEf 2\n";
    const std::string output = "aB  1.5000001  CD\r\nEF  2\r\n";
    for (int combination = 0; combination < 8; ++combination) {
        // One bit for each flag: 5 is binary 101, so case_sensitive and the tolerance without
        // space_change_sensitive.
        bool caseSensitive = combination & 1, spaces = combination & 2, reals = combination & 4;
        std::vector<std::string> flags;
        if (caseSensitive)
            flags.push_back("case_sensitive");
        if (spaces)
            flags.push_back("space_change_sensitive");
        if (reals)
            flags.insert(flags.end(), {"float_tolerance", "1e-6"});
        std::string expected;
        // The order of the branches is the order in which the differences occur in the text: the
        // case of token 1, the blanks after it, then the value of token 2. With several flags set
        // the earliest one decides. The last branch is left with combination 4 alone, the
        // tolerance without the other two.
        if (caseSensitive)
            expected = "wrong answer token 1" + lines11 + ": expected Ab, found aB";
        else if (spaces)
            expected = "wrong answer the blanks after token 1 differ" + lines11 +
                       ": expected a token, found a space";
        else if (combination == 0)
            expected = "wrong answer at 2 expected: 1.5, found: 1.5000001";
        else
            expected = "ok 5";
        for (bool piped : {false, true}) {
            Seen seen = RunIcpc(output, answer, flags, piped);
            EXPECT_EQ(seen.judgeMessage, expected + "\n") << combination << " " << piped;
            EXPECT_EQ(seen.exitCode, reals && !caseSensitive && !spaces ? 42 : 43);
        }
    }
}

// The problem is the first line of the report without its "FAIL ".
struct BadFlags {
    std::vector<std::string> flags;
    std::string problem;
};

// A bad flag is no verdict on the output: the exit code is 1 instead of 42 or 43, the report goes
// both to the standard error stream and to the judge error, and no judge message is written.
TEST(Flags, ThatAreWrongAreAJudgeError)
{
    // Compared byte for byte, so a change to the usage text of compare-icpc has to be made here
    // too.
    const std::string usage =
        "Program must be run with the following arguments: <INPUT-FILE> <ANSWER-FILE> "
        "<FEEDBACK-DIR> [case_sensitive] [space_change_sensitive] [float_absolute_tolerance <E>] "
        "[float_relative_tolerance <E>] [float_tolerance <E>] < <OUTPUT-FILE>";
    // Flag names are matched in their exact case, and a value must be read to its end: 1e-6x is
    // refused. So are negative values, nan, an empty value and 1e400, which no double can hold. A
    // flag takes just one value, so the second 1e-6 is read as a flag's name and is unknown.
    const BadFlags cases[] = {
        {{"case-sensitive"}, "Unknown argument: case-sensitive"},
        {{"CASE_SENSITIVE"}, "Unknown argument: CASE_SENSITIVE"},
        {{"float_tolerance"}, "Missing value after float_tolerance"},
        {{"case_sensitive", "float_relative_tolerance"},
         "Missing value after float_relative_tolerance"},
        {{"float_absolute_tolerance", "-1e-6"}, "Bad value for float_absolute_tolerance: -1e-6"},
        {{"float_tolerance", "1e-6x"}, "Bad value for float_tolerance: 1e-6x"},
        {{"float_tolerance", "nan"}, "Bad value for float_tolerance: nan"},
        {{"float_tolerance", "1e400"}, "Bad value for float_tolerance: 1e400"},
        {{"float_tolerance", ""}, "Bad value for float_tolerance: "},
        {{"float_tolerance", "1e-6", "1e-6"}, "Unknown argument: 1e-6"},
    };
    for (const BadFlags& c : cases) {
        for (bool piped : {false, true}) {
            // The output equals the answer, so a run that overlooked the bad flag would accept it
            // and fail the checks below.
            Seen seen = RunIcpc("1\n", "1\n", c.flags, piped);
            std::string expected = "FAIL " + c.problem + "\n" + usage + "\n";
            EXPECT_EQ(seen.exitCode, 1) << c.problem;
            EXPECT_EQ(seen.err, expected);
            EXPECT_EQ(seen.judgeError, expected);
            // An absent message, not merely an empty one.
            EXPECT_EQ(seen.judgeMessage, std::nullopt);
        }
    }
}

}  // namespace
