// Result files that are refused or cannot be written: the verdict becomes a
// Fail on the console, and no file of the run loses a byte.
#include "harness.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <ostream>
#include <set>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;

// Every run starts in a directory holding these files; a row refers to
// them by name. "$DIR/" at the start of an argument becomes the directory.
struct FixtureFile {
    const char* name;
    const char* bytes;
};
constexpr FixtureFile fixtureFiles[] = {
    {"out.txt", ""},
    {"ans.txt", "42\n"},
    {"target.txt", "keep"},
    {"open.txt", "anyone may write"},
};
// in.txt holds the row's probe script; dir is a directory. On POSIX
// systems also: sym, a symbolic link to ans.txt; hard, a hard link to it;
// link, a symbolic link to target.txt; dangling, one to ghost.txt, which
// does not exist; pipe, a named pipe; and open.txt may be written by all.

struct Refusal {
    const char* name;
    const char* script;
    std::vector<std::string> args;
    const char* absent;  // a file that must not exist afterwards, or nullptr
};

std::ostream& operator<<(std::ostream& os, const Refusal& c)
{
    return os << c.name;
}

class ResultFile : public testing::TestWithParam<Refusal> {};

TEST_P(ResultFile, ThatCannotBeUsedIsAFailOnTheConsole)
{
    const Refusal& c = GetParam();
    harness::Scratch scratch;
    scratch.Write("in.txt", c.script);
    for (const FixtureFile& file : fixtureFiles)
        scratch.Write(file.name, file.bytes);
    fs::create_directory(scratch.Path("dir"));
#ifndef _WIN32
    fs::create_symlink("ans.txt", scratch.Path("sym"));
    fs::create_hard_link(scratch.Path("ans.txt"), scratch.Path("hard"));
    fs::create_symlink("target.txt", scratch.Path("link"));
    fs::create_symlink("ghost.txt", scratch.Path("dangling"));
    mkfifo(scratch.Path("pipe").c_str(), 0600);
    chmod(scratch.Path("open.txt").c_str(), 0666);
#endif
    std::vector<std::string> args = c.args;
    for (std::string& arg : args)
        if (arg.rfind("$DIR/", 0) == 0)
            arg = scratch.Path(arg.substr(5));

    harness::Run run = harness::RunProgram(PROBE, args, scratch.Dir());
    EXPECT_EQ(run.out, "FAIL Can not write to Result file \r\n");
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(scratch.Read("in.txt"), c.script);
    for (const FixtureFile& file : fixtureFiles)
        EXPECT_EQ(scratch.Read(file.name), file.bytes) << file.name;
#ifndef _WIN32
    EXPECT_EQ(scratch.Read("hard"), "42\n");
    for (const char* link : {"sym", "link", "dangling"})
        EXPECT_TRUE(fs::is_symlink(scratch.Path(link))) << link;
    EXPECT_TRUE(fs::is_fifo(scratch.Path("pipe")));
#endif
    if (c.absent) {
        EXPECT_FALSE(fs::exists(fs::symlink_status(scratch.Path(c.absent)))) << c.absent;
    }
}

std::string CaseName(const testing::TestParamInfo<Refusal>& info)
{
    return info.param.name;
}

