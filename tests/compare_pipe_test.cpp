// Output and answer that arrive through pipes: their content ends where the
// writer closes, and a pipe cannot be read twice, so a long token is kept
// whole while it is compared.
#include "harness.h"

#include <gtest/gtest.h>

namespace {

TEST(ComparePipe, LongTokenOfAPipedAnswerIsShownWhole)
{
    const std::string body(300000, 'q');
    const std::string upper(300000, 'Q');
    harness::Scratch scratch;
    scratch.Write("in.txt", "");
    scratch.Write("out.txt", "1 x" + body + "c");
    harness::Run run;
    {
        harness::FifoWriter writer(scratch.Path("ans.pipe"), {"1\nx" + body + "b\n"});
        run = harness::RunProgram(COMPARE, {"in.txt", "out.txt", "ans.pipe"}, scratch.Dir());
    }
    EXPECT_EQ(run.out, "wrong answer at 2 expected: X" + upper + "B, found: X" + upper + "C \r\n");
    EXPECT_EQ(run.exitCode, 1);
}

TEST(ComparePipe, OutputEndsWhereItsWriterCloses)
{
    const struct {
        const char* name;
        std::string answer;
        std::vector<std::string> outputPieces;
        std::string out;
        int exitCode;
    } cases[] = {
        {"whole", "1 2 3", {"1", " 2", "\r\n", "3\n"}, "ok 3 \r\n", 0},
        {"early", "1 2 3", {"1 ", "2"}, "wrong answer file too short \r\n", 1},
        {"inside a token",
         "1 2 345",
         {"1 2 3", "4"},
         "wrong answer at 3 expected: 345, found: 34 \r\n",
         1},
        {"at once", "1", {}, "wrong answer file too short \r\n", 1},
        {"nothing expected", "", {}, "ok 0 \r\n", 0},
    };
    for (const auto& c : cases) {
        harness::Scratch scratch;
        scratch.Write("in.txt", "");
        scratch.Write("ans.txt", c.answer);
        harness::Run run;
        {
            harness::FifoWriter writer(scratch.Path("out.txt"), c.outputPieces);
            run = harness::RunProgram(COMPARE, {"in.txt", "out.txt", "ans.txt"}, scratch.Dir());
        }
        EXPECT_EQ(run.out, c.out) << c.name;
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name;
    }
}

// Megabytes of a token through a pipe on either side, written in pieces,
// differing only at its end: what is kept of the answer's token spans many
// reads, and the comment shows both tokens whole.
TEST(ComparePipe, AVeryLongTokenThroughEitherPipeIsShownWhole)
{
    std::string body;
    for (int i = 0; i < (3 << 20) + 5; ++i)
        body += static_cast<char>('a' + i % 26);
    std::string upper = body;
    for (char& c : upper)
        c = static_cast<char>(c - 32);
    const std::string expected =
        harness::PlainResult(1, "at 1 expected: " + upper + "X, found: " + upper + "Y");
    for (const std::string piped : {"out.txt", "ans.txt"}) {
        const bool outputPiped = piped == "out.txt";
        harness::Scratch scratch;
        scratch.Write("in.txt", "");
        scratch.Write(outputPiped ? "ans.txt" : "out.txt", body + (outputPiped ? "x" : "y"));
        const std::string fed = body + (outputPiped ? "y" : "x");
        std::vector<std::string> pieces;
        for (std::size_t at = 0; at < fed.size(); at += 100000)
            pieces.push_back(fed.substr(at, 100000));
        harness::Run run;
        {
            harness::FifoWriter writer(scratch.Path(piped), pieces);
            run = harness::RunProgram(COMPARE, {"in.txt", "out.txt", "ans.txt", "res.txt"},
                                      scratch.Dir());
        }
        EXPECT_EQ(run.out, "\r\n") << piped;
        EXPECT_EQ(run.exitCode, 0) << piped;
        // Compared as a whole: a failure would print megabytes.
        EXPECT_TRUE(scratch.Read("res.txt") == expected) << piped;
    }
}

}  // namespace
