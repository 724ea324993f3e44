// The readers of numbers and lines through a verifier that runs them
// (reader_probe.cpp): which tokens each takes, what it says of the others,
// and where it says they are, under each convention.
#include "batch_ways.h"
#include "harness.h"
#include "reader_probe_ways.h"

#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

using harness::ResultForm;
using namespace std::string_literals;

namespace {

// One run of the probe by hand-written expectation. The script goes in as the input file, so a
// case about the input stream has its data after the commands in the same string, as
// InputIsTheJurys does.
struct ReaderCase {
    const char* name;
    std::string script;  // the input file
    // No value means that the file does not exist, while an empty string means a file with nothing
    // in it. RequiredFiles depends on the difference: a missing answer is a FAIL, an empty one
    // passes.
    std::optional<std::string> output, answer;
    std::string console;  // without the blank and CR LF that end it
    // In these tables 0 goes with "ok", 1 with "wrong answer", 2 with "wrong output format" and 3
    // with "FAIL", so the code and the first words of the console text must change together.
    int exitCode;
};

// GoogleTest prints a parameter with this operator when a case fails; without it the report would
// show the bytes of the struct.
std::ostream& operator<<(std::ostream& os, const ReaderCase& c)
{
    return os << c.name;
}

// The name becomes part of the test's name, so it must be letters, digits or underscores and occur
// once within one instantiation. Two tables may share a name, as Unsigned and Integer share Zero,
// because the instantiation's own prefix tells them apart.
std::string CaseName(const testing::TestParamInfo<ReaderCase>& info)
{
    return info.param.name;
}

// Holds no state of its own. Each INSTANTIATE_TEST_SUITE_P that names it sends its table through
// the one TEST_P below, so a new table needs no new test body.
class Readers : public testing::TestWithParam<ReaderCase> {};

// Each case also with blanks after the files' content, so that the usual
// tokens take the readers' faster ways, which need bytes beyond the token;
// lines would keep the blanks, so line cases run once.
TEST_P(Readers, TakeTheirTokensAndSayWhatAndWhere)
{
    const ReaderCase& c = GetParam();
    // A plain search of the whole script, so a "newline" command, the set "lines" or a value's
    // name with these letters in it also turns the padded run off.
    const bool lines = c.script.find("line") != std::string::npos;
    // A script with "int" in it runs once for each way of the integer reader, and one with "ints"
    // also for each way of the batch. Scripts of only "unsigned", "real", "line" or "token" get
    // the single setting "", which names no way and leaves the probe to choose.
    for (const std::string& way : reader_probe_ways::WaysFor(c.script)) {
        // The probe reads the setting once, in UseWays before its first command, so it has to be
        // in place before the run starts.
        harness::SetEnvironment("READER_PROBE_WAYS", way);
        for (const std::string& padding : {std::string(), std::string(100, ' ')}) {
            if (lines && !padding.empty())
                continue;
            // Leaves a missing file missing. Adding blanks to it would create the file, and
            // MissingAnswer would no longer meet what it tests. The script is passed as it is,
            // without padding.
            auto padded = [&](const std::optional<std::string>& file) {
                return file ? std::optional<std::string>(*file + padding) : std::nullopt;
            };
            harness::Verdict verdict = harness::RunVerifier(
                READER_PROBE, {c.script, padded(c.output), padded(c.answer)}, ResultForm::None);
            // The ending is added here for the whole table. The way and the padding go into the
            // message because one case makes several runs, and its name alone would not tell which
            // of them failed.
            EXPECT_EQ(verdict.out, c.console + " \r\n")
                << way << ", " << padding.size() << " blanks after";
            EXPECT_EQ(verdict.exitCode, c.exitCode)
                << way << ", " << padding.size() << " blanks after";
        }
    }
    // The environment belongs to the test process and outlasts this test. Left set, the last way
    // would also steer later tests that start the probe without naming one, such as ReaderPlaces.
    harness::SetEnvironment("READER_PROBE_WAYS", "");
}

// The least and the greatest 64-bit signed values. With these bounds no number that fits the type
// is out of range, so a range message can only come from a token too large for it.
const std::string int64Bounds = "-9223372036854775808 9223372036854775807";

// A case of one integer, read from the output under the name n, with an empty answer file. The
// console text is given whole, so the same helper serves values that are accepted and values out
// of range.
ReaderCase Integer(const char* name, std::string token, std::string console, int exitCode)
{
    return {name,    "int " + int64Bounds + " n out", std::move(token), "", std::move(console),
            exitCode};
}

ReaderCase Refused(const char* name, const std::string& token)
{
    return Integer(
        name, token,
        "wrong output format n: expected an integer, found \"" + token + "\" (line 1, token 1)", 2);
}

// The upper bound is 2^64 - 1, the largest value of the type, so the probe has to parse its bounds
// as unsigned too: as a signed number this one would be refused before anything was read.
ReaderCase Unsigned(const char* name, std::string token, std::string console, int exitCode)
{
    return {name,
            "unsigned 0 18446744073709551615 seed out",
            std::move(token),
            "",
            std::move(console),
            exitCode};
}

// The counterpart of Refused, with the same limit of 20 bytes. A minus sign belongs here: "-1" is
// a malformed unsigned integer with code 2, not a value below the lower bound with code 1.
ReaderCase UnsignedRefused(const char* name, const std::string& token)
{
    return Unsigned(name, token,
                    "wrong output format seed: expected an unsigned integer, found \"" + token +
                        "\" (line 1, token 1)",
                    2);
}

// The end of the message for a well-formed number that 64 bits cannot hold. It follows the number
// as shown, which may have been cut.
const std::string uint64Outside = " is outside [0, 18446744073709551615] (line 1, token 1)";

// The edges are those of the type. 9223372036854775808 is 2^63, one more than a signed reader
// could return, and 18446744073709551616 is 2^64, which would pass as 0 if the sum wrapped round.
// That one has 20 digits and is shown whole; the number of 21 digits loses its last to "...". In
// Bounds, 9 equals the upper bound and passes, and 4 lies just below the lower one.
INSTANTIATE_TEST_SUITE_P(
    UnsignedIntegers, Readers,
    testing::Values(
        Unsigned("Zero", "0", "ok [0]", 0),
        Unsigned("LargestOf64Bits", " \r\n18446744073709551615", "ok [18446744073709551615]", 0),
        Unsigned("BeyondTheSigned", "9223372036854775808", "ok [9223372036854775808]", 0),
        Unsigned("Beyond64Bits", "18446744073709551616",
                 "wrong answer seed = 18446744073709551616" + uint64Outside, 1),
        Unsigned("TwentyOneDigits", "100000000000000000000",
                 "wrong answer seed = 10000000000000000000..." + uint64Outside, 1),
        UnsignedRefused("Minus", "-1"), UnsignedRefused("Plus", "+1"),
        UnsignedRefused("LeadingZero", "01"), UnsignedRefused("Letter", "12a"),
        UnsignedRefused("Point", "1.0"),
        ReaderCase{"Bounds", "unsigned 5 9 k out unsigned 5 9 k out", "9 4", "",
                   "wrong answer k = 4 is outside [5, 9] (line 1, token 2)", 1},
        ReaderCase{"TheEnd", "unsigned 0 9 k out", " \n", "",
                   "wrong output format Unexpected end-of-file: expected an unsigned integer for "
                   "k (line 2, token 1)",
                   2},
        ReaderCase{"AnswerIsTheJurys", "unsigned 0 9 k ans", "", "x",
                   "FAIL k: expected an unsigned integer, found \"x\" (line 1, token 1) (ans.txt)",
                   3}),
    CaseName);

INSTANTIATE_TEST_SUITE_P(
    Integers, Readers,
    testing::Values(
        Integer("Zero", "0", "ok [0]", 0), Integer("Negative", "-17\n", "ok [-17]", 0),
        Integer("LargestOf64Bits", "9223372036854775807", "ok [9223372036854775807]", 0),
        Integer("SmallestOf64Bits", "-9223372036854775808", "ok [-9223372036854775808]", 0),
        Integer("AfterBlanksWithCrLf", " \t\r\n 42\r\n", "ok [42]", 0), Refused("Plus", "+1"),
        Refused("LeadingZero", "007"), Refused("NegativeZero", "-0"), Refused("MinusAlone", "-"),
        Refused("TwoMinuses", "--1"), Refused("MinusAfter", "1-"), Refused("Letter", "12a"),
        Refused("Hexadecimal", "0x10"), Refused("Point", "1.0"), Refused("Exponent", "1e3"),
        Refused("Nul", "1\0"s + "2"),
        // Around the lengths where the ways take their digits in pieces:
        // 8 and 16 a word or a vector, and up to 19 in all.
        Integer("EightDigits", "-12345678", "ok [-12345678]", 0),
        Integer("SixteenDigits", "1234567890123456", "ok [1234567890123456]", 0),
        Integer("SeventeenDigits", "-12345678901234567", "ok [-12345678901234567]", 0),
        Integer("EighteenDigits", "100000000000000000", "ok [100000000000000000]", 0),
        // Each digit its own, so that one taken in the wrong place shows.
        Integer("FifteenDistinctDigits", "-987654321098765", "ok [-987654321098765]", 0),
        Integer("SixteenDistinctDigits", "-9876543210987654", "ok [-9876543210987654]", 0),
        Integer("SeventeenDistinctDigits", "98765432109876543", "ok [98765432109876543]", 0),
        Integer("EighteenDistinctDigits", "-987654321098765432", "ok [-987654321098765432]", 0),
        Integer("NineteenDistinctDigits", "-1987654321098765432", "ok [-1987654321098765432]", 0),
        ReaderCase{"BlanksBetween", "int -9 9 n out int -9 9 n out int -9 9 n out", "5 \r\n-7\t\t8",
                   "", "ok [5][-7][8]", 0},
        Refused("LetterAfterEight", "12345678x"),
        Refused("LetterAfterSixteen", "1234567890123456x"),
        Refused("LetterAfterEighteen", "-123456789012345678x"),
        Refused("LeadingZeroOfNineteen", "0123456789012345678"),
        Refused("NegativeZeroAndMore", "-01"),
        Integer("TwentyDigits", "10000000000000000000",
                "wrong answer n = 10000000000000000000 is outside [-9223372036854775808, "
                "9223372036854775807] (line 1, token 1)",
                1),
        Integer("NineteenNines", "-9999999999999999999",
                "wrong answer n = -9999999999999999999 is outside [-9223372036854775808, "
                "9223372036854775807] (line 1, token 1)",
                1),
        Integer("Beyond64Bits", "9223372036854775808",
                "wrong answer n = 9223372036854775808 is outside [-9223372036854775808, "
                "9223372036854775807] (line 1, token 1)",
                1),
        Integer("BelowThem", "-9223372036854775809",
                "wrong answer n = -9223372036854775809 is outside [-9223372036854775808, "
                "9223372036854775807] (line 1, token 1)",
                1),
        Integer("ThirtyDigits", "123456789012345678901234567890",
                "wrong answer n = 12345678901234567890... is outside [-9223372036854775808, "
                "9223372036854775807] (line 1, token 1)",
                1),
        Integer("LongMalformed", "1234567890123456789012345678x",
                "wrong output format n: expected an integer, found \"12345678901234567890...\" "
                "(line 1, token 1)",
                2),
        ReaderCase{"Bounds", "int 1 10 n out int 1 10 n out int 1 10 n out", "1 10 11", "",
                   "wrong answer n = 11 is outside [1, 10] (line 1, token 3)", 1},
        ReaderCase{"BelowTheBound", "int 1 10 n out", "0", "",
                   "wrong answer n = 0 is outside [1, 10] (line 1, token 1)", 1},
        ReaderCase{"NoName", "int 1 10 - out int 1 10 - out", "5 x", "",
                   "wrong output format expected an integer, found \"x\" (line 1, token 2)", 2},
        ReaderCase{"TheEnd", "int 1 10 n out int 1 10 n out int 1 10 n out", "1\n2\n", "",
                   "wrong output format Unexpected end-of-file: expected an integer for n "
                   "(line 3, token 3)",
                   2},
        ReaderCase{"AnswerIsTheJurys", "int 1 10 n ans int 1 10 n ans", "", "3\n\n 1x",
                   "FAIL n: expected an integer, found \"1x\" (line 3, token 2) (ans.txt)", 3},
        ReaderCase{"AnswerOutOfRangeIsAFail", "int 1 10 n ans", "", "11",
                   "FAIL n = 11 is outside [1, 10] (line 1, token 1) (ans.txt)", 3},
        ReaderCase{"AnswerAtItsEnd", "int 1 10 n ans", "", "",
                   "FAIL Unexpected end-of-file: expected an integer for n (line 1, token 1) "
                   "(ans.txt)",
                   3},
        // The script's own tokens come first in the input.
        ReaderCase{"InputIsTheJurys", "int 1 10 n in\nx", "", "",
                   "FAIL n: expected an integer, found \"x\" (line 2, token 6) (in.txt)", 3}),
    CaseName);

// The bounds lie inside what a double holds, so ordinary values pass and 1e309, which no double
// holds, is reported as outside them. The console shows the value in the shortest form that reads
// back as the same double, hence 5 for "5." and 1000 for "1e3".
ReaderCase Real(const char* name, std::string token, std::string console, int exitCode)
{
    return {name, "real -1e308 1e308 x out", std::move(token), "", std::move(console), exitCode};
}

// Quotes the token whole, so it too is for short ones at the very start of the output.
ReaderCase NotReal(const char* name, const std::string& token)
{
    return Real(name, token,
                "wrong output format x: expected a real number, found \"" + token +
                    "\" (line 1, token 1)",
                2);
}

// 2^53 + 1 lies halfway between two doubles: only a digit far behind it
// tells which way it rounds.
const std::string halfway = "9007199254740993." + std::string(900, '0');

// Too small and too large are treated differently: 1e-400 is accepted as 0, with its sign kept in
// -1e-400, while 1e309 is out of range. The halfway cases differ only after 900 zeros:
// 9007199254740993 goes to the even neighbour ending in 992, and with a 1 behind the zeros it goes
// up to 994. In 9.415481469383071 the digits without the point form an odd integer above 2^53,
// which is no double, so converting it first and dividing after would round two times.
INSTANTIATE_TEST_SUITE_P(
    Reals, Readers,
    testing::Values(
        Real("Plain", "1.5", "ok [1.5]", 0), Real("Plus", "+1.5", "ok [1.5]", 0),
        Real("Negative", "-2.25", "ok [-2.25]", 0), Real("NoWholePart", ".5", "ok [0.5]", 0),
        Real("NoFraction", "5.", "ok [5]", 0), Real("Integer", "-7", "ok [-7]", 0),
        Real("LeadingZeros", "007.50", "ok [7.5]", 0), Real("Exponent", "1e3", "ok [1000]", 0),
        Real("CapitalExponent", "2.5E+2", "ok [250]", 0),
        Real("NegativeExponent", "-25e-4", "ok [-0.0025]", 0),
        Real("NegativeZero", "-0.0", "ok [-0]", 0), Real("RoundedCorrectly", "0.1", "ok [0.1]", 0),
        Real("UnderflowIsZero", "1e-400", "ok [0]", 0),
        Real("NegativeUnderflow", "-1e-400", "ok [-0]", 0),
        Real("Subnormal", "4.9e-324", "ok [5e-324]", 0),
        Real("ManyDigitsBeforeTheExponent", "0.000000000000000000000000000000012345e32",
             "ok [1.2345]", 0),
        Real("HalfwayRoundsToEven", halfway, "ok [9007199254740992]", 0),
        // At the edges of the sixteen bytes read at once: digits with a
        // point whose integer passes 2^53 would be rounded twice there.
        Real("SixteenDigitsRoundOnce", "9007199254740993", "ok [9007199254740992]", 0),
        Real("FifteenDigitsAndAPoint", "-12345678.9012345", "ok [-12345678.9012345]", 0),
        Real("SixteenDigitsAndAPoint", "9.415481469383071", "ok [9.41548146938307]", 0),
        Real("ManyLeadingZeros", "0000000000000000000001.5", "ok [1.5]", 0),
        Real("HalfwayAndABitRoundsUp", halfway + "1", "ok [9007199254740994]", 0),
        NotReal("Infinity", "inf"), NotReal("NotANumber", "nan"), NotReal("Hexadecimal", "0x1p3"),
        NotReal("ExponentWithoutDigits", "1e"), NotReal("ExponentSignAlone", "1e+"),
        NotReal("ExponentAlone", "e5"), NotReal("PointAlone", "."), NotReal("SignAlone", "+"),
        NotReal("PointExponent", ".e1"), NotReal("TwoPoints", "1.2.3"), NotReal("TwoSigns", "+-1"),
        NotReal("Comma", "1,5"), NotReal("Trailing", "1.5x"),
        Real("Overflow", "1e309",
             "wrong answer x = 1e309 is outside [-1e+308, 1e+308] (line 1, token 1)", 1),
        // Beyond the largest double is out of range even when the bounds
        // are infinite.
        ReaderCase{"OverflowWithinInfiniteBounds", "real -1e999 1e999 x out", "1e309", "",
                   "wrong answer x = 1e309 is outside [-inf, inf] (line 1, token 1)", 1},
        ReaderCase{"OutsideTheBounds", "real 0 1 x[4] out", "1.5", "",
                   "wrong answer x[4] = 1.5 is outside [0, 1] (line 1, token 1)", 1},
        ReaderCase{"TheEnd", "real 0 1 x out", "  \n", "",
                   "wrong output format Unexpected end-of-file: expected a real number for x "
                   "(line 2, token 1)",
                   2},
        ReaderCase{"AnswerIsTheJurys", "real 0 1 x ans", "", "0.5\n", "ok [0.5]", 0},
        ReaderCase{"AnswerNotARealIsAFail", "real 0 1 x ans real 0 1 x ans", "", "1 nan",
                   "FAIL x: expected a real number, found \"nan\" (line 1, token 2) (ans.txt)", 3}),
    CaseName);

INSTANTIATE_TEST_SUITE_P(
    Lines, Readers,
    testing::Values(
        ReaderCase{"CrLfAndNoLineFeedAtTheEnd", "line out line out line out line out",
                   "ab\r\n c d\n\nlast", "", "ok [ab][ c d][][last]", 0},
        ReaderCase{"CarriageReturnWithoutLineFeedStays", "line out", "a\r", "", "ok [a\r]", 0},
        ReaderCase{"ThenNumbers", "line out int 0 9 - out", "title\n7", "", "ok [title][7]", 0},
        ReaderCase{"TheEnd", "line out line out line out", "a\nb\n", "",
                   "wrong output format Unexpected end-of-file: expected a line (line 3)", 2},
        ReaderCase{"AnswerAtItsEnd", "line ans", "", "",
                   "FAIL Unexpected end-of-file: expected a line (line 1) (ans.txt)", 3}),
    CaseName);

// A batch checker may bound its lines and tokens as an interaction's are
// bounded; the carriage return before a line feed does not count.
INSTANTIATE_TEST_SUITE_P(
    AskedBounds, Readers,
    testing::Values(
        ReaderCase{"LinesWithin", "bound 3 out line out line out", "abc\r\nxyz", "",
                   "ok [abc][xyz]", 0},
        ReaderCase{"ALineBeyond", "bound 3 out line out line out", "abc\nabcd\n", "",
                   "wrong output format expected a line of at most 3 bytes, found \"abcd...\" "
                   "(line 2, token 2)",
                   2},
        ReaderCase{"ATokenBeyond", "bound 3 out token out token out", "abc abcd", "",
                   "wrong output format expected a token of at most 3 bytes, found \"abcd...\" "
                   "(line 1, token 2)",
                   2},
        ReaderCase{"AnAnswerLineBeyond", "bound 2 ans line ans", "", "abc",
                   "FAIL expected a line of at most 2 bytes, found \"abc...\" (line 1, token 1) "
                   "(ans.txt)",
                   3},
        // Unbounded unless asked: a line of a megabyte is read whole.
        ReaderCase{"UnboundedUnlessAsked", "line out", std::string(1 << 20, 'q') + "\n", "",
                   "ok [" + std::string(1 << 20, 'q') + "]", 0}),
    CaseName);

// Requiring a file reads nothing from it, so the log stays empty and the console is "ok " with the
// usual ending behind it. The missing answer is the jury's fault and gives FAIL with code 3.
INSTANTIATE_TEST_SUITE_P(
    RequiredFiles, Readers,
    testing::Values(ReaderCase{"MissingAnswer", "require ans", "", std::nullopt,
                               "FAIL File not found ans.txt (ans.txt)", 3},
                    ReaderCase{"EmptyAnswerIsThere", "require ans", "", "", "ok ", 0},
                    ReaderCase{"MissingInputAfterReading", "require out", "", "", "ok ", 0}),
    CaseName);

// ---- ReadIntegers, against ReadInteger ------------------------------------

// An output of integer tokens between random blanks (on a strict stream
// nearly always one space), some of them refused
// or out of [-1000, 1000], now and then a long run of good ones so that the
// batch crosses the blocks' edges; and how many a batch asks for, which
// may be more than there are.
std::pair<std::string, std::size_t> RandomBatch(std::mt19937_64& random, bool strict)
{
    // Gives 0 to n - 1; n must not be 0. The standard fixes the numbers that this engine yields
    // for a seed, but not those of its distributions, so the remainder is taken by hand. The
    // slight unevenness of a remainder does not matter here.
    auto below = [&](std::size_t n) { return std::size_t(random() % n); };
    const std::string blanks[] = {" ", "\n", "\r\n", "\t", "  \n\n"};
    // Both kinds of failure are present: malformed tokens such as "-0" and "12a", and well-formed
    // ones outside [-1000, 1000] such as 1001 and the 30 nines. The last needs its s suffix, since
    // a plain literal would end at the zero byte and be an ordinary 0.
    const std::string odd[] = {"-0",
                               "007",
                               "+1",
                               "1001",
                               "-1001",
                               "12a",
                               "x",
                               "-",
                               "1234567890123456789",
                               std::string(30, '9'),
                               "0\0"s};
    std::string output;
    // From 1 token to 1 + 2 * 8999 = 17999. A 0 from the first factor, one time in three, leaves a
    // single token.
    std::size_t tokens = 1 + below(3) * below(9000);
    for (std::size_t i = 0; i < tokens; ++i) {
        // A strict stream wants one space; any other separator ends the run.
        if (i > 0)
            output += blanks[below(strict ? 20000 : 100) < 90 ? 0 : below(5)];
        // With a chance of 1 in `tokens` for each token, an output has one bad token on average,
        // and may have none or several. When there is a single token, below(1) can only be 0 and
        // that token is bad.
        bool bad = below(tokens) == 0;
        // The draw is 0 to 2000, so the value is -1000 to 1000, both bounds included. The cast to
        // a signed type has to come before the subtraction; in std::size_t a draw of 0 would wrap
        // to a huge number in place of -1000.
        output += bad ? odd[below(std::size(odd))]
                      : std::to_string(static_cast<long long>(below(2001)) - 1000);
    }
    // Half of the outputs end right after their last token, so the end of the file is also met as
    // the end of a number.
    if (below(2))
        output += blanks[below(5)];
    // Asks for up to two values more than were written, which makes the batch run into the end of
    // the file and name the first value it lacks.
    return {output, tokens + below(3)};
}

// A batch of N says what N calls of ReadInteger say, named x[1] to x[N]:
// the same values, verdict and message, through each of ReadIntegers' ways,
// from a file and through a pipe; and on a strict stream, what they say
// with a ReadSpace before each but the first.
TEST(ReadIntegers, SayWhatReadIntegerSaysOfEachValue)
{
    // One engine with a fixed seed feeds the 16 rounds in both modes, so an added or removed draw
    // in RandomBatch changes the inputs that come after it too.
    std::mt19937_64 random(31);
    for (int round = 0; round < 16; ++round) {
        for (bool strict : {false, true}) {
            auto [output, count] = RandomBatch(random, strict);
            std::string oneByOne = strict ? "strict out " : "";
            // Spells out the names that the batch must make itself: it is given plain x and has to
            // report x[1], x[2] and so on. A count of 3 gives three "int" commands, and on a
            // strict stream "space out" before the second and third only.
            for (std::size_t i = 1; i <= count; ++i)
                oneByOne += std::string(strict && i > 1 ? "space out " : "") + "int -1000 1000 x[" +
                            std::to_string(i) + "] out ";
            // The single reads are the yardstick, so no message is written by hand here. What they
            // should say is checked on its own by the Integers cases above.
            harness::Verdict expected =
                harness::RunVerifier(READER_PROBE, {oneByOne, output, ""}, ResultForm::None);
            const std::string batch = std::string(strict ? "strict out " : "") + "ints " +
                                      std::to_string(count) + " -1000 1000 x out";
            // Together with the fixed seed, the mode and the round are enough to find the failing
            // input again.
            const std::string where =
                (strict ? "strict, round " : "round ") + std::to_string(round);
            batch_ways::ExpectEveryWayToSay(READER_PROBE, "integers", batch, output, expected,
                                            where);
        }
    }
}

// Integer tokens of every length from 1 to 19, both signs, `count` of
// them, each but the first after `separator`: wherever a window of
// ReadIntegers starts, some token crosses its edge at each place.
std::string EveryLength(std::size_t count, const std::string& separator)
{
    // Nineteen digits whose value is below 9223372036854775807, so the longest token still fits in
    // 64 bits with either sign. A number cut from the front starts with 9 and never has a leading
    // zero.
    const std::string digits = "9123456789012345678";
    std::string output;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0)
            output += separator;
        // As 7 and 19 share no factor, any 19 tokens in a row have the lengths 1 to 19 once each:
        // i = 0, 1, 2, 3 give 1, 8, 15, 3. A minus stands before every third token, and as 3 and
        // 19 share no factor either, 57 tokens bring every length both with and without it. The
        // token for i = 1 is -91234567.
        output += std::string(i % 3 == 1 ? "-" : "") + digits.substr(0, i * 7 % 19 + 1);
    }
    return output;
}

