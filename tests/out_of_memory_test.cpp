// Running out of memory is a failure of the verifier like any other: compare
// runs under a small address-space limit on tokens that need more than it:
// an answer through a pipe cannot be read again, so its token is held, whole
// for a wrong answer's comment or while it agrees with the output's.
#include "harness.h"

#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>

namespace {

using harness::ResultForm;

// A limit that leaves compare room to start and to compare short tokens,
// and tokens that take more than it the moment they are held.
constexpr int limitKiB = 8192;
constexpr std::size_t tokenSize = std::size_t{12} << 20;

const std::string staleResult = harness::PlainResult(0, "1");

// Runs compare in `scratch` under the limit, with `resultArgs` after the
// three files; a piped answer is ans.txt fed through a pipe.
harness::Run RunLimited(const harness::Scratch& scratch, bool pipedAnswer,
                        const std::vector<std::string>& resultArgs)
{
    std::string script = "ulimit -v " + std::to_string(limitKiB) + " || exit 99; ";
    script += pipedAnswer ? "cat ans.txt | \"$0\" in.txt out.txt /dev/stdin \"$@\""
                          : "exec \"$0\" in.txt out.txt ans.txt \"$@\"";
    std::vector<std::string> args{"-c", script, COMPARE};
    args.insert(args.end(), resultArgs.begin(), resultArgs.end());
    return harness::RunProgram("/bin/sh", args, scratch.Dir());
}

harness::Run RunLimited(const harness::Scratch& scratch, bool pipedAnswer, ResultForm form)
{
    std::vector<std::string> resultArgs;
    if (form != ResultForm::None)
        resultArgs.push_back("res.txt");
    if (form == ResultForm::Xml)
        resultArgs.push_back("-appes");
    return RunLimited(scratch, pipedAnswer, resultArgs);
}

struct Layout {
    const char* name;
    std::string answer, output;
    bool pipedAnswer;
    // What a run without a result file shows, and what goes in the file.
    std::string out;
    std::string comment;
    int exitCode;
};

TEST(OutOfMemory, IsAFailOnEveryChannel)
{
    if (harness::addressSanitizer)
        GTEST_SKIP() << "a program built with AddressSanitizer cannot start under a memory limit";
    const std::string tail(tokenSize, 'x');
    const std::string oom = "Out of memory";
    const Layout layouts[] = {
        // The limit leaves room for the comparison itself.
        {"short tokens", "1 b", "1 a", false, "wrong answer at 2 expected: B, found: A \r\n",
         "at 2 expected: B, found: A", 1},
        {"short tokens, piped", "1 xb", "1 xa", true,
         "wrong answer at 2 expected: XB, found: XA \r\n", "at 2 expected: XB, found: XA", 1},
        // A wrong answer's comment holds a piped answer's token whole.
        {"two long tokens", "1 b" + tail, "1 a" + tail, true, "FAIL " + oom + " \r\n", oom, 3},
        // A piped answer is kept while its token agrees with the output's.
        {"a long piped token", "1 " + tail + "b", "1 " + tail + "a", true, "FAIL " + oom + " \r\n",
         oom, 3},
    };
    for (const Layout& layout : layouts) {
        harness::Scratch scratch;
        scratch.Write("in.txt", "");
        scratch.Write("ans.txt", layout.answer);
        scratch.Write("out.txt", layout.output);
        const struct {
            ResultForm form;
            std::string out;
            std::optional<std::string> result;
            int exitCode;
        } channels[] = {
            {ResultForm::None, layout.out, std::nullopt, layout.exitCode},
            {ResultForm::Plain, "\r\n", harness::PlainResult(layout.exitCode, layout.comment),
             layout.exitCode == 3 ? 3 : 0},
            {ResultForm::Xml, "\r\n", harness::XmlResult(layout.exitCode, layout.comment),
             layout.exitCode == 3 ? 3 : 0},
        };
        for (const auto& c : channels) {
            // An earlier test's verdict must not survive this one.
            if (c.form != ResultForm::None)
                scratch.Write("res.txt", staleResult);
            harness::Run run = RunLimited(scratch, layout.pipedAnswer, c.form);
            const int form = static_cast<int>(c.form);
            EXPECT_EQ(run.out, c.out) << layout.name << ", form " << form;
            EXPECT_EQ(scratch.Read("res.txt"), c.result) << layout.name << ", form " << form;
            EXPECT_EQ(run.exitCode, c.exitCode) << layout.name << ", form " << form;
        }
    }
}

// A result file that cannot take the record leaves the verdict to the
// console and the exit code.
TEST(OutOfMemory, WithAResultFileThatCannotBeWrittenIsToldOnTheConsole)
{
    if (harness::addressSanitizer)
        GTEST_SKIP() << "a program built with AddressSanitizer cannot start under a memory limit";
    const std::string tail(tokenSize, 'x');
    harness::Scratch scratch;
    scratch.Write("in.txt", "");
    scratch.Write("ans.txt", "1 b" + tail);
    scratch.Write("out.txt", "1 a" + tail);
    harness::Run run = RunLimited(scratch, true, {"/dev/full"});
    EXPECT_EQ(run.out, "FAIL Out of memory \r\n");
    EXPECT_EQ(run.exitCode, 3);
}

// Under ICPC the report writes judgeerror.txt, whose path it built at
// start-up: a feedback directory's name of any length costs it nothing,
// even where no allocation but the smallest succeeds any more.
TEST(OutOfMemory, UnderIcpcNeedsNothingThatGrowsWithTheArguments)
{
    if (harness::addressSanitizer)
        GTEST_SKIP() << "a program built with AddressSanitizer cannot start under a memory limit";
    const std::string tail(tokenSize, 'x');
    std::string longName;
    while (longName.size() < 30000)
        longName += "./";
    const struct {
        std::string directory;
        std::optional<std::string> judgeError;
    } cases[] = {
        {"feedback", "FAIL Out of memory\n"},
        {longName + "feedback", std::nullopt},
    };
    for (const auto& c : cases) {
        harness::Scratch scratch;
        scratch.Write("in.txt", "");
        scratch.Write("ans.txt", "1 b" + tail);
        scratch.Write("out.txt", "1 a" + tail);
        mkdir(scratch.Path("feedback").c_str(), 0700);
        std::string script = "ulimit -v " + std::to_string(limitKiB) + " || exit 99; " +
                             "cat out.txt | \"$0\" in.txt ans.txt \"$1\"";
        harness::Run run =
            harness::RunProgram("/bin/sh", {"-c", script, TIGHT_COMPARE_ICPC, c.directory},
                                scratch.Dir(), harness::Stdin{});
        EXPECT_EQ(run.exitCode, 1) << c.directory.size();
        EXPECT_EQ(run.err, "FAIL Out of memory\n") << c.directory.size();
        EXPECT_EQ(scratch.Read("feedback/judgeerror.txt"), c.judgeError) << c.directory.size();
        EXPECT_EQ(scratch.Read("feedback/judgemessage.txt"), std::nullopt) << c.directory.size();
    }
}

}  // namespace
