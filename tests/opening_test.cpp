// Opening the three files: what stands at a file's name and whose file it is
// decide between an empty stream, the contestant's verdict and a failure.
#include "harness.h"

#include <quelvar/quelvar.h>

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

using harness::ResultForm;
using quelvar::AnswerFile;
using quelvar::InputFile;
using quelvar::OutputFile;
using quelvar::StreamRole;

namespace {

enum class Cause {
    Missing,      // nothing at the name
    UnderAFile,   // the name goes on below a file, as in "ans.txt/x"
    Directory,    // a directory at the name
    NameTooLong,  // a name longer than any file system takes
#ifndef _WIN32
    Unreadable,  // a file without read permission, for a verifier that is not root
    Loop,        // a symbolic link to itself
#endif
};

// A name component of 300 bytes: more than NAME_MAX, and more than Windows takes.
const std::string longName(300, 'n');

struct OpenCase {
    const char* name;
    const char* program;
    StreamRole role;  // whose file cannot be opened; its text below is not written
    Cause cause;
    std::string input, output, answer;  // the probe's script is the input
    ResultForm form;
    std::string out;
    std::optional<std::string> result;
    int exitCode;
};

std::ostream& operator<<(std::ostream& os, const OpenCase& c)
{
    return os << c.name;
}

// Makes `cause` stand at `name` in `scratch`; returns the name to pass.
std::string Stage(const harness::Scratch& scratch, Cause cause, const std::string& name)
{
    switch (cause) {
    case Cause::Missing:
        break;
    case Cause::UnderAFile:
        scratch.Write(name, "1");
        return name + "/x";
    case Cause::Directory:
        std::filesystem::create_directory(scratch.Path(name));
        break;
    case Cause::NameTooLong:
        return longName;
#ifndef _WIN32
    case Cause::Unreadable:
        scratch.Write(name, "1");
        chmod(scratch.Path(name).c_str(), 0);
        break;
    case Cause::Loop:
        symlink(name.c_str(), scratch.Path(name).c_str());
        break;
#endif
    }
    return name;
}

class OpenFailures : public testing::TestWithParam<OpenCase> {};

TEST_P(OpenFailures, ByCauseAndRole)
{
    const OpenCase& c = GetParam();
    harness::Scratch scratch;
    const std::string* texts[] = {&c.input, &c.output, &c.answer};
    std::vector<std::string> args{"in.txt", "out.txt", "ans.txt"};
    for (int role = InputFile; role <= AnswerFile; ++role)
        if (role != c.role)
            scratch.Write(args[role], *texts[role]);
    args[c.role] = Stage(scratch, c.cause, args[c.role]);
    if (c.form != ResultForm::None)
        args.push_back("res.txt");
    if (c.form == ResultForm::Xml)
        args.push_back("-appes");

    std::string program = c.program;
#ifndef _WIN32
    if (c.cause == Cause::Unreadable)
        harness::RunAsNobodyIfRoot(scratch, program, args);
#endif
    harness::Run run = harness::RunProgram(program, args, scratch.Dir());
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(scratch.Read("res.txt"), c.result);
    EXPECT_EQ(run.exitCode, c.exitCode);
}

const std::string notFoundOut = "wrong output format File not found out.txt \r\n";
const std::string failIn = "FAIL Can not open file in.txt (in.txt) \r\n";
const std::string failOut = "FAIL Can not open file out.txt \r\n";
const std::string failAns = "FAIL Can not open file ans.txt (ans.txt) \r\n";
const std::string failLong = "FAIL Can not open file " + longName;

// The probe logs whether the answer is empty ("atend ans"); a missing input
// leaves it no script, so that it accepts with an empty log.
std::vector<OpenCase> Cases()
{
    std::vector<OpenCase> cases{
        OpenCase{"MissingInputIsEmpty", PROBE, InputFile, Cause::Missing, "", "", "",
                 ResultForm::None, "ok  \r\n", std::nullopt, 0},
        OpenCase{"MissingOutput", PROBE, OutputFile, Cause::Missing, "", "", "", ResultForm::None,
                 notFoundOut, std::nullopt, 2},
        OpenCase{"MissingOutputInResultFile", PROBE, OutputFile, Cause::Missing, "", "", "",
                 ResultForm::Plain, "\r\n", harness::PlainResult(2, "File not found out.txt"), 0},
        OpenCase{"MissingAnswerIsEmpty", PROBE, AnswerFile, Cause::Missing, "atend ans blanks ans",
                 "", "", ResultForm::None, "ok 11 \r\n", std::nullopt, 0},
        OpenCase{"CloseOfAMissingAnswerDoesNothing", PROBE, AnswerFile, Cause::Missing,
                 "close ans atend ans", "", "", ResultForm::None, "ok 1 \r\n", std::nullopt, 0},
        OpenCase{"CompareMissingAnswerBlankOutput", COMPARE, AnswerFile, Cause::Missing, "", " \n",
                 "", ResultForm::None, "ok 0 \r\n", std::nullopt, 0},
        OpenCase{"CompareMissingAnswerWithOutput", COMPARE, AnswerFile, Cause::Missing, "", "1", "",
                 ResultForm::None, "wrong answer file too long \r\n", std::nullopt, 1},
        OpenCase{"CompareMissingOutput", COMPARE, OutputFile, Cause::Missing, "", "", "1",
                 ResultForm::None, notFoundOut, std::nullopt, 2},

        OpenCase{"InputUnderAFileIsEmpty", PROBE, InputFile, Cause::UnderAFile, "", "", "",
                 ResultForm::None, "ok  \r\n", std::nullopt, 0},
        OpenCase{"OutputUnderAFile", PROBE, OutputFile, Cause::UnderAFile, "", "", "",
                 ResultForm::None, "wrong output format File not found out.txt/x \r\n",
                 std::nullopt, 2},
        OpenCase{"AnswerUnderAFileIsEmpty", PROBE, AnswerFile, Cause::UnderAFile, "atend ans", "",
                 "", ResultForm::None, "ok 1 \r\n", std::nullopt, 0},

        OpenCase{"InputDirectory", PROBE, InputFile, Cause::Directory, "", "", "", ResultForm::None,
                 failIn, std::nullopt, 3},
        OpenCase{"OutputDirectory", PROBE, OutputFile, Cause::Directory, "", "", "",
                 ResultForm::None, notFoundOut, std::nullopt, 2},
        OpenCase{"AnswerDirectory", PROBE, AnswerFile, Cause::Directory, "atend ans", "", "",
                 ResultForm::None, failAns, std::nullopt, 3},
        OpenCase{"AnswerDirectoryInXml", PROBE, AnswerFile, Cause::Directory, "atend ans", "", "",
                 ResultForm::Xml, "\r\n",
                 harness::XmlResult(3, "Can not open file ans.txt (ans.txt)"), 3},
        OpenCase{"CompareAnswerDirectory", COMPARE, AnswerFile, Cause::Directory, "", "", "",
                 ResultForm::None, failAns, std::nullopt, 3}};
#ifndef _WIN32
    // Windows versions differ in what an overlong name gives (wine: not
    // found); an unreadable file and a loop of symbolic links are made with
    // chmod and symlink.
    cases.insert(
        cases.end(),
        {OpenCase{"InputNameTooLong", PROBE, InputFile, Cause::NameTooLong, "", "", "",
                  ResultForm::None, failLong + " (" + longName + ") \r\n", std::nullopt, 3},
         OpenCase{"OutputNameTooLong", PROBE, OutputFile, Cause::NameTooLong, "", "", "",
                  ResultForm::None, failLong + " \r\n", std::nullopt, 3},
         OpenCase{"AnswerNameTooLong", PROBE, AnswerFile, Cause::NameTooLong, "atend ans", "", "",
                  ResultForm::Plain, "\r\n",
                  harness::PlainResult(3, "Can not open file " + longName + " (" + longName + ")"),
                  3},
         OpenCase{"InputUnreadable", PROBE, InputFile, Cause::Unreadable, "", "", "",
                  ResultForm::None, failIn, std::nullopt, 3},
         OpenCase{"OutputUnreadable", PROBE, OutputFile, Cause::Unreadable, "", "", "",
                  ResultForm::None, failOut, std::nullopt, 3},
         OpenCase{"AnswerUnreadable", PROBE, AnswerFile, Cause::Unreadable, "atend ans", "", "",
                  ResultForm::None, failAns, std::nullopt, 3},
         OpenCase{"CompareAnswerUnreadable", COMPARE, AnswerFile, Cause::Unreadable, "", "", "",
                  ResultForm::None, failAns, std::nullopt, 3},
         // An output that is a link, to itself too, is refused before it opens.
         OpenCase{"OutputLoop", PROBE, OutputFile, Cause::Loop, "", "", "", ResultForm::None,
                  "FAIL Output file out.txt is a symbolic link to out.txt \r\n", std::nullopt, 3},
         OpenCase{"AnswerLoop", PROBE, AnswerFile, Cause::Loop, "atend ans", "", "",
                  ResultForm::None, failAns, std::nullopt, 3}});
#endif
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Table, OpenFailures, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<OpenCase>& info) {
                             return std::string(info.param.name);
                         });

