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
    // Files of the jury's that a testing system may name where the result
    // file goes: ejudge's information file of a test, and others that only
    // begin like a record of ours.
    {"001.inf", "params = 3 4\ncomment = the largest test\n"},
    {"almost.txt", ".Quelvar Result Number = 7\r\n.Result name (optional) = \r\n"},
    {"tag.xml", "<result outcome = \"maybe\">1</result>\r\n"},
};
// in.txt holds the row's probe script; dir is a directory. On POSIX
// systems also: sym, a symbolic link to ans.txt; hard, a hard link to it;
// link, a symbolic link to target.txt; dangling, one to ghost.txt, which
// does not exist; and pipe, a named pipe.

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
#endif
    // Someone else's file: only an empty file or a record of ours is
    // replaced.
    Refusal{"AJuryFile", "verdict 0", {"in.txt", "out.txt", "ans.txt", "001.inf"}, nullptr},
    Refusal{"AJuryFileXml",
            "verdict 1",
            {"in.txt", "out.txt", "ans.txt", "001.inf", "-appes"},
            nullptr},
    Refusal{"APlainRecordOfNoCode",
            "verdict 0",
            {"in.txt", "out.txt", "ans.txt", "almost.txt"},
            nullptr},
    Refusal{"AnXmlRecordOfNoOutcome",
            "verdict 0",
            {"in.txt", "out.txt", "ans.txt", "tag.xml"},
            nullptr},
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

// Whatever the umask, a result file made by the run may be read by all and
// written by its owner alone.
TEST(ResultFileCreation, IsReadableByAllUnderAnyUmask)
{
    harness::Scratch scratch;
    scratch.Write("in.txt", "verdict 1");
    scratch.Write("out.txt", "");
    scratch.Write("ans.txt", "");
    for (const char* umask : {"0", "077", "0777"}) {
        harness::Run run = harness::RunProgram(
            "/bin/sh",
            {"-c", std::string("umask ") + umask + " && exec \"$0\" in.txt out.txt ans.txt res.txt",
             PROBE},
            scratch.Dir());
        EXPECT_EQ(run.exitCode, 0) << umask;
        EXPECT_EQ(scratch.Read("res.txt"), wrongRecord) << umask;
        struct stat status;
        ASSERT_EQ(stat(scratch.Path("res.txt").c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, 0644u) << umask;
    }
}

// An earlier record that another user owns, or that all may write, is
// replaced by a rename, which writes nothing into it; the new file is the
// run's own. Only where the directory protects that user's files (sticky)
// does the system refuse, and the record stays as it was.
TEST(ResultFileCreation, AnotherUsersRecordIsReplacedUnlessTheDirectoryProtectsIt)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can make a file of another user";
    const std::string earlier = harness::PlainResult(0, "1");
    for (mode_t directoryMode : {0777, 01777}) {
        harness::Scratch scratch;
        scratch.Write("in.txt", "verdict 1");
        scratch.Write("out.txt", "");
        scratch.Write("ans.txt", "");
        mkdir(scratch.Path("shared").c_str(), directoryMode);
        chmod(scratch.Path("shared").c_str(), directoryMode);
        std::string planted = scratch.Write("shared/res.txt", earlier);
        chmod(planted.c_str(), 0666);
        std::string program = PROBE;
        std::vector<std::string> args = {"in.txt", "out.txt", "ans.txt", "shared/res.txt"};
        harness::RunAsNobodyIfRoot(scratch, program, args);
        harness::Run run = harness::RunProgram(program, args, scratch.Dir());
        bool sticky = directoryMode & S_ISVTX;
        EXPECT_EQ(run.out, sticky ? "FAIL Can not write to Result file \r\n" : "\r\n");
        EXPECT_EQ(run.exitCode, sticky ? 3 : 0);
        EXPECT_EQ(scratch.Read("shared/res.txt"), sticky ? earlier : wrongRecord);
        struct stat status;
        ASSERT_EQ(stat(planted.c_str(), &status), 0);
        EXPECT_EQ(status.st_uid, sticky ? 0u : 65534u);
    }
}

// A run killed before its verdict leaves no earlier run's record behind,
// and someone else's file as it was.
TEST(ResultFileKilled, BeforeTheVerdictLeavesNoRecord)
{
    harness::Scratch scratch;
    scratch.Write("in.txt", "abort");
    scratch.Write("out.txt", "");
    scratch.Write("ans.txt", "");
    const std::string juryFile = "params = 3 4\n";
    for (const char* form : {"", "-appes"}) {
        for (const std::string& earlier : {harness::PlainResult(0, "0"), juryFile}) {
            scratch.Write("res.txt", earlier);
            std::vector<std::string> args{"in.txt", "out.txt", "ans.txt", "res.txt"};
            if (*form)
                args.push_back(form);
            harness::Run run = harness::RunProgram(PROBE, args, scratch.Dir());
            EXPECT_NE(run.exitCode, 0) << form;
            std::optional<std::string> left;
            if (earlier == juryFile)
                left = juryFile;
            EXPECT_EQ(scratch.Read("res.txt"), left) << form << earlier;
        }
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
