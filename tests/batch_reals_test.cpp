// ReadReals against ReadReal, through a verifier that runs both
// (reader_probe.cpp): a batch of N says what N calls of ReadReal say, named
// x[1] to x[N], through each of ReadReals' ways, from a file and through a
// pipe, on streams that are strict and that are not.
#include "batch_ways.h"
#include "harness.h"
#include "streams/reader_ways.h"

#include <gtest/gtest.h>

#include <iterator>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <utility>

using harness::ResultForm;
using namespace std::string_literals;

namespace {

// The one-by-one script of a batch: `count` calls of ReadReal within
// `bounds`, named name[1] on, each after a ReadSpace on a strict stream
// but the first, unless a value came before (`after`).
std::string OneByOne(const std::string& name, std::size_t count, const std::string& bounds,
                     bool strict, bool after)
{
    std::string script;
    for (std::size_t i = 1; i <= count; ++i)
        script += std::string(strict && (i > 1 || after) ? "space out " : "") + "real " + bounds +
                  " " + name + "[" + std::to_string(i) + "] out ";
    return script;
}

std::string Batch(const std::string& name, std::size_t count, const std::string& bounds)
{
    return "reals " + std::to_string(count) + " " + bounds + " " + name + " out ";
}

// A real token of random shape: a sign or none, up to 19 digits with a
// point anywhere among them or none, now and then an exponent.
std::string RandomReal(std::mt19937_64& random)
{
    auto below = [&](std::size_t n) { return std::size_t(random() % n); };
    const char* signs[] = {"", "", "", "-", "+"};
    std::string token = signs[below(5)];
    const std::size_t digits = 1 + below(below(2) ? 8 : 19);
    const std::size_t point = below(digits + 3);
    for (std::size_t i = 0; i < digits; ++i) {
        if (i == point)
            token += '.';
        token += char('0' + below(10));
    }
    if (point == digits)
        token += '.';
    if (below(8) == 0)
        token += (below(2) ? "e" : "E-") + std::to_string(below(12));
    return token;
}

// An output of real tokens between random blanks (on a strict stream
// nearly always one space), some of them refused or out of [-1e6, 1e6],
// now and then a long run of good ones so that the batch crosses the
// blocks' edges; and how many a batch asks for, which may be more than
// there are.
std::pair<std::string, std::size_t> RandomReals(std::mt19937_64& random, bool strict)
{
    auto below = [&](std::size_t n) { return std::size_t(random() % n); };
    const std::string blanks[] = {" ", "\n", "\r\n", "\t", "  \n\n"};
    const std::string odd[] = {"1e",
                               ".",
                               "-",
                               "+.",
                               "1.2.3",
                               "0x10",
                               "inf",
                               "nan",
                               "1,5",
                               "5e+",
                               "1e7",
                               "-2e6",
                               "12a",
                               "1.5\xB0",
                               "--1",
                               "e5",
                               "1e-x",
                               "0\0"s,
                               std::string(30, '9')};
    std::string output;
    std::size_t tokens = 1 + below(3) * below(6000);
    for (std::size_t i = 0; i < tokens; ++i) {
        if (i > 0)
            output += blanks[below(strict ? 20000 : 100) < 90 ? 0 : below(5)];
        output += below(tokens) == 0 ? odd[below(std::size(odd))] : RandomReal(random);
    }
    if (below(2))
        output += blanks[below(5)];
    return {output, tokens + below(3)};
}

TEST(ReadReals, SayWhatReadRealSaysOfEachValue)
{
    const std::string bounds = "-1e6 1e6";
    std::mt19937_64 random(37);
    for (int round = 0; round < 16; ++round) {
        for (bool strict : {false, true}) {
            auto [output, count] = RandomReals(random, strict);
            const std::string start = strict ? "strict out " : "";
            harness::Verdict expected = harness::RunVerifier(
                READER_PROBE, {start + OneByOne("x", count, bounds, strict, false), output, ""},
                ResultForm::None);
            const std::string batch = start + Batch("x", count, bounds);
            const std::string where =
                (strict ? "strict, round " : "round ") + std::to_string(round);
            batch_ways::ExpectEveryWayToSay(READER_PROBE, "reals", batch, output, expected, where);
        }
    }
}

// Reals of 1 to 19 significant digits, a point at every place among them
// or none, three signs, `count` of them, each but the first after
// `separator`: wherever the loop meets the end of what a step reads at
// once, some token crosses it at each place.
std::string EveryShape(std::size_t count, const std::string& separator)
{
    const std::string digits = "9123456789012345678";
    const char* signs[] = {"", "-", "+"};
    std::string output;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0)
            output += separator;
        std::string token = digits.substr(0, i * 7 % 19 + 1);
        const std::size_t point = i * 5 % (token.size() + 2);
        if (point <= token.size())
            token.insert(point, ".");
        output += signs[i % 3] + token;
    }
    return output;
}