// The contestant's program writes its output file itself: one that is the
// jury's file under another name, or any symbolic link, would be judged
// without being the contestant's. Every file here holds the answer's tokens,
// so that only the refusal keeps these runs from being accepted.
struct LinkCase {
    const char* name;
    void (*stage)(const harness::Scratch&);
    std::vector<std::string> args;
    std::string out;
    int exitCode;
};

std::ostream& operator<<(std::ostream& os, const LinkCase& c)
{
    return os << c.name;
}

void Nothing(const harness::Scratch&) {}

void HardLinkToAnswer(const harness::Scratch& scratch)
{
    std::filesystem::create_hard_link(scratch.Path("ans.txt"), scratch.Path("out.txt"));
}

void HardLinkToInput(const harness::Scratch& scratch)
{
    std::filesystem::create_hard_link(scratch.Path("in.txt"), scratch.Path("out.txt"));
}

#ifndef _WIN32
void SymbolicLinkToAnswer(const harness::Scratch& scratch)
{
    symlink("ans.txt", scratch.Path("out.txt").c_str());
}

void SymbolicLinkElsewhere(const harness::Scratch& scratch)
{
    scratch.Write("copy.txt", "1 2");
    symlink("copy.txt", scratch.Path("out.txt").c_str());
}

void DanglingLink(const harness::Scratch& scratch)
{
    symlink("missing.txt", scratch.Path("out.txt").c_str());
}

