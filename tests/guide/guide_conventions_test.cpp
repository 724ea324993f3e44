// The guide's one verifier under each of the three testing systems.
#include "harness.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/stat.h>

using namespace std::string_literals;

namespace {

// The message is kept without a line ending because each convention ends it differently. The CMS
// test has no column of its own: it derives its expectations from whether `ours` is 0.
struct Case {
    const char* output;
    int ours, icpc;  // exit codes
    std::string message;
};

// Each output is judged against the answer 42. The last two rows differ in our exit code, 1 for a
// wrong answer and 2 for a wrong format, but share 43 under ICPC, where the message alone tells
// them apart.
const Case cases[] = {
    {"42", 0, 42, "ok 42"},
    {"41", 1, 43, "wrong answer expected 42, found 41"},
    {"42 43", 2, 43, "wrong output format Extra information in output file"},
};

TEST(GuideEverywhere, OurConventionAsTheSmallestVerifier)
{
    for (const Case& c : cases) {
        // The empty string still makes an in.txt, with no bytes in it; only an unset optional
        // would leave the file out.
        harness::Verdict verdict =
            harness::RunVerifier(EVERYWHERE, {"", c.output, "42"}, harness::ResultForm::None);
        EXPECT_EQ(verdict.exitCode, c.ours) << c.output;
        EXPECT_EQ(verdict.out, c.message + " \r\n");
    }
}

TEST(GuideEverywhere, IcpcWritesTheJudgeMessage)
{
    for (const Case& c : cases) {
        harness::Scratch scratch;
        scratch.Write("in.txt", "");
        scratch.Write("ans.txt", "42");
        std::string out = scratch.Write("out.txt", c.output);
        // The directory has to exist before the run, as the package format has the judge provide
        // it. The contestant's output is not among the arguments: it arrives on standard input.
        mkdir(scratch.Path("feedback").c_str(), 0700);
        harness::Run run = harness::RunProgram(EVERYWHERE_ICPC, {"in.txt", "ans.txt", "feedback"},
                                               scratch.Dir(), {harness::Stdin::FromPath, out});
        EXPECT_EQ(run.exitCode, c.icpc) << c.output;
        // The verdict travels by exit code and feedback file alone, so both streams must stay
        // empty.
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(scratch.Read("feedback/judgemessage.txt"), c.message + "\n");
    }
}

TEST(GuideEverywhere, CmsWritesTheScoreAndTheLines)
{
    for (const Case& c : cases) {
        harness::Scratch scratch;
        scratch.Write("in.txt", "");
        scratch.Write("ans.txt", "42");
        scratch.Write("out.txt", c.output);
        // The output goes by name here and standard input is empty. Passing a Stdin at all picks
        // the overload that captures standard error, which is compared below.
        harness::Run run = harness::RunProgram(EVERYWHERE_CMS, {"in.txt", "ans.txt", "out.txt"},
                                               scratch.Dir(), harness::Stdin{});
        bool accepted = c.ours == 0;
        // A wrong output exits with 0 as well, since the score on standard output carries the
        // verdict: 41 gives "0.0", then "translate:wrong" and the message on standard error.
        EXPECT_EQ(run.exitCode, 0) << c.output;
        EXPECT_EQ(run.out, accepted ? "1.0\n" : "0.0\n");
        EXPECT_EQ(run.err, std::string(accepted ? "translate:success" : "translate:wrong") +
                               "\nADMIN_MESSAGE: " + c.message + "\n");
    }
}

// Refused before the files are looked at: a missing output too.
TEST(GuideEverywhere, ExtraArgumentsAreRefused)
{
    for (const char* output : {"out.txt", "missing.txt"}) {
        harness::Scratch scratch;
        scratch.Write("in.txt", "");
        scratch.Write("ans.txt", "42");
        scratch.Write("out.txt", "42");
        harness::Run run =
            harness::RunProgram(EVERYWHERE_CMS, {"in.txt", "ans.txt", output, "float_tolerance"},
                                scratch.Dir(), harness::Stdin{});
        EXPECT_EQ(run.exitCode, 1) << output;
        // No score may be printed with the refusal, which also differs from a verdict by its exit
        // code of 1.
        EXPECT_EQ(run.out, "") << output;
        EXPECT_EQ(run.err, "FAIL Unexpected extra argument: float_tolerance\n") << output;
    }
}

// The guide's pieces on scores and passes, under the ICPC format: what each
// leaves in the feedback directory.
TEST(GuideScores, IcpcPointsMultiplierAndPasses)
{
    // The script becomes in.txt: its first word picks the piece and the rest is that piece's own
    // input. In "pass pass 1\n7\n" the second "pass" opens the line with the pass number, and
    // "7\n" is the state, expected again under "pass 2" in nextpass.in. Pass 3 expects a score
    // instead, the 7 points that the piece hands to EndPass.
    const struct {
        const char* script;
        const char* file;  // the score or next input, by name
        std::string bytes;
        std::string judgeMessage;
    } cases[] = {
        {"reached 0.5 points", "score.txt", "50.0\n", "ok reached\n"},
        {"reached 0.5 multiplier", "score_multiplier.txt", "0.5\n", "ok reached\n"},
        {"pass pass 1\n7\n", "nextpass.in", "pass 2\n7\n", "ok pass 1\n"},
        {"pass pass 3\n", "score.txt", "7.0\n", "ok pass 3\n"},
    };
    for (const auto& c : cases) {
        harness::Scratch scratch;
        scratch.Write("in.txt", c.script);
        scratch.Write("ans.txt", "");
        std::string out = scratch.Write("out.txt", "");
        mkdir(scratch.Path("feedback").c_str(), 0700);
        harness::Run run = harness::RunProgram(FRAGMENTS_ICPC, {"in.txt", "ans.txt", "feedback"},
                                               scratch.Dir(), {harness::Stdin::FromPath, out});
        EXPECT_EQ(run.exitCode, 42) << c.script;
        // Read gives an empty optional for a file that was not written, so a missing score fails
        // the comparison instead of passing as empty bytes.
        EXPECT_EQ(scratch.Read("feedback/"s + c.file), c.bytes) << c.script;
        EXPECT_EQ(scratch.Read("feedback/judgemessage.txt"), c.judgeMessage) << c.script;
    }
}

// The script that leaves 50.0 in score.txt under ICPC must print the bare fraction 0.5 here, with
// the partial message in place of success or wrong.
TEST(GuideScores, CmsTakesTheFraction)
{
    harness::Scratch scratch;
    scratch.Write("in.txt", "reached 0.5 points");
    scratch.Write("ans.txt", "");
    scratch.Write("out.txt", "");
    harness::Run run = harness::RunProgram(FRAGMENTS_CMS, {"in.txt", "ans.txt", "out.txt"},
                                           scratch.Dir(), harness::Stdin{});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "0.5\n");
    EXPECT_EQ(run.err, "translate:partial\nADMIN_MESSAGE: ok reached\n");
}

}  // namespace