// One output and two ways to read it: value by value, and as a batch with perhaps a smaller batch
// before it. The test builds both scripts from these fields.
struct BatchCase {
    const char* name;
    std::string output;
    // Values read first, in a batch of their own within the widest bounds,
    // so that the batch of `count` starts past the buffer's first bytes.
    std::size_t lead;
    // How many values the batch asks for after the lead. Where a bad token follows the run of 60,
    // lead and count add up to 62: the 60 good ones, the bad one, and one more that must not be
    // reached.
    std::size_t count;
    std::string bounds;  // "MIN MAX"
    bool strict;
    // Checked against the run of single reads, so that a case cannot pass merely because both
    // scripts fail alike for some other reason than the one it is named for.
    int exitCode;  // ReadInteger's, one value at a time
};

std::ostream& operator<<(std::ostream& out, const BatchCase& c)
{
    return out << c.name;
}

// As bounds these admit whatever fits in 64 bits. The string has no blank at its end, because the
// scripts put one after it.
const std::string full = "-9223372036854775808 9223372036854775807";
// The same two numbers as content of an output. The blank at the end lets copies be strung
// together.
const std::string extremes = "-9223372036854775808 9223372036854775807 ";

// Where the widest ways meet the edges of what they hold at once (windows
// of 64 bytes, the buffer's start, the end): 64-bit values of every length,
// a refused token after a run of good ones and before more, blanks that
// outrun a window, separators that a strict stream refuses, bounds in the
// wrong order. Each way says what ReadInteger says of each value.
TEST(ReadIntegers, SayWhatReadIntegerSaysAtTheEdgesOfWhatTheyHold)
{
    // Sixty tokens, three more than the 57 that EveryLength needs to give each length both signs,
    // so the readers are well under way when the odd token comes.
    const std::string run = EveryLength(60, " ");
    const std::string more = " " + run;
    // 70 + 3 + 70 = 143 blanks. Any stretch of 127 bytes contains a whole aligned window of 64, so
    // wherever this one begins, at least one window has no digit in it.
    const std::string longBlanks = std::string(70, ' ') + "\t\r\n" + std::string(70, '\n');
    // In most failing cases the odd token comes after the run and has good tokens behind it, so it
    // lies neither at the start nor at the end of what is held. The byte B0 in ByteAfterDigits is
    // the digit 0 (30) with its top bit set, which a comparison that lost that bit would take for
    // a digit. FewerThanAsked wants 61 values of 60, and with the bounds "5 1" no value can be
    // inside.
    const BatchCase cases[] = {
        {"EveryLength", EveryLength(400, " ") + "\n", 0, 400, full, false, 0},
        {"EveryLengthStrict", EveryLength(400, " ") + "\n", 0, 400, full, true, 0},
        {"EveryLengthAnyBlanks", EveryLength(300, "\r\n\t"), 0, 300, full, false, 0},
        {"Extremes",
         [&] {
             std::string output;
             // Thirty pairs make the 60 values that the case asks for, of 20 and 19 bytes in turn.
             for (int i = 0; i < 30; ++i)
                 output += extremes;
             return output;
         }(),
         0, 60, full, false, 0},
        {"AboveTheGreatest", run + " 9223372036854775808" + more, 0, 62, full, false, 1},
        {"BelowTheLeast", run + " -9223372036854775809" + more, 0, 62, full, false, 1},
        {"TwentyDigits", run + " 12345678901234567890" + more, 0, 62, full, false, 1},
        {"LeadingZero", run + " 0123" + more, 0, 62, full, false, 2},
        {"MinusZero", run + " -0" + more, 0, 62, full, false, 2},
        {"LoneMinus", run + " -" + more, 0, 62, full, false, 2},
        {"ByteAfterDigits", run + " 123\xB0" + more, 0, 62, full, false, 2},
        {"ZerosAndOnes",
         [] {
             std::string output;
             // The shortest tokens there are: "0 -1 1 " is three values in 7 bytes, so a window of
             // 64 bytes holds about 27 of them, and the bounds -1 and 1 are both met exactly.
             for (int i = 0; i < 200; ++i)
                 output += i % 3 == 0 ? "0 " : i % 3 == 1 ? "-1 " : "1 ";
             return output;
         }(),
         0, 200, "-1 1", true, 0},
        {"BlanksOutrunAWindow", run + longBlanks + run + longBlanks + "7", 0, 121, full, false, 0},
        {"StrictTab", run + "\t1" + more, 0, 62, full, true, 2},
        {"StrictTwoSpaces", run + "  1" + more, 0, 62, full, true, 2},
        {"StrictLineEnd", run + "\r\n1" + more, 0, 62, full, true, 2},
        {"StrictAfterALead", run + "\t1" + more, 20, 42, full, true, 2},
        {"NarrowBounds", run + " 6" + more, 20, 42, "-9223372036854775808 5", false, 1},
        {"BoundsInTheWrongOrder", run, 20, 40, "5 1", false, 1},
        {"FewerThanAsked", run, 0, 61, full, false, 2},
    };
    for (const BatchCase& c : cases) {
        // Only a strict stream needs its separators read by a command. On others the integer
        // reader passes over the blanks before its token by itself.
        const std::string space = c.strict ? "space out " : "";
        std::string oneByOne = c.strict ? "strict out " : "";
        // Copied while oneByOne holds nothing but the opening "strict out", if that. It must stay
        // above the loops, or the batch script would begin with the single reads.
        std::string batch = oneByOne;
        for (std::size_t i = 1; i <= c.lead; ++i)
            oneByOne += (i > 1 ? space : "") + "int " + full + " w[" + std::to_string(i) + "] out ";
        // The index starts again at 1 after the lead, as it does in the batch. With a lead, the
        // first value also needs a space before it, since the lead's last value stands in front.
        for (std::size_t i = 1; i <= c.count; ++i)
            oneByOne += (i > 1 || c.lead > 0 ? space : "") + "int " + c.bounds + " x[" +
                        std::to_string(i) + "] out ";
        // The lead's command ends with the read of the space that divides the two batches.
        // StrictAfterALead thus becomes "strict out", "ints 20" for w, "space out" and "ints 42"
        // for x.
        if (c.lead > 0)
            batch += "ints " + std::to_string(c.lead) + " " + full + " w out " + space;
        batch += "ints " + std::to_string(c.count) + " " + c.bounds + " x out";
        harness::Verdict expected =
            harness::RunVerifier(READER_PROBE, {oneByOne, c.output, ""}, ResultForm::None);
        // Tests the yardstick itself before anything is compared with it; the loop below would be
        // content with any two runs that agree.
        EXPECT_EQ(expected.exitCode, c.exitCode) << c << ": " << expected.out;
        for (std::string_view way : quelvar::reader_ways::WaysHere("integers")) {
            harness::SetEnvironment("READER_PROBE_WAYS", "integers=" + std::string(way));
            harness::Verdict verdict =
                harness::RunVerifier(READER_PROBE, {batch, c.output, ""}, ResultForm::None);
            EXPECT_EQ(verdict.out, expected.out) << c << ", " << way;
            EXPECT_EQ(verdict.exitCode, expected.exitCode) << c << ", " << way;
        }
        // Back to the probe's own choice before the next case, whose yardstick would otherwise run
        // with the setting that was left behind.
        harness::SetEnvironment("READER_PROBE_WAYS", "");
    }
}