const Refusal refusals[] = {
    // Files that cannot be written.
    Refusal{"AcceptedInAMissingDirectory",
            "verdict 0",
            {"in.txt", "out.txt", "ans.txt", "missing/res.txt"},
            "missing"},
    Refusal{"WrongAnswerInAMissingDirectoryXml",
            "verdict 1",
            {"in.txt", "out.txt", "ans.txt", "missing/res.txt", "-APPES"},
            "missing"},
    Refusal{"ADirectory", "verdict 1", {"in.txt", "out.txt", "ans.txt", "dir", "-appes"}, nullptr},
#ifndef _WIN32
    Refusal{
        "AcceptedOnAFullDisk", "verdict 0", {"in.txt", "out.txt", "ans.txt", "/dev/full"}, nullptr},
    Refusal{"WrongAnswerOnAFullDiskXml",
            "verdict 1",
            {"in.txt", "out.txt", "ans.txt", "/dev/full", "-appes"},
            nullptr},
    Refusal{"AReadErrorOnAFullDisk",
            "verdict 0",
            {"in.txt", "out.txt", "/proc/self/mem", "/dev/full"},
            nullptr},
#endif
    // The files of the run, while their streams hold them.
    Refusal{
        "TheAnswer", "verdict 1", {"in.txt", "out.txt", "ans.txt", "ans.txt", "-appes"}, nullptr},
    Refusal{"TheAnswerByAnotherPath",
            "verdict 1",
            {"in.txt", "out.txt", "ans.txt", "./ans.txt", "-appes"},
            nullptr},
    Refusal{"TheInput", "verdict 1", {"in.txt", "out.txt", "ans.txt", "in.txt", "-appes"}, nullptr},
    Refusal{"TheInputByItsFullPath",
            "verdict 1",
            {"in.txt", "out.txt", "ans.txt", "$DIR/in.txt"},
            nullptr},
    Refusal{
        "TheOutput", "verdict 1", {"in.txt", "out.txt", "ans.txt", "out.txt", "-appes"}, nullptr},
    Refusal{"TheOutputByAWayRound",
            "verdict 1",
            {"in.txt", "out.txt", "ans.txt", "dir/../out.txt"},
            nullptr},
#ifndef _WIN32
    Refusal{"TheAnswerThroughASymbolicLink",
            "verdict 1",
            {"in.txt", "out.txt", "ans.txt", "sym"},
            nullptr},
    Refusal{"TheAnswerThroughAHardLink",
            "verdict 1",
            {"in.txt", "out.txt", "ans.txt", "hard"},
            nullptr},
#endif
    // The files of the run, named by arguments 1 to 3, after their
    // streams have closed or before they open.
    Refusal{"TheAnswerClosedByTheVerifier",
            "close ans verdict 1",
            {"in.txt", "out.txt", "ans.txt", "ans.txt"},
            nullptr},
    Refusal{"TheAnswerWhenTheOutputIsMissing",
            "verdict 1",
            {"in.txt", "missing.txt", "ans.txt", "ans.txt"},
            nullptr},
    Refusal{"TheAnswerXmlWhenTheOutputIsMissing",
            "verdict 1",
            {"in.txt", "missing.txt", "ans.txt", "ans.txt", "-appes"},
            nullptr},
    Refusal{"TheAnswerWhenTheOutputIsADirectory",
            "verdict 1",
            {"in.txt", "dir", "ans.txt", "ans.txt"},
            nullptr},
    Refusal{"AMissingAnswerNamedAgain",
            "verdict 1",
            {"in.txt", "out.txt", "ghost.txt", "ghost.txt"},
            "ghost.txt"},
#ifndef _WIN32
    Refusal{"TheAnswerWhenTheInputFailsToRead",
            "verdict 1",
            {"/proc/self/mem", "out.txt", "ans.txt", "ans.txt"},
            nullptr},
    Refusal{"TheAnswerThroughAHardLinkWhenTheOutputIsMissing",
            "verdict 1",
            {"in.txt", "missing.txt", "ans.txt", "hard", "-appes"},
            nullptr},
    Refusal{"TheAnswerThroughASymbolicLinkWhenTheOutputIsMissing",
            "verdict 1",
            {"in.txt", "missing.txt", "ans.txt", "sym"},
            nullptr},
    // A symbolic link, which a contestant may have planted: whatever it
    // points to, the result file does not follow it.
    Refusal{"ASymbolicLinkToAnotherFile",
            "verdict 1",
            {"in.txt", "out.txt", "ans.txt", "link"},
            nullptr},
    Refusal{"ASymbolicLinkToNoFileXml",
            "verdict 0",
            {"in.txt", "out.txt", "ans.txt", "dangling", "-appes"},
            "ghost.txt"},
    // Never waited on, and the record, with the jury's answer in it, never
    // reaches whoever reads the pipe.
    Refusal{"ANamedPipe", "verdict 1", {"in.txt", "out.txt", "ans.txt", "pipe"}, nullptr},
    Refusal{"ADevice", "verdict 1", {"in.txt", "out.txt", "ans.txt", "/dev/null"}, nullptr},
    // Another user could rewrite the verdict after the run.
    Refusal{
        "AFileOthersMayWrite", "verdict 0", {"in.txt", "out.txt", "ans.txt", "open.txt"}, nullptr},
#endif
};

INSTANTIATE_TEST_SUITE_P(Table, ResultFile, testing::ValuesIn(refusals), CaseName);

#ifndef _WIN32
const std::string wrongRecord = harness::PlainResult(1, "");

