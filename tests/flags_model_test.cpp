// The plain model of the default validator (flags_model.h) against
// compare-icpc, under every combination of its flags and none, on seeded
// random answers and outputs made of numbers, words, the six whitespace
// bytes, bytes 26 and 0.
//
// The cases come from a base seed, new on every run and printed; set
// QUELVAR_FLAGS_MODEL_SEED to it to run the same cases again.
#include "flags_model.h"
#include "harness.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using namespace flags_model;

class Generator {
public:
    explicit Generator(std::uint64_t seed) : random_(seed) {}

    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    bool OneIn(int n) { return Below(n) == 0; }

    std::string Pick(const std::vector<std::string>& from)
    {
        return from[static_cast<std::size_t>(Below(static_cast<int>(from.size())))];
    }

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
            if (end == token.c_str())
                return token;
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
    std::mt19937_64 random_;
};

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

    harness::Scratch scratch;
    scratch.Write("in.txt", "");
    scratch.Write("ans.txt", answer);
    mkdir(scratch.Path("feedback").c_str(), 0700);
    std::vector<std::string> args{"in.txt", "ans.txt", "feedback"};
    args.insert(args.end(), flags.arguments.begin(), flags.arguments.end());
    harness::Run run;
    if (random.OneIn(4)) {
        harness::FifoWriter feeder(scratch.Path("out.pipe"), output);
        run = harness::RunProgram(COMPARE_ICPC, args, scratch.Dir(),
                                  {harness::Stdin::FromPath, scratch.Path("out.pipe")});
    } else {
        run = harness::RunProgram(COMPARE_ICPC, args, scratch.Dir(),
                                  {harness::Stdin::FromPath, scratch.Write("out.txt", output)});
    }
    std::string expected = Judge(output, answer, flags);
    std::string found = Judged(scratch.Read("feedback/judgemessage.txt").value_or("(none)"));
    int code = expected.rfind("ok ", 0) == 0 ? 42 : 43;
    if (found == expected && run.exitCode == code)
        return;
    std::string shownFlags;
    for (const std::string& argument : flags.arguments)
        shownFlags += " " + argument;
    ADD_FAILURE() << "case " << seed << ", flags" << shownFlags << "\nanswer: \"" << answer
                  << "\"\noutput: \"" << output << "\"\nexpected " << expected << ", found "
                  << found << " (exit code " << run.exitCode << ", " << run.err << ")";
}

class FlagsModel : public testing::TestWithParam<int> {};

TEST_P(FlagsModel, AgreesWithCompareIcpc)
{
    static const std::uint64_t base = [] {
        const char* text = std::getenv("QUELVAR_FLAGS_MODEL_SEED");
        return text != nullptr ? std::strtoull(text, nullptr, 10)
                               : std::random_device{}() * 1000003ull;
    }();
    std::cout << "base seed " << base << " (QUELVAR_FLAGS_MODEL_SEED=" << base
              << " runs these cases again)" << std::endl;
    constexpr int cases = 150;
    for (int i = 0; i < cases; ++i)
        RunCase(base + static_cast<std::uint64_t>(GetParam() * cases + i));
}

INSTANTIATE_TEST_SUITE_P(Shard, FlagsModel, testing::Range(0, 4));

}  // namespace