struct BatchCase {
    const char* name;
    std::string output;
    // Values read first, in a batch of their own within the widest bounds,
    // so that the batch of `count` starts after a value.
    std::size_t lead;
    std::size_t count;
    std::string bounds;  // "MIN MAX"
    bool strict;
    int exitCode;  // ReadReal's, one value at a time
};

std::ostream& operator<<(std::ostream& out, const BatchCase& c)
{
    return out << c.name;
}

std::string Repeated(const std::string& text, int times)
{
    std::string repeated;
    for (int i = 0; i < times; ++i)
        repeated += text;
    return repeated;
}

// Where the ways' steps meet the edges of what they take: 15, 16 and 17
// significant digits, exponents, signs, ".5" and "5.", values at the bounds
// and past them, infinite bounds, a refused token after a run of good ones
// and before more, blanks that outrun a step, separators that a strict
// stream refuses, too few values. Each way says what ReadReal says of each
// value.
TEST(ReadReals, SayWhatReadRealSaysAtTheEdgesOfWhatTheyTake)
{
    const std::string wide = "-1e308 1e308";
    const std::string infinite = "-1e999 1e999";
    const std::string run = EveryShape(60, " ");
    const std::string more = " " + run;
    const std::string longBlanks = std::string(70, ' ') + "\t\r\n" + std::string(70, '\n');
    const BatchCase cases[] = {
        {"EveryShape", EveryShape(400, " ") + "\n", 0, 400, wide, false, 0},
        {"EveryShapeStrict", EveryShape(400, " ") + "\n", 0, 400, wide, true, 0},
        {"EveryShapeAnyBlanks", EveryShape(300, "\r\n\t"), 0, 300, wide, false, 0},
        {"FifteenToSeventeenDigits",
         Repeated("123456789012345 1234567890123456 12345678901234567 0.123456789012345 "
                  "1234567.890123456 9007199254740993 -9007199254740993 4503599627370497.5 "
                  "0.30000000000000004 ",
                  20),
         0, 180, wide, false, 0},
        {"Exponents", Repeated("1e5 -2.5E-3 3e+2 .5e1 5.e-1 1E0 -0e0 7e22 1e-320 ", 20), 0, 180,
         wide, false, 0},
        {"SignsAndHalves", Repeated("+1 -1 +0.5 -.5 .5 5. +5. -5. 0 -0 +0 0.0 ", 20), 0, 240, wide,
         false, 0},
        {"AtTheBounds", Repeated("-1.5 2.5 2.50 -1.50 -15e-1 2.5000000000000001 ", 20), 0, 120,
         "-1.5 2.5", true, 0},
        {"PastTheGreatest", run + " 2.5000000000001" + more, 0, 62, "-1e308 2.5", false, 1},
        {"BelowTheLeast", run + " -1e308" + more, 0, 62, "-1e307 1e308", false, 1},
        {"InfiniteBounds", run + " 1e300 -1e300" + more, 0, 122, infinite, false, 0},
        {"BeyondTheLargestDouble", run + " 1e309" + more, 0, 62, infinite, false, 1},
        {"ExponentWithoutDigits", run + " 1e" + more, 0, 62, wide, false, 2},
        {"TwoPoints", run + " 1.2.3" + more, 0, 62, wide, false, 2},
        {"LonePoint", run + " ." + more, 0, 62, wide, false, 2},
        {"LoneSign", run + " -" + more, 0, 62, wide, false, 2},
        {"Infinity", run + " inf" + more, 0, 62, infinite, false, 2},
        {"NotANumber", run + " nan" + more, 0, 62, wide, false, 2},
        {"ByteAfterDigits", run + " 1.5\xB0" + more, 0, 62, wide, false, 2},
        {"LongToken", run + " 0." + std::string(300, '0') + "1" + more, 0, 121, wide, false, 0},
        {"BlanksOutrunAStep", run + longBlanks + run + longBlanks + "7", 0, 121, wide, false, 0},
        {"StrictTab", run + "\t1" + more, 0, 62, wide, true, 2},
        {"StrictTwoSpaces", run + "  1" + more, 0, 62, wide, true, 2},
        {"StrictLineEnd", run + "\r\n1" + more, 0, 62, wide, true, 2},
        {"StrictAfterALead", run + "\t1" + more, 20, 42, wide, true, 2},
        {"StrictBlankFirst", " " + run, 0, 60, wide, true, 2},
        {"NarrowBoundsAfterALead", run + " 6" + more, 20, 42, "-1e308 5", false, 1},
        {"BoundsInTheWrongOrder", run, 20, 40, "5 1", false, 1},
        {"FewerThanAsked", run, 0, 61, wide, false, 2},
        {"FewerThanAskedStrict", run + " ", 0, 61, wide, true, 2},
    };
    for (const BatchCase& c : cases) {
        const std::string start = c.strict ? "strict out " : "";
        const std::string oneByOne = start + OneByOne("w", c.lead, wide, c.strict, false) +
                                     OneByOne("x", c.count, c.bounds, c.strict, c.lead > 0);
        std::string batch = start;
        if (c.lead > 0)
            batch += Batch("w", c.lead, wide) + (c.strict ? "space out " : "");
        batch += Batch("x", c.count, c.bounds);
        harness::Verdict expected =
            harness::RunVerifier(READER_PROBE, {oneByOne, c.output, ""}, ResultForm::None);
        EXPECT_EQ(expected.exitCode, c.exitCode) << c << ": " << expected.out;
        for (std::string_view way : quelvar::reader_ways::WaysHere("reals")) {
            harness::SetEnvironment("READER_PROBE_WAYS", "reals=" + std::string(way));
            harness::Verdict verdict =
                harness::RunVerifier(READER_PROBE, {batch, c.output, ""}, ResultForm::None);
            EXPECT_EQ(verdict.out, expected.out) << c << ", " << way;
            EXPECT_EQ(verdict.exitCode, expected.exitCode) << c << ", " << way;
        }
    }
    harness::SetEnvironment("READER_PROBE_WAYS", "");
}