// A file the run reads stays so when the verifier's sandbox renames it:
// the stream's handle tells it, where its name no longer does.
TEST(ResultFileIdentity, AnAnswerRenamedSinceItOpenedIsRefused)
{
    harness::Scratch scratch;
    scratch.Write("in.txt", "rename ans.txt moved.txt verdict 1");
    scratch.Write("out.txt", "");
    scratch.Write("ans.txt", "42\n");
    harness::Run run =
        harness::RunProgram(PROBE, {"in.txt", "out.txt", "ans.txt", "moved.txt"}, scratch.Dir());
    EXPECT_EQ(run.out, "FAIL Can not write to Result file \r\n");
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(scratch.Read("moved.txt"), "42\n");
}

// Whatever the umask, a result file made by the run may be written by its
// owner alone.
TEST(ResultFileCreation, IsWritableByItsOwnerAloneUnderAnyUmask)
{
    harness::Scratch scratch;
    scratch.Write("in.txt", "verdict 1");
    scratch.Write("out.txt", "");
    scratch.Write("ans.txt", "");
    harness::Run run = harness::RunProgram(
        "/bin/sh", {"-c", "umask 0 && exec \"$0\" in.txt out.txt ans.txt res.txt", PROBE},
        scratch.Dir());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(scratch.Read("res.txt"), wrongRecord);
    struct stat status;
    ASSERT_EQ(stat(scratch.Path("res.txt").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0644u);
}

// A result file planted by another user, in a directory both may write,
// is never written: that user could read or rewrite the record.
TEST(ResultFileCreation, AFileOfAnotherUserIsRefused)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can make a file of another user";
    harness::Scratch scratch;
    scratch.Write("in.txt", "verdict 0");
    scratch.Write("out.txt", "");
    scratch.Write("ans.txt", "");
    mkdir(scratch.Path("shared").c_str(), 01777);
    chmod(scratch.Path("shared").c_str(), 01777);
    std::string planted = scratch.Write("shared/res.txt", "planted");
    ASSERT_EQ(chown(planted.c_str(), 65534, 65534), 0);
    harness::Run run =
        harness::RunProgram(PROBE, {"in.txt", "out.txt", "ans.txt", planted}, scratch.Dir());
    EXPECT_EQ(run.out, "FAIL Can not write to Result file \r\n");
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(scratch.Read("shared/res.txt"), "planted");
}

// A run killed before its verdict leaves no earlier run's record behind.
TEST(ResultFileKilled, BeforeTheVerdictLeavesNoRecord)
{
    harness::Scratch scratch;
    scratch.Write("in.txt", "abort");
    scratch.Write("out.txt", "");
    scratch.Write("ans.txt", "");
    for (const char* form : {"", "-appes"}) {
        scratch.Write("res.txt", harness::PlainResult(0, "0"));
        std::vector<std::string> args{"in.txt", "out.txt", "ans.txt", "res.txt"};
        if (*form)
            args.push_back(form);
        harness::Run run = harness::RunProgram(PROBE, args, scratch.Dir());
        EXPECT_NE(run.exitCode, 0) << form;
        EXPECT_EQ(scratch.Read("res.txt"), std::nullopt) << form;
    }
}

// Runs at the same time on one result file leave one whole record.
TEST(ResultFileConcurrent, RunsLeaveOneWholeRecord)
{
    harness::Scratch scratch;
    scratch.Write("in.txt", "");
    scratch.Write("ans.txt", "0");
    constexpr int runs = 100;
    std::set<std::string> records;
    for (int i = 1; i <= runs; ++i) {
        std::string n = std::to_string(i);
        scratch.Write("out" + n + ".txt", n);
        records.insert(harness::PlainResult(1, "at 1 expected: 0, found: " + n));
    }
    harness::Run run = harness::RunProgram(
        "/bin/sh",
        {"-c",
         "i=1; while [ $i -le " + std::to_string(runs) +
             " ]; do \"$0\" in.txt out$i.txt ans.txt res.txt & i=$((i + 1)); done; wait",
         COMPARE},
        scratch.Dir());
    EXPECT_EQ(run.exitCode, 0);
    std::optional<std::string> left = scratch.Read("res.txt");
    ASSERT_TRUE(left.has_value());
    EXPECT_EQ(records.count(*left), 1u) << *left;
}
#endif

}  // namespace