// Named or not, and of the jury's files too, as ReadInteger would say it.
INSTANTIATE_TEST_SUITE_P(
    Batches, Readers,
    testing::Values(
        ReaderCase{"Values", "ints 3 -9 9 x out", "1 -2\n3", "", "ok [1][-2][3]", 0},
        ReaderCase{"None", "ints 0 -9 9 x out", "", "", "ok ", 0},
        ReaderCase{"NamedWithTheIndex", "ints 3 -9 9 x out", "1 2 12", "",
                   "wrong answer x[3] = 12 is outside [-9, 9] (line 1, token 3)", 1},
        ReaderCase{"Refused", "ints 3 -9 9 x out", "1 -0 3", "",
                   "wrong output format x[2]: expected an integer, found \"-0\" "
                   "(line 1, token 2)",
                   2},
        ReaderCase{"NoName", "ints 2 -9 9 - out", "1 a", "",
                   "wrong output format expected an integer, found \"a\" (line 1, token 2)", 2},
        ReaderCase{"TheEnd", "ints 3 -9 9 x out", "1 2", "",
                   "wrong output format Unexpected end-of-file: expected an integer for x[3] "
                   "(line 1, token 3)",
                   2},
        ReaderCase{"StrictOneSpaceApart", "strict out ints 3 -9 9 x out", "1 -2 3", "",
                   "ok [1][-2][3]", 0},
        ReaderCase{
            "StrictTwoSpaces", "strict out ints 3 -9 9 x out", "1  2 3", "",
            "wrong output format x[2]: expected an integer, found a space (line 1, column 3)", 2},
        ReaderCase{"AnswerIsTheJurys", "ints 2 -9 9 x ans", "", "4 1x",
                   "FAIL x[2]: expected an integer, found \"1x\" (line 1, token 2) (ans.txt)", 3}),
    CaseName);

