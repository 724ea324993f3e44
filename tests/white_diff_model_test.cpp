// compare-cms against a plain model of CMS's white-diff, on seeded random
// answers and outputs made of words in both cases, numbers, bytes 26 and 0,
// the six whitespace bytes, and empty lines in the middle and at the end.
//
// The cases come from a base seed, new on every run and printed; set
// QUELVAR_WHITE_DIFF_SEED to it to run the same cases again.
#include "harness.h"
#include "model_seed.h"
#include "white_diff_model.h"

#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <iostream>
#include <random>
#include <string>
#include <vector>

namespace {

using white_diff_model::Judge;

// compare-cms's administrators' line as the model says it.
std::string Judged(const std::string& err)
{
    const std::string admin = "ADMIN_MESSAGE: ";
    std::size_t at = err.find(admin);
    if (at == std::string::npos)
        return "unexpected: " + err;
    return white_diff_model::Judged(err.substr(at + admin.size()));
}

// ---- The cases --------------------------------------------------------------

class Generator : public model_seed::Random {
public:
    using Random::Random;

    std::string Word()
    {
        return Pick({"yes", "YES", "Yes", "1", "-2", "3.5", "1e5", "1E5",
                     "a\x1A"
                     "b",
                     "\x1A", std::string("x\0y", 3), "#", "abc"});
    }

    // Whitespace within a line: never a line feed.
    std::string Space() { return Pick({" ", " ", "  ", "\t", "\v", "\f", "\r", " \r"}); }

    std::string Line()
    {
        std::string line = OneIn(4) ? Space() : "";
        for (int words = Below(4); words > 0; --words)
            line += Word() + (words > 1 || OneIn(4) ? Space() : "");
        return line;
    }

    // The answer's line as an output might hold it: the same, its spaces
    // changed, a word changed or in other letters' case, split in two, or
    // another line.
    std::string Near(const std::string& line)
    {
        switch (Below(8)) {
        case 0:
            return Line();
        case 1: {
            std::string flipped = line;
            for (char& c : flipped)
                if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
                    c ^= 0x20;
            return flipped;
        }
        case 2:
            return line.empty()
                       ? line
                       : line.substr(0, line.size() / 2) + "\n" + line.substr(line.size() / 2);
        case 3:
        case 4: {
            std::string respaced;
            for (char c : line)
                respaced += c == ' ' ? Space() : std::string(1, c);
            return Space() + respaced + (OneIn(2) ? Space() : "");
        }
        default:
            return line;
        }
    }
};

// compare-cms on the two files, the output through a pipe when `fifo`,
// must give the model's verdict.
void ExpectAsModel(const std::string& answer, const std::string& output, bool fifo,
                   const std::string& what)
{
    harness::Scratch scratch;
    scratch.Write("in.txt", "");
    scratch.Write("ans.txt", answer);
    std::vector<std::string> args{"in.txt", "ans.txt", "out.txt"};
    harness::Run run;
    if (fifo) {
        harness::FifoWriter feeder(scratch.Path("out.txt"), output);
        run = harness::RunProgram(COMPARE_CMS, args, scratch.Dir(), harness::Stdin{});
    } else {
        scratch.Write("out.txt", output);
        run = harness::RunProgram(COMPARE_CMS, args, scratch.Dir(), harness::Stdin{});
    }
    std::string expected = Judge(output, answer);
    std::string found = Judged(run.err);
    std::string score = expected == "ok" ? "1.0\n" : "0.0\n";
    if (found == expected && run.out == score && run.exitCode == 0)
        return;
    ADD_FAILURE() << what << "\nanswer: \"" << answer << "\"\noutput: \"" << output
                  << "\"\nexpected " << expected << ", found " << found << " (" << run.out
                  << ", exit code " << run.exitCode << ")";
}

void RunCase(std::uint64_t seed)
{
    Generator random(seed);
    std::string answer, output;
    for (int count = random.Below(random.OneIn(10) ? 2000 : 6); count > 0; --count) {
        std::string line = random.Line();
        answer += line + "\n";
        if (!random.OneIn(30))
            output += (random.OneIn(4) ? random.Near(line) : line) + "\n";
        if (random.OneIn(30))
            output += random.OneIn(2) ? "\n" : random.Line() + "\n";
    }
    // The last line feed, or none; lines of whitespace after the last line.
    if (random.OneIn(3) && !answer.empty())
        answer.pop_back();
    if (random.OneIn(3) && !output.empty())
        output.pop_back();
    for (int blank = random.Below(3); blank > 0; --blank)
        (random.OneIn(2) ? answer : output) += random.Space() + "\n";

    ExpectAsModel(answer, output, random.OneIn(4), "case " + std::to_string(seed));
}

// Lines of words one space apart, some in CR LF, all changed once in the
// same way near an edge where compare-cms's scanning goes from one piece
// to the next: its chunks of 64 bytes, its forms of 8 KiB, the buffer of
// 64 KiB. Each change lands on the first whitespace at or after the edge,
// in the output and, the files swapped, in the answer.
TEST(WhiteDiffEdges, AgreesWithTheModelAtTheEdgesOfPieces)
{
    Generator random(5);
    std::string answer;
    while (answer.size() < 70000) {
        for (int words = 1 + random.Below(9); words > 0; --words)
            answer += random.Pick({"yes", "1", "-2", "abc", "x"}) + (words > 1 ? " " : "");
        answer += random.OneIn(8) ? "\r\n" : "\n";
    }
    struct Change {
        const char* what;
        std::string (*of)(const std::string& whitespace);
    };
    const Change changes[] = {
        {"whitespace respaced",
         [](const std::string& ws) { return ws == "\n" ? std::string(" \t\r\n\f") : "\t \v"; }},
        {"a line feed added", [](const std::string& ws) { return ws + "\n"; }},
        {"a line feed first", [](const std::string& ws) { return "\n" + ws; }},
        {"the whitespace gone", [](const std::string&) { return std::string(); }},
        {"a carriage return added", [](const std::string& ws) { return "\r" + ws; }},
        {"a word added", [](const std::string& ws) { return ws + "z "; }},
    };
    for (std::size_t edge : {64, 128, 8192, 16384, 65536}) {
        for (std::size_t near = edge - 2; near <= edge + 2; ++near) {
            std::size_t at = answer.find_first_of(" \r\n", near);
            std::size_t length = answer.compare(at, 2, "\r\n") == 0 ? 2 : 1;
            for (const Change& change : changes) {
                std::string changed = answer.substr(0, at) + change.of(answer.substr(at, length)) +
                                      answer.substr(at + length);
                std::string what = std::string(change.what) + " at " + std::to_string(at);
                ExpectAsModel(answer, changed, near % 2 == 0, what);
                ExpectAsModel(changed, answer, near % 2 != 0, what + ", in the answer");
            }
        }
    }
}

class WhiteDiffModel : public testing::TestWithParam<int> {};

TEST_P(WhiteDiffModel, AgreesWithCompareCms)
{
    static const std::uint64_t base = model_seed::Base("QUELVAR_WHITE_DIFF_SEED");
    constexpr int cases = 150;
    for (int i = 0; i < cases; ++i)
        RunCase(base + static_cast<std::uint64_t>(GetParam() * cases + i));
}

INSTANTIATE_TEST_SUITE_P(Shard, WhiteDiffModel, testing::Range(0, 4));

}  // namespace
