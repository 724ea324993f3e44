// What the guide says of its interactor, against a contestant's program
// through pipes.
#include "harness.h"
#include "harness_interaction.h"

#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

struct Case {
    std::vector<std::string> contestant;
    int exitCode;
    std::string message;
    std::string transcript;
};

TEST(GuideInteractor, AsksPairByPair)
{
    const Case cases[] = {
        {{"say", "3", "12"}, 42, "ok 2 sums\n", "> 3\n< 1 2\n> 12\n< 5 7\n"},
        // A contestant that reads to the end of its input sees it before the
        // interactor waits for the end of the contestant's output.
        {{"say-then-wait", "3", "12"}, 42, "ok 2 sums\n", "> 3\n< 1 2\n> 12\n< 5 7\n< (end)\n"},
        {{"say", "3", "13"},
         43,
         "wrong answer pair 2: expected 12, found 13\n",
         "> 3\n< 1 2\n> 13\n< 5 7\n"},
        {{"say", "3", "12", "1"},
         43,
         "wrong output format Extra information in output file\n",
         "> 3\n< 1 2\n> 12\n< 5 7\n> 1\n< (end)\n"},
    };
    for (const Case& c : cases) {
        harness::Scratch scratch;
        scratch.Write("in.txt", "1 2 5 7");
        scratch.Write("ans.txt", "3 12");
        mkdir(scratch.Path("feedback").c_str(), 0700);
        harness::Interaction run =
            harness::RunIcpcInteraction({SUM_INTERACTOR, {"in.txt", "ans.txt", "feedback"}},
                                        {CONTESTANT, c.contestant}, scratch.Dir(), 60);
        EXPECT_EQ(run.verifier.exitCode, c.exitCode) << c.message;
        EXPECT_EQ(scratch.Read("feedback/judgemessage.txt"), c.message);
        EXPECT_EQ(run.contestant.err, c.transcript);
    }
}

}  // namespace
