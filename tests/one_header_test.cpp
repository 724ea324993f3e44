// A checker of two files, each including the one header: one library for
// the whole program, so the verdict that the second file reports is told
// once, through the streams and the result file of the first file's StartUp.
#include "harness.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

using harness::ResultForm;

namespace {

TEST(OneHeader, SecondFileJudgesTheFirstFilesStreams)
{
    harness::Verdict verdict =
        harness::RunVerifier(TWO_FILES, {"", "no\n", "yes\n"}, ResultForm::None);
    EXPECT_EQ(verdict.out, "wrong answer expected yes, found no \r\n");
    EXPECT_EQ(verdict.exitCode, 1);
}

TEST(OneHeader, SecondFileTellsItsVerdictInTheFirstFilesResultFile)
{
    harness::Verdict verdict =
        harness::RunVerifier(TWO_FILES, {"", "yes", "yes\n"}, ResultForm::Plain);
    EXPECT_EQ(verdict.out, "\r\n");
    EXPECT_EQ(verdict.result, ".Quelvar Result Number = 0\r\n"
                              ".Result name (optional) = ok \r\n"
                              ".Check Comments = the word yes\r\n");
    EXPECT_EQ(verdict.exitCode, 0);
}

// Accepted looks past the token for more output, on the same stream.
TEST(OneHeader, SecondFileSeesTheRestOfTheOutput)
{
    harness::Verdict verdict =
        harness::RunVerifier(TWO_FILES, {"", "yes yes", "yes"}, ResultForm::None);
    EXPECT_EQ(verdict.out, "wrong output format Extra information in output file \r\n");
    EXPECT_EQ(verdict.exitCode, 2);
}

}  // namespace
