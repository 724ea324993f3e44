// The command line: usage failures and the result-file settings.
#include "probe_case.h"

#include <gtest/gtest.h>

using harness::ResultForm;

namespace {

const std::string usageLine =
    "FAIL Program must be run with the following arguments: "
    "<INPUT-FILE> <OUTPUT-FILE> <ANSWER-FILE> [<Result_File> [-appes]] \r\n";

TEST(CommandLine, WrongArgumentsAreAFailOnTheConsole)
{
    harness::Scratch scratch;
    scratch.Write("in.txt", "");
    const std::vector<std::vector<std::string>> commandLines = {
        {},
        {"in.txt", "in.txt"},
        {"in.txt", "in.txt", "in.txt", "res.txt", "-appes", "x"},
        {"in.txt", "in.txt", "in.txt", "res.txt", "-xml"},
        {"in.txt", "in.txt", "in.txt", "res.txt", "appes"},
    };
    for (const std::vector<std::string>& args : commandLines) {
        harness::Run run = harness::RunProgram(PROBE, args, scratch.Dir());
        EXPECT_EQ(run.out, usageLine) << args.size();
        EXPECT_EQ(run.exitCode, 3) << args.size();
        EXPECT_EQ(scratch.Read("res.txt"), std::nullopt) << args.size();
    }
}

// An empty result file name is the jury's mistake, told before any file
// opens: a missing output does not hide it.
TEST(CommandLine, AnEmptyResultFileNameIsAFailOnTheConsole)
{
    harness::Scratch scratch;
    scratch.Write("in.txt", "");
    scratch.Write("ans.txt", "1");
    for (const char* output : {"ans.txt", "missing.txt"}) {
        for (const std::vector<std::string>& rest :
             std::vector<std::vector<std::string>>{{""}, {"", "-appes"}}) {
            std::vector<std::string> args{"in.txt", output, "ans.txt"};
            args.insert(args.end(), rest.begin(), rest.end());
            harness::Run run = harness::RunProgram(PROBE, args, scratch.Dir());
            EXPECT_EQ(run.out, "FAIL Can not write to Result file \r\n") << output << args.size();
            EXPECT_EQ(run.exitCode, 3) << output << args.size();
        }
    }
}

TEST(CommandLine, TheXmlFlagIsReadInAnyCase)
{
    harness::Scratch scratch;
    scratch.Write("in.txt", "verdict 1");
    scratch.Write("out.txt", "");
    for (const char* flag : {"-Appes", "-APPES", "-aPpEs"}) {
        harness::Run run = harness::RunProgram(
            PROBE, {"in.txt", "out.txt", "ans.txt", "res.txt", flag}, scratch.Dir());
        EXPECT_EQ(run.out, "\r\n") << flag;
        EXPECT_EQ(run.exitCode, 0) << flag;
        EXPECT_EQ(scratch.Read("res.txt"), harness::XmlResult(1, "")) << flag;
    }
}

#ifdef _WIN32
// On Windows the library reads the wide command line in place of argv, but
// only while argv is that command line: not when a verifier hands StartUp
// arguments reordered (as many as the command line has) or one fewer.
// Elsewhere argv is all there is, and the test could not fail.
TEST(CommandLine, AnArgvOfTheVerifiersOwnIsTakenAsGiven)
{
    harness::Scratch scratch;
    for (const char* name : {"in.txt", "out.txt", "ans.txt"})
        scratch.Write(name, "");
    const std::vector<std::vector<std::string>> commandLines = {
        {"in.txt", "out.txt", "ans.txt"},
        {"drop", "in.txt", "out.txt", "ans.txt"},
    };
    for (const std::vector<std::string>& args : commandLines) {
        harness::Run run = harness::RunProgram(OWN_ARGV_VERIFIER, args, scratch.Dir());
        EXPECT_EQ(run.out, "ok in.txt|ans.txt|out.txt \r\n") << args[0];
        EXPECT_EQ(run.exitCode, 0) << args[0];
    }
}
#endif

TEST(SampleVerifier, CompilesAgainstThePublicHeaderAndRuns)
{
    harness::Verdict ok =
        harness::RunVerifier(SAMPLE_VERIFIER, {"", "yes\n", "x"}, ResultForm::None);
    EXPECT_EQ(ok.out, "ok YES \r\n");
    EXPECT_EQ(ok.exitCode, 0);
    harness::Verdict empty =
        harness::RunVerifier(SAMPLE_VERIFIER, {"", "yes", " \n"}, ResultForm::None);
    EXPECT_EQ(empty.out, "FAIL empty answer \r\n");
    EXPECT_EQ(empty.exitCode, 3);
}

}  // namespace