// A testing system's answer kept as a link, checked against itself.
void AnswerIsALink(const harness::Scratch& scratch)
{
    std::filesystem::rename(scratch.Path("ans.txt"), scratch.Path("real.txt"));
    symlink("real.txt", scratch.Path("ans.txt").c_str());
}
#endif

class JuryFileAsOutput : public testing::TestWithParam<LinkCase> {};

TEST_P(JuryFileAsOutput, IsAFailNamingBoth)
{
    const LinkCase& c = GetParam();
    harness::Scratch scratch;
    scratch.Write("in.txt", "1 2");
    scratch.Write("ans.txt", "1 2");
    c.stage(scratch);
    harness::Run run = harness::RunProgram(COMPARE, c.args, scratch.Dir());
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_EQ(scratch.Read("ans.txt"), "1 2");
}

std::vector<LinkCase> LinkCases()
{
    std::vector<LinkCase> cases{
        {"AnotherPathToTheAnswer",
         Nothing,
         {"in.txt", "./ans.txt", "ans.txt"},
         "FAIL Output file ./ans.txt is the answer file ans.txt \r\n",
         3},
        {"AnotherPathToTheInput",
         Nothing,
         {"in.txt", "./in.txt", "ans.txt"},
         "FAIL Output file ./in.txt is the input file in.txt \r\n",
         3},
        {"HardLinkToTheAnswer",
         HardLinkToAnswer,
         {"in.txt", "out.txt", "ans.txt"},
         "FAIL Output file out.txt is the answer file ans.txt \r\n",
         3},
        {"HardLinkToTheInput",
         HardLinkToInput,
         {"in.txt", "out.txt", "ans.txt"},
         "FAIL Output file out.txt is the input file in.txt \r\n",
         3},
        {"TheAnswersOwnName", Nothing, {"in.txt", "ans.txt", "ans.txt"}, "ok 2 \r\n", 0},
        {"TheInputsOwnName", Nothing, {"in.txt", "in.txt", "ans.txt"}, "ok 2 \r\n", 0}};
#ifndef _WIN32
    cases.insert(cases.end(), {{"SymbolicLinkToTheAnswer",
                                SymbolicLinkToAnswer,
                                {"in.txt", "out.txt", "ans.txt"},
                                "FAIL Output file out.txt is a symbolic link to ans.txt \r\n",
                                3},
                               {"SymbolicLinkElsewhere",
                                SymbolicLinkElsewhere,
                                {"in.txt", "out.txt", "ans.txt"},
                                "FAIL Output file out.txt is a symbolic link to copy.txt \r\n",
                                3},
                               {"DanglingLink",
                                DanglingLink,
                                {"in.txt", "out.txt", "ans.txt"},
                                "FAIL Output file out.txt is a symbolic link to missing.txt \r\n",
                                3},
                               {"TheAnswersOwnNameAsALink",
                                AnswerIsALink,
                                {"in.txt", "ans.txt", "ans.txt"},
                                "ok 2 \r\n",
                                0}});
#endif
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Table, JuryFileAsOutput, testing::ValuesIn(LinkCases()),
                         [](const testing::TestParamInfo<LinkCase>& row) {
                             return std::string(row.param.name);
                         });

