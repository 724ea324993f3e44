// compare in a world that fails around it: files that cannot be read,
// result files that cannot be written, and a standard output that is
// closed, broken or full.
#include "harness.h"

#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

const std::vector<std::string> plainArgs{"in.txt", "out.txt", "ans.txt"};

// Reading it from its start fails with an I/O error.
const std::string mem = "/proc/self/mem";

std::vector<std::string> WithResult(std::vector<std::string> args, const std::string& result)
{
    args.push_back(result);
    return args;
}

// ---- Read errors ----------------------------------------------------------

// A read that fails at the start of a file; seam_test.cpp has reads that
// fail half way through one.
TEST(ReadErrors, ReachTheResultFile)
{
    harness::Scratch scratch;
    scratch.Write("in.txt", "");
    scratch.Write("file.txt", "1");
    for (bool outputFails : {true, false}) {
        std::vector<std::string> args{"in.txt", outputFails ? mem : "file.txt",
                                      outputFails ? "file.txt" : mem, "res.txt"};
        harness::Run run = harness::RunProgram(COMPARE, args, scratch.Dir());
        std::string message = "Read error" + mem + (outputFails ? "" : " (" + mem + ")");
        EXPECT_EQ(run.out, "\r\n") << outputFails;
        EXPECT_EQ(run.exitCode, 3) << outputFails;
        EXPECT_EQ(scratch.Read("res.txt"), harness::PlainResult(3, message)) << outputFails;
    }
}

// ---- Standard output ------------------------------------------------------

// Runs compare with its standard output in the state `console`, and with
// the default action for SIGPIPE, whatever the test process has set.
int RunWithConsole(harness::Stdout console, const std::vector<std::string>& args,
                   const std::string& dir)
{
    harness::Launch launch(COMPARE, args, dir);
    launch.out = console;
    return harness::RunProgram(launch).exitCode;
}

TEST(StandardOutput, ThatFailsLeavesTheVerdictToExitCodeAndResultFile)
{
    // A comment longer than a pipe holds: the console is written more than once.
    const std::string token(200000, 'x');
    harness::Scratch scratch;
    scratch.Write("in.txt", "");
    scratch.Write("out.txt", token + "a");
    scratch.Write("ans.txt", token + "b");
    const std::string comment = "at 1 expected: " + std::string(token.size(), 'X') +
                                "B, found: " + std::string(token.size(), 'X') + "A";
    using harness::Stdout;
    for (Stdout console : {Stdout::Closed, Stdout::BrokenPipe, Stdout::Full}) {
        int kind = static_cast<int>(console);
        EXPECT_EQ(RunWithConsole(console, plainArgs, scratch.Dir()), 1) << kind;
        std::filesystem::remove(scratch.Path("res.txt"));
        EXPECT_EQ(RunWithConsole(console, WithResult(plainArgs, "res.txt"), scratch.Dir()), 0)
            << kind;
        EXPECT_TRUE(scratch.Read("res.txt") == harness::PlainResult(1, comment)) << kind;
        EXPECT_EQ(RunWithConsole(console, {"in.txt", "out.txt"}, scratch.Dir()), 3) << kind;
    }
}

// ---- File-size limits -----------------------------------------------------

// Runs compare under a file-size limit of `limit` bytes, with SIGXFSZ at its
// default action (which kills) or ignored. Standard output is a pipe whose
// bytes are returned, or, when `consoleFile` is named, that file in `dir`.
harness::Run RunWithSizeLimit(std::uint64_t limit, bool ignoreXfsz,
                              const std::vector<std::string>& args, const std::string& dir,
                              const std::string& consoleFile)
{
    harness::Launch launch(COMPARE, args, dir);
    if (!consoleFile.empty()) {
        launch.out = harness::Stdout::File;
        launch.outFile = consoleFile;
    }
    launch.fileSize = limit;
    launch.ignoreFileSizeSignal = ignoreXfsz;
    return harness::RunProgram(launch);
}

TEST(FileSizeLimits, LeaveNoPartialRecordAndTheExitCodeIsTheVerdicts)
{
    const std::string token(200000, 'x');
    const std::string cannotWrite = "FAIL Can not write to Result file \r\n";
    struct Case {
        const char* name;
        std::uint64_t limit;
        bool ignoreXfsz;
        bool accepted;  // or a wrong answer with a comment of 400 KB
        std::vector<std::string> resultArgs;
        std::optional<std::string> before, after;  // res.txt before and after the run
        std::string out;
        int exitCode;
    } cases[] = {
        {"a long record past the limit", 65536, true, false, {"res.txt"}, {}, {}, cannotWrite, 3},
        {"a long record past the limit over an older result",
         65536,
         true,
         false,
         {"res.txt"},
         harness::PlainResult(0, "1"),
         {},
         cannotWrite,
         3},
        {"a long XML record past the limit",
         65536,
         true,
         false,
         {"res.txt", "-appes"},
         {},
         {},
         cannotWrite,
         3},
        {"a long record past the limit, SIGXFSZ not ignored",
         65536,
         false,
         false,
         {"res.txt"},
         {},
         {},
         cannotWrite,
         3},
        {"accepted at a limit of 0", 0, true, true, {"res.txt"}, {}, {}, cannotWrite, 3},
        {"accepted at a limit of 0, SIGXFSZ not ignored",
         0,
         false,
         true,
         {"res.txt", "-appes"},
         harness::PlainResult(0, "1"),
         {},
         cannotWrite,
         3},
    };
    for (const Case& c : cases) {
        harness::Scratch scratch;
        scratch.Write("in.txt", "");
        scratch.Write("out.txt", c.accepted ? "1" : token + "a");
        scratch.Write("ans.txt", c.accepted ? "1" : token + "b");
        if (c.before)
            scratch.Write("res.txt", *c.before);
        std::vector<std::string> args = plainArgs;
        args.insert(args.end(), c.resultArgs.begin(), c.resultArgs.end());
        harness::Run run = RunWithSizeLimit(c.limit, c.ignoreXfsz, args, scratch.Dir(), "");
        EXPECT_EQ(run.out, c.out) << c.name;
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name;
        // Told by its size: a record left behind may be hundreds of KB.
        std::optional<std::string> left = scratch.Read("res.txt");
        EXPECT_TRUE(left == c.after)
            << c.name << ": " << (left ? std::to_string(left->size()) + " bytes" : "no file");
    }
}

// A console that cannot take the verdict line leaves the exit code alone.
TEST(FileSizeLimits, OnStandardOutputLeaveTheExitCodeAlone)
{
    harness::Scratch scratch;
    scratch.Write("in.txt", "");
    scratch.Write("ans.txt", "1");
    for (const char* output : {"1", "2"}) {
        scratch.Write("out.txt", output);
        harness::Run run = RunWithSizeLimit(0, false, plainArgs, scratch.Dir(), "console.txt");
        EXPECT_EQ(run.exitCode, output[0] == '1' ? 0 : 1) << output;
        EXPECT_EQ(scratch.Read("console.txt"), "") << output;
    }
}

}  // namespace