// What a batch's messages say, byte for byte: the name with the index, or
// none, the place, the jury's file's Fail.
TEST(ReadReals, NameEachValueWithItsIndex)
{
    const struct {
        const char* name;
        std::string script, output, answer, console;
        int exitCode;
    } cases[] = {
        {"Values", "reals 3 -9 9 x out", "1.5 -2\n.25", "", "ok [1.5][-2][0.25]", 0},
        {"None", "reals 0 -9 9 x out", "", "", "ok ", 0},
        {"OutOfRange", "reals 3 -9 9 x out", "1 2 12.5", "",
         "wrong answer x[3] = 12.5 is outside [-9, 9] (line 1, token 3)", 1},
        {"Refused", "reals 3 -9 9 x out", "1 2e 3", "",
         "wrong output format x[2]: expected a real number, found \"2e\" (line 1, token 2)", 2},
        {"NoName", "reals 2 -9 9 - out", "1 a", "",
         "wrong output format expected a real number, found \"a\" (line 1, token 2)", 2},
        {"TheEnd", "reals 3 -9 9 x out", "1 2", "",
         "wrong output format Unexpected end-of-file: expected a real number for x[3] "
         "(line 1, token 3)",
         2},
        {"StrictTwoSpaces", "strict out reals 3 -9 9 x out", "1  2 3", "",
         "wrong output format x[2]: expected a real number, found a space (line 1, column 3)", 2},
        {"AnswerIsTheJurys", "reals 2 -9 9 x ans", "", "4 1x",
         "FAIL x[2]: expected a real number, found \"1x\" (line 1, token 2) (ans.txt)", 3},
    };
    for (const auto& c : cases) {
        for (std::string_view way : quelvar::reader_ways::WaysHere("reals")) {
            harness::SetEnvironment("READER_PROBE_WAYS", "reals=" + std::string(way));
            // Blanks after the content let the ways' steps take the values.
            for (const std::string& padding : {std::string(), std::string(100, ' ')}) {
                harness::Verdict verdict = harness::RunVerifier(
                    READER_PROBE, {c.script, c.output + padding, c.answer}, ResultForm::None);
                EXPECT_EQ(verdict.out, c.console + " \r\n") << c.name << ", " << way;
                EXPECT_EQ(verdict.exitCode, c.exitCode) << c.name << ", " << way;
            }
        }
    }
    harness::SetEnvironment("READER_PROBE_WAYS", "");
}

}  // namespace
