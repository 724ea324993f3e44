// The guide's input validator as the guide tells it: the example's input
// valid, a space too many invalid with its place, --help the usage.
#include "harness.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct Case {
    const char* input;
    int icpc, plain;  // exit codes
    std::string line;
};

const Case cases[] = {
    {"5\n1 7 3 9 4\n11\n", 42, 0, "valid \n"},
    {"5\n1 7 3 9 4 \n11\n", 43, 1,
     "invalid expected a line feed, found a space (line 2, column 10)\n"},
    {"2\n1 2\n3\n\n", 43, 1,
     "invalid expected the end of the file, found a line feed (line 4, column 1)\n"},
};

TEST(GuideValidator, JudgesTheInputOnEitherChannel)
{
    for (const Case& c : cases) {
        harness::Scratch scratch;
        // Holds the file's path, so the same value can serve both runs below.
        harness::Stdin in{harness::Stdin::FromPath, scratch.Write("in.txt", c.input)};
        harness::Run icpc = harness::RunProgram(VALIDATOR_ICPC, {}, scratch.Dir(), in);
        EXPECT_EQ(icpc.exitCode, c.icpc) << c.input;
        // Both builds must give the same line, this one on standard output and the plain one on
        // standard error.
        EXPECT_EQ(icpc.out, c.line);
        harness::Run plain = harness::RunProgram(VALIDATOR_PLAIN, {}, scratch.Dir(), in);
        EXPECT_EQ(plain.exitCode, c.plain) << c.input;
        EXPECT_EQ(plain.err, c.line);
    }
}

TEST(GuideValidator, TellsItsCommandLineOnHelp)
{
    harness::Scratch scratch;
    // No input file is written: the usage must come with standard input empty.
    harness::Run run = harness::RunProgram(VALIDATOR_ICPC, {"--help"}, scratch.Dir(), {});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "Usage: validator [<ARGUMENT>...] < <INPUT-FILE>\n"
                       "Validates an input of pair_sum.\n");
}

}  // namespace
