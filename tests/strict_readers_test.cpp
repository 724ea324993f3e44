// The readers on a strict stream (reader_probe.cpp makes the contestant's
// output strict and runs a script on it): what each takes, what it says of
// every violation and where, from a file and through a pipe, and with the
// bytes of each case moved across the edge of a stream's block.
#include "harness.h"
#include "reader_probe_ways.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

using harness::ResultForm;
using namespace std::string_literals;

namespace {

// One script for the probe, the bytes it reads and what must come of it. BehindALine rewrites the
// console by its shape: an accepted case begins with "ok " and gains a word, another has its
// "(line N," raised by one, and a text with neither stays as it is.
struct StrictCase {
    const char* name;
    std::string script;  // after "strict out"
    // The contestant's bytes, kept as a std::string so that a byte 0 can stand among them.
    std::string output;
    std::string console;  // without the blank and CR LF that end it
    // 0 goes with "ok", 1 with "wrong answer", 2 with "wrong output format" and 3 with "FAIL", the
    // verdict on a script that asks a reader for something impossible.
    int exitCode;
};

// GoogleTest prints a parameter through this operator when a test fails. Without it the struct
// would be shown as raw bytes.
std::ostream& operator<<(std::ostream& os, const StrictCase& c)
{
    return os << c.name;
}

// The case's bytes behind a first line of `length` letters, which the
// script reads as a word: the console then tells one line more, or logs
// the word first.
StrictCase BehindALine(const StrictCase& c, std::size_t length)
{
    std::string line(length, 'w');
    StrictCase moved = c;
    moved.script = "word lower 0 -1 - out newline out " + c.script;
    moved.output = line + "\n" + c.output;
    if (c.console.rfind("ok ", 0) == 0) {
        // The probe logs each value it read in brackets, in order, so the added word comes first:
        // "ok [12][34]" becomes "ok [www][12][34]" for a length of 3. An empty log, "ok ", becomes
        // "ok [www]".
        moved.console = "ok [" + line + "]" + c.console.substr(3);
        return moved;
    }
    // The first "(line N," moves down a line. Found by hand: std::regex
    // draws a maybe-uninitialized warning from GCC 12 in the sanitizers'
    // build, where warnings are errors.
    const std::string key = "(line ";
    // Columns stay as they are, because the added line ends before the case begins. A message
    // without a place, such as "FAIL ReadWord: minLength 5 is above maxLength 3", never enters the
    // loop and is expected unchanged.
    for (std::size_t at = c.console.find(key); at != std::string::npos;
         at = c.console.find(key, at + 1)) {
        std::size_t digits = at + key.size();
        std::size_t end = c.console.find_first_not_of("0123456789", digits);
        // A place needs at least one digit and then a comma. Anything else that happens to contain
        // "(line " is passed over, which also keeps std::stoi from throwing on text without a
        // number.
        if (end == std::string::npos || end == digits || c.console[end] != ',')
            continue;
        moved.console = c.console.substr(0, digits) +
                        std::to_string(std::stoi(c.console.substr(digits, end - digits)) + 1) +
                        c.console.substr(end);
        break;
    }
    return moved;
}

// The script goes in as the input file, the case's bytes as the contestant's output, and the
// answer is empty. The verdict is repacked as a Run so that the test checks a file and a pipe by
// the same fields.
harness::Run RunFromAFile(const StrictCase& c)
{
    harness::Verdict verdict = harness::RunVerifier(
        READER_PROBE, {"strict out " + c.script, c.output, ""}, ResultForm::None);
    return {verdict.exitCode, verdict.out, ""};
}

#ifndef _WIN32
// Written five bytes at a time, so that the reads end anywhere.
harness::Run RunThroughAPipe(const StrictCase& c)
{
    return harness::RunVerifierThroughAPipe(READER_PROBE, {"strict out " + c.script, c.output, ""},
                                            5);
}
#endif

// Empty, since it serves to bind the one TEST_P below to the suites instantiated on it. Their
// prefixes, such as Bytes and Tokens, keep the test names apart, so a case name must be unique
// within its own suite alone: LineAtTheEnd stands in both of these.
class StrictReaders : public testing::TestWithParam<StrictCase> {};

// Builds the moved variants of a case once, then runs each of them under each way of reading.
// Neither the way, nor the source, nor the distance from a block's edge may change the console or
// the exit code, apart from what BehindALine accounts for.
TEST_P(StrictReaders, TakeExactlyWhatIsThereAndPlaceEveryViolation)
{
    const StrictCase& c = GetParam();
    // The case as written comes first, with nothing before it. The loop below skips a length when
    // the block is smaller than `before`, since the unsigned subtraction would wrap round to an
    // enormous line.
    std::vector<StrictCase> variants{c};
    // The case's first byte from 2 bytes before a block's edge to 2 after.
    for (std::size_t before = 3; before > 0; --before)
        if (QUELVAR_BUFFER_SIZE >= before)
            variants.push_back(BehindALine(c, QUELVAR_BUFFER_SIZE - before));
    // The line feed adds one byte to the letters. With a block of 64 bytes, the loop's lengths 61,
    // 62 and 63 put the case's first byte at offsets 62, 63 and 64, and the two lengths here put
    // it at 65 and 66.
    variants.push_back(BehindALine(c, QUELVAR_BUFFER_SIZE));
    variants.push_back(BehindALine(c, QUELVAR_BUFFER_SIZE + 1));
    // The ways are chosen by the case's own script, without the word and newline that BehindALine
    // puts before it.
    for (const std::string& way : reader_probe_ways::WaysFor(c.script)) {
        // The probe learns the way from its environment, so this has to be set before the runs
        // below start it.
        harness::SetEnvironment("READER_PROBE_WAYS", way);
        for (const StrictCase& variant : variants) {
            // The letters of the added line and its line feed, or 0 for the case as written. In a
            // failure message it tells which variant went wrong.
            std::size_t moved = variant.output.size() - c.output.size();
            harness::Run run = RunFromAFile(variant);
            EXPECT_EQ(run.out, variant.console + " \r\n")
                << way << ", from a file, " << moved << " bytes before";
            EXPECT_EQ(run.exitCode, variant.exitCode)
                << way << ", from a file, " << moved << " bytes before";
#ifndef _WIN32
            // The same expectations hold for a pipe: a read that ends inside a token or between
            // two bytes must not move the place that is reported.
            run = RunThroughAPipe(variant);
            EXPECT_EQ(run.out, variant.console + " \r\n")
                << way << ", through a pipe, " << moved << " bytes before";
            EXPECT_EQ(run.exitCode, variant.exitCode)
                << way << ", through a pipe, " << moved << " bytes before";
#endif
        }
    }
    // The setting would otherwise stay for the tests that follow in this process. The checks above
    // are EXPECT, which do not leave the function, so a mismatch does not skip this line.
    harness::SetEnvironment("READER_PROBE_WAYS", "");
}

// GoogleTest takes letters, digits and underscores in the name of a parameter, so the cases are
// named without blanks or dashes.
std::string CaseName(const testing::TestParamInfo<StrictCase>& info)
{
    return info.param.name;
}

// A case refused for its format, exit code 2. The message starts after the verdict's words and
// includes the variable's name if the script gives one: "n: expected an integer, ..." for a reader
// named n, no prefix for "-".
StrictCase Refused(const char* name, std::string script, std::string output, std::string message)
{
    return {name, std::move(script), std::move(output), "wrong output format " + message, 2};
}

// The place is that of the byte that does not fit: in "12 34 \n" the second space is column 6.
// Junk is quoted up to 20 bytes and then "...". NulForSpace needs the s suffix, as a plain literal
// would end at its zero byte.
INSTANTIATE_TEST_SUITE_P(
    Bytes, StrictReaders,
    testing::Values(
        StrictCase{"SpaceAndNewline", "int 0 99 - out space out int 0 99 - out newline out eof out",
                   "12 34\n", "ok [12][34]", 0},
        Refused("SecondSpace", "int 0 9 - out space out int 0 9 - out", "1  2",
                "expected an integer, found a space (line 1, column 3)"),
        Refused("TabForSpace", "int 0 9 - out space out", "1\t2",
                "expected a space, found a tab (line 1, column 2)"),
        Refused("LineFeedForSpace", "int 0 9 - out space out", "1\n2",
                "expected a space, found a line feed (line 1, column 2)"),
        Refused("EndForSpace", "int 0 9 - out space out", "1",
                "expected a space, found the end of the file (line 1, column 2)"),
        Refused("TokenForSpace", "word lower 1 5 - out space out", "ab12",
                "expected a space, found \"12\" (line 1, column 3)"),
        Refused("ControlByteForSpace", "word lower 1 5 - out space out", "ab\x01",
                "expected a space, found byte 1 (line 1, column 3)"),
        Refused("NulForSpace", "word lower 1 5 - out space out", "ab\0"s,
                "expected a space, found byte 0 (line 1, column 3)"),
        Refused("SpaceBeforeNewline", "int 0 99 - out space out int 0 99 - out newline out",
                "12 34 \n", "expected a line feed, found a space (line 1, column 6)"),
        Refused("CarriageReturnBeforeNewline", "int 0 9 - out newline out", "1\r\n",
                "expected a line feed, found a carriage return (line 1, column 2)"),
        Refused("EmptyLine", "int 0 9 - out newline out int 0 9 - out", "1\n\n2",
                "expected an integer, found a line feed (line 2, column 1)"),
        Refused("EndForNewline", "int 0 9 - out newline out", "1",
                "expected a line feed, found the end of the file (line 1, column 2)"),
        StrictCase{"NothingAtAll", "eof out", "", "ok ", 0},
        Refused("SpaceAtTheEnd", "int 0 9 - out newline out eof out", "5\n ",
                "expected the end of the file, found a space (line 2, column 1)"),
        Refused("LineAtTheEnd", "int 0 9 - out newline out eof out", "5\n\n",
                "expected the end of the file, found a line feed (line 2, column 1)"),
        Refused(
            "JunkAtTheEnd", "int 0 9 - out newline out eof out", "5\nabcdefghijklmnopqrstuvwxyz",
            "expected the end of the file, found \"abcdefghijklmnopqrst...\" (line 2, column 1)"),
        // Under our own convention the content ends at a byte 26.
        StrictCase{"EndMarkerEndsTheFile", "int 0 9 - out newline out eof out", "5\n\x1ajunk",
                   "ok [5]", 0}),
    CaseName);

// A value of the right form but out of range is a wrong answer, exit code 1, placed where its
// token starts. A script without "eof" leaves the rest unread, which is why
// IntegerEndsAtACarriageReturn passes: the integer stops before the carriage return and nothing
// asks for what follows.
INSTANTIATE_TEST_SUITE_P(
    Tokens, StrictReaders,
    testing::Values(
        Refused("IntegerAfterASpace", "int 0 9 n out", " 1",
                "n: expected an integer, found a space (line 1, column 1)"),
        // Bytes after the token, where the ways through the buffer read it.
        Refused("IntegerAfterASpaceBeforeMore", "int 0 9 n out", " 1 2 3 4 5 6 7 8 9 0 1 2 3",
                "n: expected an integer, found a space (line 1, column 1)"),
        Refused("IntegerAfterALineFeedBeforeMore", "int 0 99 - out newline out int 0 99 n out",
                "12\n\n" + std::string(40, '9') + " 1",
                "n: expected an integer, found a line feed (line 2, column 1)"),
        Refused("RealAfterASpaceBeforeMore", "real 0 9 x out", " 1.5 2.5 3.5 4.5 5.5 6.5 7.5",
                "x: expected a real number, found a space (line 1, column 1)"),
        Refused("IntegerMalformed", "int 0 9 n out", "x",
                "n: expected an integer, found \"x\" (line 1, column 1)"),
        Refused("IntegerAtTheEnd", "int 0 9 n out", "",
                "n: expected an integer, found the end of the file (line 1, column 1)"),
        Refused("IntegerWithLeadingZeros", "int 0 9 - out space out int 0 9 n out", "1 007",
                "n: expected an integer, found \"007\" (line 1, column 3)"),
        StrictCase{"IntegerOutside", "int 0 9 - out space out int 0 9 n out", "1 10",
                   "wrong answer n = 10 is outside [0, 9] (line 1, column 3)", 1},
        StrictCase{"IntegerEndsAtACarriageReturn", "int 0 9 - out", "1\r", "ok [1]", 0},
        StrictCase{"RealAsEver", "real 0 2000 - out space out real 0 2000 - out", "1e3 +1.5",
                   "ok [1000][1.5]", 0},
        Refused("RealAfterATab", "real 0 1 x out", "\t1",
                "x: expected a real number, found a tab (line 1, column 1)"),
        StrictCase{"Tokens", "token out space out token out", "ab cd", "ok [ab][cd]", 0},
        Refused("TokenAfterASpace", "token out", " ab",
                "expected a token, found a space (line 1, column 1)"),
        Refused("TokenAtTheEnd", "token out", "",
                "expected a token, found the end of the file (line 1, column 1)"),
        StrictCase{"Lines", "line out line out eof out", "ab c\n d\n", "ok [ab c][ d]", 0},
        Refused("LineWithCarriageReturn", "line out", "ab\r\n",
                "expected a line feed, found a carriage return (line 1, column 3)"),
        Refused("LineWithoutLineFeed", "line out", "ab",
                "expected a line feed, found the end of the file (line 1, column 3)"),
        Refused("LineAtTheEnd", "line out line out", "a\n",
                "expected a line, found the end of the file (line 2, column 1)")),
    CaseName);

// A word stops at the first byte outside its set or at its longest length. If more of its bytes
// follow, the message quotes at most that length and at most 20 bytes: "abcde..." for a maximum of
// 5, 20 letters for a maximum of 30. If no byte fits, the token found there is quoted instead, as
// "1ab".
INSTANTIATE_TEST_SUITE_P(
    Words, StrictReaders,
    testing::Values(
        StrictCase{"Word", "word lower 1 5 - out eof out", "abcde", "ok [abcde]", 0},
        StrictCase{"EndsAtAByteOutside", "word lower 1 5 - out int 0 99 - out", "ab12",
                   "ok [ab][12]", 0},
        StrictCase{"NoLongestLength", "word lower 0 -1 - out", "abc", "ok [abc]", 0},
        StrictCase{"EmptyAllowed", "word lower 0 5 - out int 0 9 - out", "7", "ok [][7]", 0},
        Refused("TooLong", "word lower 1 5 name out", "abcdefgh",
                "name: expected a word of 1 to 5 bytes, found \"abcde...\" (line 1, column 1)"),
        Refused("TooLongShownShort", "word lower 1 30 name out", std::string(40, 'q'),
                "name: expected a word of 1 to 30 bytes, found \"" + std::string(20, 'q') +
                    "...\" (line 1, column 1)"),
        Refused("TooShort", "word lower 3 5 name out", "ab1",
                "name: expected a word of 3 to 5 bytes, found \"ab\" (line 1, column 1)"),
        Refused("ShortOfOneLength", "word lower 4 4 name out", "abc",
                "name: expected a word of 4 bytes, found \"abc\" (line 1, column 1)"),
        Refused("NoneOfItsBytes", "word lower 1 5 name out", "1ab",
                "name: expected a word of 1 to 5 bytes, found \"1ab\" (line 1, column 1)"),
        Refused("WordAfterASpace", "word lower 1 5 name out", " ab",
                "name: expected a word of 1 to 5 bytes, found a space (line 1, column 1)"),
        Refused("WordAtTheEnd", "word lower 1 1 name out", "",
                "name: expected a word of 1 byte, found the end of the file (line 1, column 1)"),
        // A word of lines is placed where it starts, through a pipe too.
        Refused("LinesTooLong", "int 0 9 - out newline out word lines 1 8 w out", "1\nab\ncd\nefgh",
                "w: expected a word of 1 to 8 bytes, found \"ab\ncd\nef...\" (line 2, column 1)"),
        StrictCase{"MinAboveMax", "word lower 5 3 - out", "abcd",
                   "FAIL ReadWord: minLength 5 is above maxLength 3", 3}),
    CaseName);

// The script's numbers are the range, -100 to 100, and then the fewest and the most decimals, 1 to
// 3. The console shows the value and not its spelling, so "0.000" is expected as "ok [0]".
StrictCase Fixed(const char* name, std::string token, std::string console, int exitCode = 0)
{
    return {name, "fixed -100 100 1 3 x out", std::move(token), std::move(console), exitCode};
}

// The token is expected back whole and at column 1, so this suits a token that is short enough not
// to be cut with "..." and has no blank before it.
StrictCase NotFixed(const char* name, const std::string& token)
{
    return Refused(name, "fixed -100 100 1 3 x out", token,
                   "x: expected a real number with 1 to 3 decimals, found \"" + token +
                       "\" (line 1, column 1)");
}

// The form is strict where ReadReal's is not: RealAsEver takes "1e3" and "+1.5", while an exponent
// or a plus is refused here. A minus needs a value other than zero, so "-0.5" passes and "-0.0"
// does not. A point needs a digit after it, so "5." fails even where no decimals are required.
// Form is judged before range: "1.5" in [0, 1] is well formed and ends as a wrong answer.
INSTANTIATE_TEST_SUITE_P(
    FixedReals, StrictReaders,
    testing::Values(
        Fixed("OneDecimal", "1.5", "ok [1.5]"), Fixed("ThreeDecimals", "10.125", "ok [10.125]"),
        Fixed("Negative", "-0.5", "ok [-0.5]"), Fixed("Zero", "0.000", "ok [0]"),
        Fixed("Exact", "0.1", "ok [0.1]"), NotFixed("NoDecimals", "1"),
        NotFixed("PointAlone", "1."), NotFixed("NoWholePart", ".5"),
        NotFixed("LeadingZero", "01.5"), NotFixed("TooManyDecimals", "1.5000"),
        NotFixed("Exponent", "1.5e2"), NotFixed("Plus", "+1.5"), NotFixed("NegativeZero", "-0.0"),
        NotFixed("NegativeZeros", "-0.000"), NotFixed("Trailing", "1.5x"), NotFixed("Comma", "1,5"),
        NotFixed("TwoMinuses", "--1.5"), NotFixed("TwoPoints", "1.5.5"),
        NotFixed("MinusAlone", "-"),
        StrictCase{"Whole", "fixed -9 9 0 0 x out space out fixed -9 9 0 0 x out", "0 -7",
                   "ok [0][-7]", 0},
        Refused("WholeWithAPoint", "fixed -9 9 0 0 x out", "5.0",
                "x: expected a real number with no decimals, found \"5.0\" (line 1, column 1)"),
        Refused("WholeNegativeZero", "fixed -9 9 0 0 x out", "-0",
                "x: expected a real number with no decimals, found \"-0\" (line 1, column 1)"),
        StrictCase{"UpToTwo", "fixed -9 9 0 2 x out space out fixed -9 9 0 2 x out", "5 5.25",
                   "ok [5][5.25]", 0},
        Refused("UpToTwoPointAlone", "fixed -9 9 0 2 x out", "5.",
                "x: expected a real number with 0 to 2 decimals, found \"5.\" (line 1, column 1)"),
        Refused("ExactlyOne", "fixed -9 9 1 1 x out", "5.25",
                "x: expected a real number with 1 decimal, found \"5.25\" (line 1, column 1)"),
        StrictCase{"Outside", "fixed 0 1 1 3 x out", "1.5",
                   "wrong answer x = 1.5 is outside [0, 1] (line 1, column 1)", 1},
        Refused("AfterASpace", "fixed 0 1 1 3 x out", " 0.5",
                "x: expected a real number with 1 to 3 decimals, found a space (line 1, column 1)"),
        StrictCase{"DecimalsMakeNoRange", "fixed 0 1 3 1 x out", "0.5",
                   "FAIL ReadFixedReal: decimals 3 to 1 make no range", 3}),
    CaseName);

// A token longer than any block, read in pieces and rounded correctly.
INSTANTIATE_TEST_SUITE_P(LongFixedReals, StrictReaders,
                         testing::Values(StrictCase{"ManyDecimals", "fixed 0 2 0 3000 x out",
                                                    "1." + std::string(2000, '0') + "1", "ok [1]",
                                                    0}),
                         CaseName);

// ---- The new readers on a stream that is not strict -----------------------

struct LooseCase {
    const char* name;
    // The script is the whole input here, with no "strict out" put before it. The console leaves
    // out the closing blank, CR and LF, as in StrictCase.
    std::string script, output, console;
    int exitCode;
};

std::ostream& operator<<(std::ostream& os, const LooseCase& c)
{
    return os << c.name;
}

class LooseReaders : public testing::TestWithParam<LooseCase> {};

TEST_P(LooseReaders, SkipBlanksBeforeTokensAndPlaceByToken)
{
    const LooseCase& c = GetParam();
    harness::Verdict verdict =
        harness::RunVerifier(READER_PROBE, {c.script, c.output, ""}, ResultForm::None);
    EXPECT_EQ(verdict.out, c.console + " \r\n");
    EXPECT_EQ(verdict.exitCode, c.exitCode);
}

INSTANTIATE_TEST_SUITE_P(
    NotStrict, LooseReaders,
    testing::Values(
        LooseCase{"SpaceIsStillOneSpace", "int 0 9 - out space out", "1\t",
                  "wrong output format expected a space, found a tab (line 1, token 2)", 2},
        LooseCase{"WordAfterBlanks", "word lower 1 5 - out fixed 0 1 1 1 - out", "  ab\n 0.5",
                  "ok [ab][0.5]", 0},
        LooseCase{"WordAtTheEnd", "word lower 1 5 w out", " \n",
                  "wrong output format Unexpected end-of-file: expected a word of 1 to 5 bytes "
                  "for w (line 2, token 1)",
                  2},
        LooseCase{"FixedRealAtTheEnd", "fixed 0 1 1 1 x out", "",
                  "wrong output format Unexpected end-of-file: expected a real number with 1 "
                  "decimal for x (line 1, token 1)",
                  2},
        LooseCase{"LineDropsItsCarriageReturn", "line out eof out", "ab\r\n", "ok [ab]", 0}),
    [](const testing::TestParamInfo<LooseCase>& info) { return std::string(info.param.name); });

}  // namespace
