// compare in a world that fails around it: files that cannot be read,
// result files that cannot be written, and a standard output that is
// closed, broken or full.
#include "harness.h"

#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

const std::vector<std::string> plainArgs{"in.txt", "out.txt", "ans.txt"};

// Reading it from its start fails with an I/O error.
const std::string mem = "/proc/self/mem";

std::vector<std::string> WithResult(std::vector<std::string> args, const std::string& result)
{
    args.push_back(result);
    return args;
}

std::string PlainResult(int code, const std::string& text, const std::string& comment)
{
    return ".Quelvar Result Number = " + std::to_string(code) +
           "\r\n.Result name (optional) = " + text + "\r\n.Check Comments = " + comment + "\r\n";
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
        EXPECT_EQ(scratch.Read("res.txt"), PlainResult(3, "FAIL ", message)) << outputFails;
    }
}

// ---- Standard output ------------------------------------------------------

enum class Console { Closed, BrokenPipe, Full };

// Runs compare with its standard output in the state `console`, and with
// the default action for SIGPIPE, whatever the test process has set.
int RunWithConsole(Console console, const std::vector<std::string>& args, const std::string& dir)
{
    std::vector<char*> argv{const_cast<char*>(COMPARE)};
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    int pipeEnds[2] = {-1, -1};
    if (console == Console::Closed)
        posix_spawn_file_actions_addclose(&actions, STDOUT_FILENO);
    if (console == Console::Full)
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/full", O_WRONLY, 0);
    if (console == Console::BrokenPipe) {
        if (pipe(pipeEnds) != 0)
            throw std::runtime_error("pipe");
        close(pipeEnds[0]);  // nobody will ever read
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    }
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t signals;
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&attributes, &signals);
    sigaddset(&signals, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &signals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    pid_t pid;
    int failed = posix_spawn(&pid, COMPARE, &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (pipeEnds[1] >= 0)
        close(pipeEnds[1]);
    if (failed != 0)
        throw std::runtime_error("cannot start compare");
    int status;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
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
    for (Console console : {Console::Closed, Console::BrokenPipe, Console::Full}) {
        int kind = static_cast<int>(console);
        EXPECT_EQ(RunWithConsole(console, plainArgs, scratch.Dir()), 1) << kind;
        std::filesystem::remove(scratch.Path("res.txt"));
        EXPECT_EQ(RunWithConsole(console, WithResult(plainArgs, "res.txt"), scratch.Dir()), 0)
            << kind;
        EXPECT_TRUE(scratch.Read("res.txt") == PlainResult(1, "wrong answer ", comment)) << kind;
        EXPECT_EQ(RunWithConsole(console, {"in.txt", "out.txt"}, scratch.Dir()), 3) << kind;
    }
}

// ---- File-size limits -----------------------------------------------------

// Runs compare under a file-size limit of `limit` bytes, with SIGXFSZ at its
// default action (which kills) or ignored. Standard output is a pipe whose
// bytes are returned, or, when `consoleFile` is named, that file in `dir`.
harness::Run RunWithSizeLimit(rlim_t limit, bool ignoreXfsz, const std::vector<std::string>& args,
                              const std::string& dir, const std::string& consoleFile)
{
    std::vector<char*> argv{const_cast<char*>(COMPARE)};
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const std::string consolePath = consoleFile.empty() ? "" : dir + "/" + consoleFile;
    const rlimit size{limit, limit};
    struct sigaction action {};
    action.sa_handler = ignoreXfsz ? SIG_IGN : SIG_DFL;
    sigemptyset(&action.sa_mask);

    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        throw std::runtime_error("pipe");
    pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error("fork");
    if (pid == 0) {
        // Between fork and exec only calls that are safe there.
        int console = consolePath.empty()
                          ? pipeEnds[1]
                          : open(consolePath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        if (console < 0 || dup2(console, STDOUT_FILENO) < 0 || close(pipeEnds[0]) != 0 ||
            close(pipeEnds[1]) != 0 || chdir(dir.c_str()) != 0 ||
            setrlimit(RLIMIT_FSIZE, &size) != 0 || sigaction(SIGXFSZ, &action, nullptr) != 0)
            _exit(127);
        execv(COMPARE, argv.data());
        _exit(127);
    }
    close(pipeEnds[1]);
    harness::Run run;
    char block[4096];
    for (ssize_t count; (count = read(pipeEnds[0], block, sizeof block)) > 0;)
        run.out.append(block, static_cast<std::size_t>(count));
    close(pipeEnds[0]);
    int status;
    waitpid(pid, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

TEST(FileSizeLimits, LeaveNoPartialRecordAndTheExitCodeIsTheVerdicts)
{
    const std::string token(200000, 'x');
    const std::string cannotWrite = "FAIL Can not write to Result file \r\n";
    struct Case {
        const char* name;
        rlim_t limit;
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
         "old result",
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
         "old result",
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
