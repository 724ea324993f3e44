// The plain model of the default validator (flags_model.h) against
// compare-icpc, under every combination of its flags and none, on seeded
// random answers and outputs made of numbers, words, the six whitespace
// bytes, bytes 26 and 0.
//
// The cases come from a base seed, new on every run and printed; set
// QUELVAR_FLAGS_MODEL_SEED to it to run the same cases again.
#include "flags_model.h"
#include "harness.h"
#include "model_seed.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <iostream>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace flags_model;

class Generator : public model_seed::Random {
public:
    using Random::Random;

    std::string Token()
    {
        static const std::vector<std::string> odd = {"1.5",
                                                     "1.50",
                                                     "+1.5",
                                                     "15e-1",
                                                     "-0",
                                                     "0",
                                                     ".5",
                                                     "5.",
                                                     "1e400",
                                                     "2e-400",
                                                     "abc",
                                                     "ABC",
                                                     "nan",
                                                     "NaN",
                                                     "inf",
                                                     "0x1p3",
                                                     "1,5",
                                                     "e5",
                                                     "1e",
                                                     "-",
                                                     "Case",
                                                     "#1:",
                                                     "a\x1A"
                                                     "b",
                                                     "\x1A",
                                                     std::string("x\0y", 3),
                                                     "1.5e+",
                                                     "1E5"};
        if (OneIn(3))
            return Pick(odd);
        std::string number = std::to_string(Below(2000) - 1000);
        if (OneIn(2))
            number += "." + std::to_string(Below(1000000));
        if (OneIn(5))
            number += "e" + std::to_string(Below(7) - 3);
        return number;
    }

    std::string Blank() { return Pick({" ", " ", "\n", "\t", "\r\n", "  ", "\v", "\f", " \f\n"}); }

    // A token near the answer's: the same, in other letters' case, written
    // otherwise, moved by about a tolerance, or another.
    std::string Near(const std::string& token)
    {
        // Draws 3 to 5 fall to the default, so half the calls keep the token as it is.
        switch (Below(6)) {
        case 0:
            return Token();
        case 1: {
            std::string flipped = token;
            for (char& c : flipped)
                if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
                    c ^= 0x20;
            return flipped;
        }
        case 2: {
            char* end = nullptr;
            double value = std::strtod(token.c_str(), &end);
            // strtod leaves end at the start when it finds no number, as in abc. A token read in
            // part goes on as that part: 1e counts as 1.
            if (end == token.c_str())
                return token;
            // The moves fall on both sides of RandomFlags' tolerances: under an absolute 1e-6,
            // 1e-7 stays inside and 2e-6 goes outside. A move of 0 only respells the number, 1.50
            // as 1.5.
            static const double moves[] = {0, 1e-7, -1e-7, 1e-6, 0.5, 1, 2e-6};
            char text[64];
            std::snprintf(text, sizeof text, "%.17g", value + moves[Below(7)]);
            return text;
        }
        default:
            return token;
        }
    }

    Flags RandomFlags()
    {
        Flags flags;
        static const double tolerances[] = {0, 1e-6, 0.5, 1};
        static const char* const texts[] = {"0", "1e-6", "0.5", "1"};
        if (OneIn(3)) {
            flags.caseSensitive = true;
            flags.arguments.push_back("case_sensitive");
        }
        if (OneIn(3)) {
            flags.spaces = true;
            flags.arguments.push_back("space_change_sensitive");
        }
        int kind = Below(4), which = Below(4);
        if (kind > 0) {
            flags.reals = true;
            static const char* const names[] = {"", "float_absolute_tolerance",
                                                "float_relative_tolerance", "float_tolerance"};
            flags.arguments.push_back(names[kind]);
            flags.arguments.push_back(texts[which]);
            if (kind != 2)
                flags.absolute = tolerances[which];
            if (kind != 1)
                flags.relative = tolerances[which];
        }
        return flags;
    }

private:
    // Every draw advances the engine, so adding, dropping or reordering draws gives an old seed
    // other cases.
    std::mt19937_64 random_;
};

// compare-icpc's judgement against the model's: nothing when they agree,
// and otherwise what each said.
std::string Mismatch(const std::string& answer, const std::string& output, const Flags& flags,
                     bool piped)
{
    harness::FeedbackRun run =
        harness::RunOutputValidator(COMPARE_ICPC, output, answer, flags.arguments, piped);
    std::string expected = Judge(output, answer, flags);
    std::string found = Judged(run.judgeMessage.value_or("(none)"));
    int code = expected.rfind("ok ", 0) == 0 ? 42 : 43;
    if (found == expected && run.exitCode == code)
        return "";
    std::string shownFlags;
    for (const std::string& argument : flags.arguments)
        shownFlags += " " + argument;
    return "flags" + shownFlags + "\nanswer: \"" + answer + "\"\noutput: \"" + output +
           "\"\nexpected " + expected + ", found " + found + " (exit code " +
           std::to_string(run.exitCode) + ", " + run.err + ")";
}

void RunCase(std::uint64_t seed)
{
    Generator random(seed);
    std::vector<std::string> tokens;
    for (int count = random.Below(random.OneIn(10) ? 3000 : 8); count > 0; --count)
        tokens.push_back(random.Token());
    std::string answer = random.OneIn(4) ? random.Blank() : "";
    std::string output = random.OneIn(4) ? random.Blank() : "";
    bool sameBlanks = random.OneIn(2);
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        std::string blank = random.Blank();
        answer += (i ? blank : "") + tokens[i];
        if (i)
            output += sameBlanks && !random.OneIn(20) ? blank : random.Blank();
        output += random.OneIn(4) ? random.Near(tokens[i]) : tokens[i];
    }
    if (random.OneIn(2)) {
        std::string last = random.Blank();
        answer += last;
        output += sameBlanks ? last : "";
    }
    if (random.OneIn(8))
        output += random.Blank() + random.Token();
    if (random.OneIn(10))
        output += "\x1A" + random.Token();
    Flags flags = random.RandomFlags();
    std::string mismatch = Mismatch(answer, output, flags, random.OneIn(4));
    if (!mismatch.empty())
        ADD_FAILURE() << "case " << seed << ", " << mismatch;
}