// ---- Places, against a model of them -------------------------------------

// The line and the number of the token that starts at `offset` of `text`.
std::pair<std::size_t, std::size_t> ModelLineAndToken(const std::string& text, std::size_t offset)
{
    std::size_t lines = 1, tokens = 0;
    for (std::size_t i = 0; i < offset; ++i) {
        bool blank = text[i] == ' ' || text[i] == '\n' || text[i] == '\r' || text[i] == '\t';
        // Only the line feed counts, so CR LF is one line end and a lone carriage return is none.
        lines += text[i] == '\n';
        // A token starts at a byte that is not blank and is either the first or follows a blank.
        // The test for i == 0 has to come first, as it keeps text[i - 1] from reaching before the
        // string.
        tokens += !blank && (i == 0 || text[i - 1] == ' ' || text[i - 1] == '\n' ||
                             text[i - 1] == '\r' || text[i - 1] == '\t');
    }
    // The token at the offset itself has not been counted by the loop, hence the 1 added.
    return {lines, tokens + 1};
}

// Worded exactly as the probe prints a place, because the result is compared as part of the whole
// console text.
std::string ModelPlace(const std::string& text, std::size_t offset)
{
    auto [line, token] = ModelLineAndToken(text, offset);
    return "(line " + std::to_string(line) + ", token " + std::to_string(token) + ")";
}