#ifndef _WIN32
// A testing system may hand the output over as a descriptor: the system's
// links to it are no link that anyone planted.
TEST(JuryFileAsOutput, AnInheritedDescriptorIsNoPlantedLink)
{
    harness::Scratch scratch;
    scratch.Write("in.txt", "");
    scratch.Write("ans.txt", "1 2");
    std::string output = scratch.Write("out.txt", "1 2");
    for (const char* name : {"/dev/stdin", "/dev/fd/0", "/proc/self/fd/0"}) {
        harness::Run run = harness::RunProgram(COMPARE, {"in.txt", name, "ans.txt"}, scratch.Dir(),
                                               {harness::Stdin::FromPath, output});
        EXPECT_EQ(run.out, "ok 2 \r\n") << name;
        EXPECT_EQ(run.exitCode, 0) << name;
    }
    symlink("/dev/fd/0", scratch.Path("link.txt").c_str());
    harness::Run run = harness::RunProgram(COMPARE, {"in.txt", "link.txt", "ans.txt"},
                                           scratch.Dir(), {harness::Stdin::FromPath, output});
    EXPECT_EQ(run.out, "FAIL Output file link.txt is a symbolic link to /dev/fd/0 \r\n");
    EXPECT_EQ(run.exitCode, 3);
}
#endif

#ifndef _WIN32
// With too few descriptors for the three files, the run is a Fail naming the
// file that did not open: the testing system's limit is not the
// contestant's doing, and nothing may be judged on what was not read.
TEST(DescriptorLimits, GiveTheRightVerdictOrAFail)
{
    const struct {
        const char* output;
        std::string verdict;
        int exitCode;
    } outputs[] = {
        {"42", "ok 1 \r\n", 0},
        {"", "wrong answer file too short \r\n", 1},
        {"41", "wrong answer at 1 expected: 42, found: 41 \r\n", 1},
    };
    // Descriptors 0 to 2 are standard input, output and error; the shell
    // closes any other that the test passed on, so that the files take 3, 4
    // and 5 in the order they are opened.
    const std::string shell = "for fd in /proc/$$/fd/*; do fd=${fd##*/};"
                              " if [ \"$fd\" -gt 2 ]; then eval \"exec $fd<&-\"; fi; done;"
                              " ulimit -n \"$1\" && shift && exec \"$@\"";
    auto runLimited = [&](int limit, const std::vector<std::string>& files,
                          const harness::Scratch& scratch) {
        std::vector<std::string> args{"-c", shell, "bash", std::to_string(limit), COMPARE};
        args.insert(args.end(), files.begin(), files.end());
        return harness::RunProgram("/bin/bash", args, scratch.Dir());
    };
    const std::string failed[] = {failIn, failOut, failAns};
    for (const auto& o : outputs) {
        harness::Scratch scratch;
        scratch.Write("in.txt", "");
        scratch.Write("out.txt", o.output);
        scratch.Write("ans.txt", "42");
        for (int limit = 3; limit <= 8; ++limit) {
            // A dynamically linked build does not even start with a limit of
            // 3: its loader needs a descriptor. That gives no verdict at all.
            if (runLimited(limit, {}, scratch).exitCode != 3) {
                EXPECT_EQ(limit, 3) << "no start with a limit of " << limit;
                continue;
            }
            harness::Run run = runLimited(limit, {"in.txt", "out.txt", "ans.txt"}, scratch);
            bool opened = limit > 5;
            EXPECT_EQ(run.out, opened ? o.verdict : failed[limit - 3]) << limit << " " << o.output;
            EXPECT_EQ(run.exitCode, opened ? o.exitCode : 3) << limit << " " << o.output;
        }
    }
}
#endif

}  // namespace
