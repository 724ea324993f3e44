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

#ifdef _WIN32
// A checker that includes <windows.h> itself, before or after the library:
// each keeps the system's names and macros, and the library its behaviour.
struct WindowsHeaderCase {
    const char* program;
    const char* output;
    const char* out;
    int exitCode;
};

TEST(OneHeader, CheckerWithWindowsHeaderJudges)
{
    const WindowsHeaderCase cases[] = {
        {WINDOWS_H_FIRST, "yes\n", "ok answer file [yes], found 3 bytes \r\n", 0},
        {WINDOWS_H_LAST, "yes\n", "ok answer file [yes], found 3 bytes \r\n", 0},
        {WINDOWS_H_FIRST, "no", "wrong answer answer file [yes], found 2 bytes \r\n", 1},
        {WINDOWS_H_LAST, "yess", "wrong answer answer file [yes], found 4 bytes \r\n", 1},
    };
    for (const WindowsHeaderCase& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " on " + c.output);
        harness::Verdict verdict =
            harness::RunVerifier(c.program, {"", c.output, "yes"}, ResultForm::None);
        EXPECT_EQ(verdict.out, c.out);
        EXPECT_EQ(verdict.exitCode, c.exitCode);
    }
}
#endif

}  // namespace