// Here `expected` is the complete console text with its blank and CR LF, unlike ReaderCase, whose
// test adds them.
struct PlacedCase {
    std::string script, output, expected;
};

// Integers 0 to 9 between random blanks, and a long word read as a token,
// then a refused token, which may be long too and may end the content.
PlacedCase RandomCase(std::mt19937_64& random)
{
    auto below = [&](std::size_t n) { return std::size_t(random() % n); };
    const std::string blanks[] = {" ", "\n", "\r\n", "\t", "  \n\n"};
    std::string output, script;
    // Up to 2999 tokens, or none at all, in which case the refused token is the first of the file.
    std::size_t count = below(3000);
    for (std::size_t i = 0; i < count; ++i) {
        output += blanks[below(5)];
        // True for one token in the middle whenever there are any. It may have 200000 bytes, so
        // that places must stay right across a token much longer than its neighbours.
        bool word = i == count / 2;
        output += word ? std::string(1 + below(200000), 'w') : std::to_string(below(10));
        // Grows in step with the output: a word needs the token command, since an integer read
        // would refuse it and end the run too early.
        script += word ? "token out " : "int 0 9 - out ";
    }
    output += blanks[below(5)];
    // Taken after the last blanks and before the bad token is added, so it is the offset where
    // that token starts, which is the place the message must give.
    std::size_t offset = output.size();
    // Either an x or up to 299999 fives with a minus behind them. The long one looks like a number
    // until its last byte, and so must be read to its end to be refused; with no fives it is a
    // lone minus, refused as well.
    std::string bad = below(2) ? "x" : std::string(below(300000), '5') + "-";
    output += bad;
    if (below(2))
        output += blanks[below(5)];
    script += "int 0 9 - out";
    // A message quotes at most 20 bytes of a token and marks the cut with "...". The model has to
    // do the same or the long tokens would not match.
    std::string shown = bad.size() > 20 ? bad.substr(0, 20) + "..." : bad;
    return {script, output,
            "wrong output format expected an integer, found \"" + shown + "\" " +
                ModelPlace(output, offset) + " \r\n"};
}

