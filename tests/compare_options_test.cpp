// --help and --version of the three comparison programs, and the command
// lines that only look like them, which stay each convention's failure.
#include "harness.h"

#include <quelvar/quelvar.h>

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct Program {
    const char* path;
    const char* name;
    quelvar::Convention convention;
    // The command line that --help shows: the convention's, but for
    // compare-icpc, which names the flags it takes, and compare-cms, which
    // takes no argument beyond the files.
    std::string commandLine;
    // The command line that a bad one's usage message shows: the
    // convention's, with no extra argument for compare-cms, which refuses
    // them all.
    std::string usage;
};

const Program programs[] = {
    {COMPARE, "quelvar-compare", quelvar::Convention::Quelvar,
     std::string(quelvar::UsageArguments(quelvar::Convention::Quelvar)),
     std::string(quelvar::UsageArguments(quelvar::Convention::Quelvar))},
    {COMPARE_ICPC, "quelvar-compare-icpc", quelvar::Convention::Icpc,
     "<INPUT-FILE> <ANSWER-FILE> <FEEDBACK-DIR> [case_sensitive] [space_change_sensitive] "
     "[float_absolute_tolerance <E>] [float_relative_tolerance <E>] [float_tolerance <E>] "
     "< <OUTPUT-FILE>",
     std::string(quelvar::UsageArguments(quelvar::Convention::Icpc))},
    {COMPARE_CMS, "quelvar-compare-cms", quelvar::Convention::Cms,
     "<INPUT-FILE> <ANSWER-FILE> <OUTPUT-FILE>", "<INPUT-FILE> <ANSWER-FILE> <OUTPUT-FILE>"},
};

// Each run gets a new directory of its own, which lives until the program has ended, so no run
// sees files of another.
harness::Run RunWith(const Program& program, const std::vector<std::string>& args)
{
    harness::Scratch scratch;
    return harness::RunProgram(program.path, args, scratch.Dir(), harness::Stdin{});
}

std::string Usage(const Program& program)
{
    return "Program must be run with the following arguments: " + program.usage;
}

TEST(CompareOptions, HelpPrintsTheUsageOnStandardOutput)
{
    for (const Program& program : programs) {
        SCOPED_TRACE(program.name);
        harness::Run run = RunWith(program, {"--help"});
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.err, "");
        std::string usageLine =
            std::string("Usage: ") + program.name + " " + program.commandLine + "\n";
        // Only the start is compared, so text may follow. Output shorter than the usage line gives
        // a shorter substr and fails here without an exception.
        EXPECT_EQ(run.out.substr(0, usageLine.size()), usageLine);
        // The leading line feed ties the match to the start of a line.
        EXPECT_NE(run.out.find("\n  --version  show the version and exit\n"), std::string::npos);
        const std::string end = "\nSee the manual page quelvar-compare(1).\n";
        // Has to stop the test: with shorter output the unsigned subtraction below would wrap and
        // substr would throw.
        ASSERT_GE(run.out.size(), end.size());
        EXPECT_EQ(run.out.substr(run.out.size() - end.size()), end);
    }
}

TEST(CompareOptions, VersionPrintsTheProjectVersion)
{
    for (const Program& program : programs) {
        SCOPED_TRACE(program.name);
        harness::Run run = RunWith(program, {"--version"});
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.out, std::string(program.name) + " " + PROJECT_VERSION + "\n");
        EXPECT_EQ(run.err, "");
    }
}

// Only the exact option, alone, is answered; anything like it is a bad
// command line as before, whichever convention judges it.
TEST(CompareOptions, LookAlikesStayUsageFailures)
{
    // The rows cover an option with company on either side, two valid options together, other
    // case, short and bare forms, a stray '=', a cut-off name, an empty argument and no arguments
    // at all.
    const std::vector<std::vector<std::string>> lookAlikes{{"--help", "x"},
                                                           {"--version", "--help"},
                                                           {"x", "--help"},
                                                           {"--HELP"},
                                                           {"-h"},
                                                           {"help"},
                                                           {"--help="},
                                                           {"--versio"},
                                                           {""},
                                                           {}};
    for (const Program& program : programs) {
        for (const std::vector<std::string>& args : lookAlikes) {
            // The count tells the last two rows apart, as both show an empty first argument: one
            // has 1 argument, the other 0. The empty check keeps args[0] from being read when
            // there is none.
            SCOPED_TRACE(std::string(program.name) + " with " + std::to_string(args.size()) +
                         " arguments, the first [" + (args.empty() ? "" : args[0]) + "]");
            harness::Run run = RunWith(program, args);
            // Under this convention the verdict goes to standard output with a space and CR LF at
            // its end, and the exit code is 3. The other two keep standard output empty and report
            // on standard error, with a plain line feed and exit code 1.
            if (program.convention == quelvar::Convention::Quelvar) {
                EXPECT_EQ(run.exitCode, 3);
                EXPECT_EQ(run.out, "FAIL " + Usage(program) + " \r\n");
            } else {
                EXPECT_EQ(run.exitCode, 1);
                EXPECT_EQ(run.out, "");
                EXPECT_EQ(run.err, "FAIL " + Usage(program) + "\n");
            }
        }
    }
}

// An answer that did not reach its reader is not a success.
TEST(CompareOptions, AnUnwritableStandardOutputIsExitCode1)
{
    for (const Program& program : programs) {
        for (const char* option : {"--help", "--version"}) {
            SCOPED_TRACE(std::string(program.name) + " " + option);
            harness::Scratch scratch;
            // The shell is there only to redirect standard output to /dev/full, where writes fail
            // for lack of space. The arguments after the script become $0, the program, and $1,
            // the option. Since exec replaces the shell, the exit code is the program's own. So
            // short a text may sit in a buffer until it is flushed, so the program has to notice a
            // failure that comes as late as that.
            harness::Run run = harness::RunProgram(
                "/bin/sh", {"-c", "exec \"$0\" \"$1\" >/dev/full", program.path, option},
                scratch.Dir(), harness::Stdin{});
            EXPECT_EQ(run.exitCode, 1);
        }
    }
}

}  // namespace
