// On a terminal the verdict line is coloured and a failure rings the bell;
// the bytes between the colour sequences are those of a redirected run.
#include "harness.h"

#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Runs the probe in `dir` with its standard output on a raw terminal, so
// that the line discipline adds no carriage returns of its own.
harness::Run RunOnTerminal(const std::string& dir, const std::vector<std::string>& args)
{
    int terminal;
    pid_t pid = forkpty(&terminal, nullptr, nullptr, nullptr);
    if (pid == 0) {
        termios mode;
        tcgetattr(STDOUT_FILENO, &mode);
        cfmakeraw(&mode);
        tcsetattr(STDOUT_FILENO, TCSANOW, &mode);
        std::vector<char*> argv{const_cast<char*>(PROBE)};
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        if (chdir(dir.c_str()) == 0)
            execv(PROBE, argv.data());
        _exit(127);
    }
    harness::Run run;
    char block[4096];
    // The terminal reports EIO once the program has gone.
    for (ssize_t count; (count = read(terminal, block, sizeof block)) > 0;)
        run.out.append(block, static_cast<std::size_t>(count));
    close(terminal);
    int status;
    waitpid(pid, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

struct TerminalCase {
    const char* script;
    const char* output;
    std::string expected;
    int exitCode;
};

TEST(Terminal, ColoursEachPieceAndRingsOnFail)
{
    const std::string grey = "\033[0m";
    const TerminalCase cases[] = {
        {"rest ans", "", "\033[0;92mok " + grey + grey + "x " + grey + "\r\n" + grey, 0},
        {"rest ans verdict 1", "", "\033[0;91mwrong answer " + grey + grey + "x " + grey + "\r\n" + grey, 1},
        {"rest ans", "extra",
         "\033[0;96mwrong output format " + grey + grey + "Extra information in output file " +
             grey + "\r\n" + grey,
         2},
        {"rest ans verdict 3", "", "\a\033[0;91mFAIL " + grey + grey + "x " + grey + "\r\n", 3},
    };
    harness::Scratch scratch;
    scratch.Write("ans.txt", "x");
    for (const TerminalCase& c : cases) {
        scratch.Write("in.txt", c.script);
        scratch.Write("out.txt", c.output);
        harness::Run run = RunOnTerminal(scratch.Dir(), {"in.txt", "out.txt", "ans.txt"});
        EXPECT_EQ(run.out, c.expected) << c.script;
        EXPECT_EQ(run.exitCode, c.exitCode) << c.script;
    }
}

TEST(Terminal, AResultFileLeavesOnlyTheLineEnd)
{
    harness::Scratch scratch;
    scratch.Write("in.txt", "verdict 1");
    scratch.Write("out.txt", "");
    harness::Run run =
        RunOnTerminal(scratch.Dir(), {"in.txt", "out.txt", "ans.txt", "res.txt"});
    EXPECT_EQ(run.out, "\r\n\033[0m");
    EXPECT_EQ(run.exitCode, 0);
}

}  // namespace