// Lines of integers, one space between; one separator is a tab instead,
// which the reader of the separator due there reports.
PlacedCase RandomStrictCase(std::mt19937_64& random)
{
    auto below = [&](std::size_t n) { return std::size_t(random() % n); };
    std::size_t lines = 1 + below(300);
    std::string output, script = "strict out";
    std::vector<std::size_t> separators;
    for (std::size_t line = 0; line < lines; ++line) {
        std::size_t count = 1 + below(12);
        for (std::size_t i = 0; i < count; ++i) {
            output += std::to_string(below(100000));
            // The offset is noted before the separator is added, so it is that of the separator
            // itself.
            separators.push_back(output.size());
            output += i + 1 < count ? " " : "\n";
            script +=
                i + 1 < count ? " int 0 99999 - out space out" : " int 0 99999 - out newline out";
        }
    }
    // Any separator may be the one to go wrong, the line feed at the very end included.
    std::size_t bad = separators[below(separators.size())];
    // Has to be worked out before the next statement overwrites the byte that tells which
    // separator was due.
    std::string wanted = output[bad] == ' ' ? "a space" : "a line feed";
    // One byte takes the place of another, so the offsets noted above still hold. Nothing after
    // the tab is reached, so it does not matter that the rest of the script still expects the old
    // layout.
    output[bad] = '\t';
    std::size_t line = 1, lineStart = 0;
    for (std::size_t i = 0; i < bad; ++i)
        if (output[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    return {script, output,
            "wrong output format expected " + wanted + ", found a tab (line " +
                std::to_string(line) + ", column " + std::to_string(bad - lineStart + 1) +
                ") \r\n"};
}

// Tokens on any stream, lines and columns on a strict one.
PlacedCase (*const randomCases[])(std::mt19937_64&) = {RandomCase, RandomStrictCase};

TEST(ReaderPlaces, AreTheModelsInAFile)
{
    std::mt19937_64 random(18);
    // The engine is shared by both generators, so the strict cases depend on how many draws the
    // twelve rounds before them made.
    for (auto* randomCase : randomCases)
        for (int round = 0; round < 12; ++round) {
            PlacedCase c = randomCase(random);
            harness::Verdict verdict =
                harness::RunVerifier(READER_PROBE, {c.script, c.output, ""}, ResultForm::None);
            EXPECT_EQ(verdict.out, c.expected) << "round " << round;
            // Both generators end in a format error by design, so a run that got through its
            // script would be a failure even before the text is compared.
            EXPECT_EQ(verdict.exitCode, 2);
        }
}

// Integers and long words between random blanks, each read and then asked
// where it stands, which the model tells from the offset where it starts.
PlacedCase LastTokensCase(std::mt19937_64& random)
{
    auto below = [&](std::size_t n) { return std::size_t(random() % n); };
    const std::string blanks[] = {" ", "\n", "\r\n", "\t", "  \n\n"};
    std::string output, script, log;
    for (std::size_t i = 0, count = 1 + below(400); i < count; ++i) {
        output += blanks[below(5)];
        // Where the token begins, after its blanks. The model is asked about this offset once the
        // token has been added, though it reads only the bytes before it.
        std::size_t start = output.size();
        // About one token in twenty is long. The model scans the output from its start for every
        // token, so more tokens or longer words make the test slower by more than their share.
        bool word = below(20) == 0;
        std::string token = word ? std::string(1 + below(100000), 'w') : std::to_string(below(10));
        output += token;
        // The place is asked right after the read, before another token can become the last one.
        script += word ? "token out place out " : "int 0 9 - out place out ";
        auto [line, number] = ModelLineAndToken(output, start);
        log += "[" + token + "][line " + std::to_string(line) + " token " + std::to_string(number) +
               "]";
    }
    if (below(2))
        output += blanks[below(5)];
    return {script, output, "ok " + log + " \r\n"};
}

// Covers places given on request after a successful read; the test above covers those in error
// messages. The whole log is compared at once, so a single wrong line or token number fails the
// round.
TEST(ReaderPlaces, OfTheLastTokenAreTheModelsInAFile)
{
    std::mt19937_64 random(20);
    for (int round = 0; round < 6; ++round) {
        PlacedCase c = LastTokensCase(random);
        harness::Verdict verdict =
            harness::RunVerifier(READER_PROBE, {c.script, c.output, ""}, ResultForm::None);
        EXPECT_EQ(verdict.out, c.expected) << "round " << round;
        EXPECT_EQ(verdict.exitCode, 0);
    }
}

#ifndef _WIN32
TEST(ReaderPlaces, OfTheLastTokenAreTheModelsThroughAPipe)
{
    std::mt19937_64 random(21);
    for (int round = 0; round < 6; ++round) {
        PlacedCase c = LastTokensCase(random);
        // The same kind of case as from a file, with the output arriving through a pipe. Only the
        // console text is compared here, and it begins with "ok", which already tells that the
        // script ran to its end.
        harness::Run run =
            harness::RunVerifierThroughAPipe(READER_PROBE, {c.script, c.output, ""}, 7919);
        EXPECT_EQ(run.out, c.expected) << "round " << round;
    }
}

// Written in pieces of odd sizes, so that the reads end anywhere.
TEST(ReaderPlaces, AreTheModelsThroughAPipe)
{
    std::mt19937_64 random(19);
    for (auto* randomCase : randomCases)
        for (int round = 0; round < 12; ++round) {
            PlacedCase c = randomCase(random);
            // The expected text is the one the generators make for a file: how the bytes arrive
            // must not change a line, a token or a column.
            harness::Run run =
                harness::RunVerifierThroughAPipe(READER_PROBE, {c.script, c.output, ""}, 97);
            EXPECT_EQ(run.out, c.expected) << "round " << round;
        }
}

// ---- The other conventions ------------------------------------------------

struct ConventionCase {
    const char* name;
    std::string script, output, answer;
    // 42 for accepted and 43 for both kinds of wrong output, as the convention has it. A jury's
    // fault gives 1, which also decides the file that the text is looked for in.
    int icpcCode;
    std::string icpcText;  // judgemessage.txt, or judgeerror.txt on Fail
    // The first is the score on standard output, empty on a FAIL. The second is the text on the
    // error stream: a line with "translate:" and the message for the administrators, or the bare
    // FAIL message.
    std::string cmsOut, cmsErr;
    // Stays 0 for a wrong output, whose verdict is in the score; only the jury's fault makes it 1.
    int cmsCode;
};

std::ostream& operator<<(std::ostream& os, const ConventionCase& c)
{
    return os << c.name;
}

// Kept apart because LongNameIsBounded needs its length, 40 bytes, to work out how much of the
// name is left before it.
const std::string outsideTail = " = 4 is outside [1, 3] (line 1, token 1)";

// The flag says whether the contestant's output comes through a pipe. What is expected does not
// depend on it, so both runs are held to the same fields.
class ReadersUnder : public testing::TestWithParam<std::tuple<ConventionCase, bool>> {};

TEST_P(ReadersUnder, TheIcpcConvention)
{
    const auto& [c, piped] = GetParam();
    harness::Scratch scratch;
    scratch.Write("in.txt", c.script);
    scratch.Write("ans.txt", c.answer);
    // Made before the run, as the probe is handed the directory by name and its message is read
    // back from inside it.
    mkdir(scratch.Path("feedback").c_str(), 0700);
    harness::Run run;
    if (piped) {
        // The writer has to live as long as the probe reads, which is why the run is made inside
        // this block and its result kept in a variable declared outside. In this convention the
        // output comes on standard input, so the path goes to Stdin and is not among the
        // arguments.
        harness::FifoWriter feeder(scratch.Path("out.pipe"), c.output);
        run =
            harness::RunProgram(READER_PROBE_ICPC, {"in.txt", "ans.txt", "feedback"}, scratch.Dir(),
                                {harness::Stdin::FromPath, scratch.Path("out.pipe")});
    } else {
        run =
            harness::RunProgram(READER_PROBE_ICPC, {"in.txt", "ans.txt", "feedback"}, scratch.Dir(),
                                {harness::Stdin::FromPath, scratch.Write("out.txt", c.output)});
    }
    EXPECT_EQ(run.exitCode, c.icpcCode);
    // A FAIL leaves its text in the file for the judges' errors, any other verdict in the ordinary
    // message file. Reading the one that fits the expected code also checks that the probe chose
    // it.
    const char* file = c.icpcCode == 1 ? "feedback/judgeerror.txt" : "feedback/judgemessage.txt";
    EXPECT_EQ(scratch.Read(file), c.icpcText);
}

TEST_P(ReadersUnder, TheCmsConvention)
{
    const auto& [c, piped] = GetParam();
    harness::Scratch scratch;
    scratch.Write("in.txt", c.script);
    scratch.Write("ans.txt", c.answer);
    harness::Run run;
    if (piped) {
        // Here the output is named on the command line, so the pipe itself must bear the name
        // out.txt that the probe is told to open.
        harness::FifoWriter feeder(scratch.Path("out.txt"), c.output);
        run = harness::RunProgram(READER_PROBE_CMS, {"in.txt", "ans.txt", "out.txt"}, scratch.Dir(),
                                  harness::Stdin{});
    } else {
        scratch.Write("out.txt", c.output);
        run = harness::RunProgram(READER_PROBE_CMS, {"in.txt", "ans.txt", "out.txt"}, scratch.Dir(),
                                  harness::Stdin{});
    }
    // The code alone would not tell accepted from wrong, both being 0, so the score and the error
    // text carry the verdict.
    EXPECT_EQ(run.exitCode, c.cmsCode);
    EXPECT_EQ(run.out, c.cmsOut);
    EXPECT_EQ(run.err, c.cmsErr);
}

// Five cases, each from a file and through a pipe, for both conventions: twenty tests.
// LongNameIsBounded shows two limits on the text after "wrong answer ". The first keeps 1024
// bytes, "..." and the last 1024, of which 40 are the tail and 984 the name. The other leaves 28 +
// 3 + 9 + 40 = 80 bytes. In both the end survives, and with it the value, the bounds and the
// place.
INSTANTIATE_TEST_SUITE_P(
    Readers, ReadersUnder,
    testing::Combine(
        testing::Values(
            ConventionCase{"Accepted", "real 0 1 x ans real 0 1 x out int 1 3 n out", "0.25\n2",
                           "0.5", 42, "ok [0.5][0.25][2]\n", "1.0\n",
                           "translate:success\nADMIN_MESSAGE: ok [0.5][0.25][2]\n", 0},
            ConventionCase{"Malformed", "line out int 1 3 n out", "head\n 2x", "", 43,
                           "wrong output format n: expected an integer, found \"2x\" "
                           "(line 2, token 2)\n",
                           "0.0\n",
                           "translate:wrong\nADMIN_MESSAGE: wrong output format n: expected an "
                           "integer, found \"2x\" (line 2, token 2)\n",
                           0},
            ConventionCase{"Outside", "int 1 3 n out", "4", "", 43,
                           "wrong answer n = 4 is outside [1, 3] (line 1, token 1)\n", "0.0\n",
                           "translate:wrong\nADMIN_MESSAGE: wrong answer n = 4 is outside [1, "
                           "3] (line 1, token 1)\n",
                           0},
            ConventionCase{"JuryFault", "real 0 1 x ans", "", "abc", 1,
                           "FAIL x: expected a real number, found \"abc\" (line 1, token 1) "
                           "(ans.txt)\n",
                           "",
                           "FAIL x: expected a real number, found \"abc\" (line 1, token 1) "
                           "(ans.txt)\n",
                           1},
            // A message is a comment like any other: a name of 3000 bytes
            // is bounded as a long token would be.
            ConventionCase{"LongNameIsBounded", "int 1 3 " + std::string(3000, 'w') + " out", "4",
                           "", 43,
                           "wrong answer " + std::string(1024, 'w') + "..." +
                               std::string(1024 - outsideTail.size(), 'w') + outsideTail + "\n",
                           "0.0\n",
                           "translate:wrong\nADMIN_MESSAGE: wrong answer " + std::string(28, 'w') +
                               "..." + std::string(9, 'w') + outsideTail + "\n",
                           0}),
        testing::Bool()),
    [](const testing::TestParamInfo<std::tuple<ConventionCase, bool>>& info) {
        // The suffix is needed because the two runs of a case share its name, and GoogleTest does
        // not accept the same name twice in one instantiation.
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) ? "Piped" : "FromAFile");
    });
#endif

}  // namespace
