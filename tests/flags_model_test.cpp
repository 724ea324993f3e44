// A plain model of the default validator's flags against compare-icpc, on
// seeded random answers and outputs made of numbers, words and blanks. The
// model splits the files into runs of blanks and tokens, reads numbers by a
// plain statement of their syntax and the C library's strtod, and judges
// pair by pair.
//
// The cases come from a base seed, new on every run and printed; set
// QUELVAR_FLAGS_MODEL_SEED to it to run the same cases again.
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

struct Flags {
    bool caseSensitive = false, spaces = false, reals = false;
    double absolute = 0, relative = 0;
    std::vector<std::string> arguments;
};

// Blank runs and tokens in turn: runs[k] is the run before tokens[k], and
// the last run the one after the last token.
struct Split {
    std::vector<std::string> runs, tokens;
};

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

Split SplitFile(std::string file)
{
    file = file.substr(0, file.find('\x1A'));
    Split split;
    split.runs.emplace_back();
    bool inToken = false;
    for (char c : file) {
        if (IsBlank(c) && inToken)
            split.runs.emplace_back();
        if (!IsBlank(c) && !inToken)
            split.tokens.emplace_back();
        inToken = !IsBlank(c);
        (inToken ? split.tokens.back() : split.runs.back()) += c;
    }
    if (split.runs.size() == split.tokens.size())
        split.runs.emplace_back();
    return split;
}

std::string Upper(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 32);
    return text;
}

// The syntax as plainly as it can be said: sign, digits, point, digits
// (one digit at least), then e, sign, digits (one at least).
bool IsRealSyntax(const std::string& token)
{
    std::size_t i = 0, n = token.size();
    auto digits = [&] {
        std::size_t start = i;
        while (i < n && token[i] >= '0' && token[i] <= '9')
            ++i;
        return i - start;
    };
    if (i < n && (token[i] == '+' || token[i] == '-'))
        ++i;
    std::size_t count = digits();
    if (i < n && token[i] == '.') {
        ++i;
        count += digits();
    }
    if (count == 0)
        return false;
    if (i < n && (token[i] == 'e' || token[i] == 'E')) {
        ++i;
        if (i < n && (token[i] == '+' || token[i] == '-'))
            ++i;
        if (digits() == 0)
            return false;
    }
    return i == n;
}

std::optional<double> Real(const std::string& token)
{
    if (!IsRealSyntax(token))
        return std::nullopt;
    return std::strtod(token.c_str(), nullptr);
}

bool Agree(const std::string& expected, const std::string& found, const Flags& flags)
{
    if (flags.caseSensitive ? expected == found : Upper(expected) == Upper(found))
        return true;
    std::optional<double> e = flags.reals ? Real(expected) : std::nullopt;
    if (!e || !std::isfinite(*e))
        return false;
    std::optional<double> f = Real(found);
    if (!f)
        return false;
    double d = std::fabs(*e - *f);
    return *e == *f || d <= flags.absolute || d <= flags.relative * std::fabs(*e);
}

// The judgement as the start of judgemessage.txt: "ok N", "token N", "blanks N",
// "file too short" or "file too long".
std::string Judge(const std::string& output, const std::string& answer, const Flags& flags)
{
    Split o = SplitFile(output), a = SplitFile(answer);
    for (std::size_t i = 0;; ++i) {
        if (flags.spaces && o.runs[i] != a.runs[i])
            return "blanks " + std::to_string(i);
        if (i == a.tokens.size())
            return i == o.tokens.size() ? "ok " + std::to_string(i) : "file too long";
        if (i == o.tokens.size())
            return "file too short";
        if (!Agree(a.tokens[i], o.tokens[i], flags))
            return "token " + std::to_string(i + 1);
    }
}

// compare-icpc's judgemessage.txt as the model says it.
std::string Judged(const std::string& message)
{
    auto starts = [&](const std::string& prefix) { return message.rfind(prefix, 0) == 0; };
    auto number = [&](std::size_t at) {
        return std::to_string(std::strtoull(message.c_str() + at, nullptr, 10));
    };
    if (starts("ok "))
        return "ok " + number(3);
    if (starts("wrong answer token "))
        return "token " + number(19);
    if (starts("wrong answer the blanks before the first token"))
        return "blanks 0";
    if (starts("wrong answer the blanks after token "))
        return "blanks " + number(36);
    if (starts("wrong answer file too short"))
        return "file too short";
    if (starts("wrong answer file too long"))
        return "file too long";
    return "unexpected: " + message;
}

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
        static const std::vector<std::string> odd = {
            "1.5", "1.50", "+1.5", "15e-1", "-0",    "0",   ".5", "5.", "1e400", "2e-400", "abc",
            "ABC", "nan",  "NaN",  "inf",   "0x1p3", "1,5", "e5", "1e", "-",     "Case",   "#1:"};
        if (OneIn(3))
            return Pick(odd);
        std::string number = std::to_string(Below(2000) - 1000);
        if (OneIn(2))
            number += "." + std::to_string(Below(1000000));
        if (OneIn(5))
            number += "e" + std::to_string(Below(7) - 3);
        return number;
    }

    std::string Blank() { return Pick({" ", " ", "\n", "\t", "\r\n", "  "}); }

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
        // Flags of no effect alone would take the path without flags.
        if (flags.arguments.empty()) {
            flags.caseSensitive = true;
            flags.arguments.push_back("case_sensitive");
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
