// Faults that only a POSIX system stages on demand: a file whose reading
// fails.
#include "harness.h"

#include <gtest/gtest.h>

namespace {

// Reading /proc/self/mem from its start fails with an I/O error.
TEST(StreamFiles, AReadErrorIsChargedToItsStream)
{
    harness::Scratch scratch;
    scratch.Write("file", "");
    const std::string broken = "/proc/self/mem";
    const std::string charged = "FAIL Read error" + broken + " (" + broken + ") \r\n";
    const struct {
        std::vector<std::string> args;
        std::string out;
    } cases[] = {
        {{"file", broken, "file"}, "FAIL Read error" + broken + " \r\n"},
        {{"file", "file", broken}, charged},
        {{broken, "file", "file"}, charged},
    };
    for (const auto& c : cases) {
        harness::Run run = harness::RunProgram(PROBE, c.args, scratch.Dir());
        EXPECT_EQ(run.out, c.out) << c.args[0] << " " << c.args[1] << " " << c.args[2];
        EXPECT_EQ(run.exitCode, 3) << c.args[0] << " " << c.args[1] << " " << c.args[2];
    }
}

}  // namespace