class FlagsModel : public testing::TestWithParam<int> {};

TEST_P(FlagsModel, AgreesWithCompareIcpc)
{
    static const std::uint64_t base = model_seed::Base("QUELVAR_FLAGS_MODEL_SEED");
    constexpr int cases = 150;
    for (int i = 0; i < cases; ++i)
        RunCase(base + static_cast<std::uint64_t>(GetParam() * cases + i));
}

INSTANTIATE_TEST_SUITE_P(Shard, FlagsModel, testing::Range(0, 4));

// Pairs at the edges of the plain decimals that compare-icpc reads both of
// in one pass, each where that pass reads it: first in the files, with
// enough bytes after it, and after pairs that the pass has taken, whose
// values are alike and their bytes not. Each tolerance then decides on the
// values that strtod reads.
struct EdgePair {
    const char* answer;
    const char* output;
};

struct Tolerance {
    const char* flag;
    const char* text;
    double absolute, relative;
};

std::ostream& operator<<(std::ostream& os, const Tolerance& tolerance)
{
    return os << tolerance.flag << " " << tolerance.text;
}

const EdgePair pairs[] = {
    // 15, 16, 19 and 20 significant digits, and integers about 2^53.
    {"123456789.012345", "123456789.012346"},
    {"1234567890.123456", "1234567890.123457"},
    {"9007199254740992", "9007199254740993"},
    {"900719925474099.3", "900719925474099.2"},
    {"0.9007199254740993", "0.9007199254740992"},
    {"1234567890.123456789", "1234567890.123456788"},
    {"12345678901.23456789", "12345678901.23456788"},
    {"9999999999999999", "9999999999999998"},
    // Integers of their digits past 2^53, which a division of doubles
    // would round twice: each is the other's double.
    {"912885.6191324789", "912885.619132479"},
    {"9.415481469383071", "9.41548146938307"},
    // Leading zeros, which are no significant digits.
    {"0000000000000000000001.5", "1.5000001"},
    {"000.5", "0.5000001"},
    {"0.000000000000001", "0.0000000000000011"},
    {"-0000000000000.25", "-0.25"},
    // Exponents, and what only starts like one.
    {"1e5", "100000.1"},
    {"1E-3", "0.001"},
    {"1.5e+", "1.5"},
    {"1e", "1"},
    {"1.5e+2", "150"},
    // Points and signs at the ends of a token.
    {".5", "0.5000001"},
    {"5.", "5.0000001"},
    {".", "."},
    {"-", "-"},
    {"-", "+"},
    {"0", "."},
    {".", "-."},
    {"+.5", "0.5"},
    {"-.5", "-0.5000001"},
    {"+-5", "-5"},
    {"--5", "-5"},
    {"-0", "0"},
    {"-0.5", "0.5"},
    {"+1.5", "-1.5"},
    {"1.2.3", "1.2"},
    {"1.5x", "1.5"},
    // A control byte goes on a token, and a vertical tab ends it.
    {"1.5\x01", "1.5"},
    {"2.5\v", "2.50"},
    // Beyond and below the doubles.
    {"1e308", "1e308"},
    {"99999999999999999999", "99999999999999999998"},
    {"1e400", "1e401"},
    {"1e-320", "0"},
    // Tolerances met or missed by the last bit of a difference: 0.3 -
    // 0.2 is less than 0.1 in doubles, 0.4 - 0.3 more.
    {"0.3", "0.2"},
    {"0.4", "0.3"},
    {"1", "1.5"},
    {"1", "1.5000000000000002"},
    {"-8", "-10"},
    {"-8", "-10.000000000000002"},
};

class PlainDecimalEdges : public testing::TestWithParam<Tolerance> {};

TEST_P(PlainDecimalEdges, AgreeWithTheModel)
{
    const Tolerance& tolerance = GetParam();
    Flags flags;
    flags.reals = true;
    flags.absolute = tolerance.absolute;
    flags.relative = tolerance.relative;
    flags.arguments = {tolerance.flag, tolerance.text};
    // Enough bytes after a pair for the pass to read it, alike in both
    // files.
    std::string tail;
    for (int i = 0; i < 40; ++i)
        tail += " 7";
    tail += "\n";
    for (const EdgePair& pair : pairs) {
        const std::string answer = pair.answer, output = pair.output;
        for (bool piped : {false, true}) {
            EXPECT_EQ(Mismatch(answer + tail, output + tail, flags, piped), "") << "first";
            EXPECT_EQ(Mismatch("0.5 0.5 0.5 " + answer + tail, "0.50 0.50 0.50 " + output + tail,
                               flags, piped),
                      "")
                << "after three pairs";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Tolerances, PlainDecimalEdges,
                         testing::Values(Tolerance{"float_tolerance", "1e-6", 1e-6, 1e-6},
                                         Tolerance{"float_absolute_tolerance", "0.1", 0.1, 0},
                                         Tolerance{"float_absolute_tolerance", "0.5", 0.5, 0},
                                         Tolerance{"float_relative_tolerance", "0.25", 0, 0.25},
                                         Tolerance{"float_tolerance", "0", 0, 0}));

}  // namespace
