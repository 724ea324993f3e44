// The ICPC and the CMS conventions through the built programs: every file,
// stream and exit code that each testing system reads, with the output given
// as a redirected file and through a pipe.
#include "harness.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace std::string_literals;

namespace {

// How the program's output reaches it: as a regular file, or through a named pipe that a
// FifoWriter fills. A pipe has no size to ask for and cannot be read a second time, so a program
// that leans on either passes with File and fails with Pipe. The two case tables are crossed with
// both values.
enum class Feed { File, Pipe };

// compare-icpc's usage, after the problem with a flag it refuses.
const std::string flagUsage =
    "Program must be run with the following arguments: <INPUT-FILE> <ANSWER-FILE> <FEEDBACK-DIR> "
    "[case_sensitive] [space_change_sensitive] [float_absolute_tolerance <E>] "
    "[float_relative_tolerance <E>] [float_tolerance <E>] < <OUTPUT-FILE>";

// Reads in binary so that carriage returns and other bytes arrive unchanged. A file that cannot be
// opened gives an empty string and no error, so a wrong EXAMPLES_DIR shows up as a failed Example
// case, not as a message from here.
std::string ExampleFile(const char* name)
{
    std::ifstream file(std::string(EXAMPLES_DIR) + "/compare/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// What a verifier run leaves for the testing system.
struct Seen {
    // The start value matches none of the codes the tests expect (0, 1, 42, 43 and 134), so a Seen
    // that was not filled in cannot pass.
    int exitCode = -1;
    std::string out, err;
    // An absent file is nullopt and an empty one is an empty string. The tests rely on the
    // difference: a verdict must leave no judgeerror.txt at all, not merely an empty one.
    std::optional<std::string> judgeMessage, judgeError, teamMessage;
};

// One run under the ICPC convention: input and answer by name, a feedback
// directory, the output on standard input.
Seen RunIcpc(const char* program, const std::string& input, const std::string& output,
             const std::string& answer, const std::vector<std::string>& extra, Feed feed,
             const std::string& feedbackArgument)
{
    // The Scratch belongs to this one run, so feedback from an earlier run cannot be mistaken for
    // this one's. It stays alive until the feedback files have been read into the result.
    harness::Scratch scratch;
    scratch.Write("in.txt", input);
    scratch.Write("ans.txt", answer);
    // The directory is made under this name whatever feedbackArgument says. A test that passes
    // "missing" therefore still has a real feedback directory beside it, and the three files read
    // at the end come from that one.
    mkdir(scratch.Path("feedback").c_str(), 0700);
    // The names are relative to the scratch directory that the program runs in. Messages that
    // quote them, such as "(ans.txt)", can then be expected literally, without a path that changes
    // from run to run.
    std::vector<std::string> args{"in.txt", "ans.txt", feedbackArgument};
    // Extra arguments follow the three fixed ones, which is the place where compare-icpc looks for
    // its flags and the probe for its own arguments.
    args.insert(args.end(), extra.begin(), extra.end());
    harness::Run run;
    if (feed == Feed::File) {
        run = harness::RunProgram(program, args, scratch.Dir(),
                                  {harness::Stdin::FromPath, scratch.Write("out.txt", output)});
    } else {
        // The feeder has to exist before the program starts and live until it ends, hence the
        // block around both. Opening a named pipe for reading waits for a writer, so without the
        // feeder the run would hang.
        harness::FifoWriter feeder(scratch.Path("out.pipe"), output);
        run = harness::RunProgram(program, args, scratch.Dir(),
                                  {harness::Stdin::FromPath, scratch.Path("out.pipe")});
    }
    // The values stand in the order of Seen's members, and the reads happen after the program has
    // ended, so they show the final state of the directory.
    return {run.exitCode,
            run.out,
            run.err,
            scratch.Read("feedback/judgemessage.txt"),
            scratch.Read("feedback/judgeerror.txt"),
            scratch.Read("feedback/teammessage.txt")};
}

// One run under the CMS convention: input, answer and output by name,
// standard input empty.
Seen RunCms(const char* program, const std::string& input, const std::optional<std::string>& output,
            const std::string& answer, const std::vector<std::string>& extra, Feed feed)
{
    // The steps mirror RunIcpc, but there is no feedback directory: what a CMS run has to say is
    // in its exit code and its two output streams.
    harness::Scratch scratch;
    scratch.Write("in.txt", input);
    scratch.Write("ans.txt", answer);
    // The output has the fixed name out.txt in both feeds, because the expected message for a
    // missing one quotes it: "File not found out.txt".
    std::vector<std::string> args{"in.txt", "ans.txt", "out.txt"};
    args.insert(args.end(), extra.begin(), extra.end());
    harness::Run run;
    // A missing output has no way of coming: through a pipe it is missing too.
    if (feed == Feed::File || !output) {
        // With nullopt nothing is created, so the program is given a name that does not exist. An
        // empty string does create a file, an empty one, which is a different case.
        if (output)
            scratch.Write("out.txt", *output);
        run = harness::RunProgram(program, args, scratch.Dir(), harness::Stdin{});
    } else {
        // The pipe itself takes the name out.txt, so the program opens it by name like any file.
        // The output has a value in this branch, since the condition above sent the missing one
        // the other way.
        harness::FifoWriter feeder(scratch.Path("out.txt"), output.value_or(""));
        run = harness::RunProgram(program, args, scratch.Dir(), harness::Stdin{});
    }
    // No feedback files exist under this convention, so the three optional members are left empty
    // rather than read.
    return {run.exitCode, run.out, run.err, std::nullopt, std::nullopt, std::nullopt};
}

// ---- ICPC -------------------------------------------------------------------

struct IcpcCase {
    // Becomes part of the test's name in GoogleTest, so it may hold only letters, digits and
    // underscores and must differ from the other names in the table.
    const char* name;
    const char* program;
    // In the PROBE_ICPC cases the input is a script of words, such as "rest out verdict 1", that
    // steers what the probe reads and which verdict it ends with. In the COMPARE_ICPC cases it is
    // mostly empty, as the verdict hangs on output and answer.
    std::string input, output, answer;
    std::vector<std::string> extra;
    // One of 42 for accepted, 43 for rejected and 1 for a judge error. It also selects which files
    // the test expects to find the message in.
    int exitCode;
    // On a rejection or acceptance, judgemessage.txt; on Fail, judgeerror.txt
    // and standard error, which then hold the same.
    std::string message;
};

// GoogleTest prints a failed case's parameter through this operator. Without it the report would
// show the raw bytes of the struct. It must stay in the same namespace as IcpcCase to be found by
// argument-dependent lookup.
std::ostream& operator<<(std::ostream& os, const IcpcCase& c)
{
    return os << c.name;
}

// The fixture holds no state. The tuple is the type that testing::Combine produces, one element
// per list it combines.
class Icpc : public testing::TestWithParam<std::tuple<IcpcCase, Feed>> {};

// Checks both sides of each result: the message is where it belongs, and the file of the other
// kind is absent. A run that left a judge message next to a judge error would be ambiguous to the
// system reading the directory.
TEST_P(Icpc, TellsTheVerdictInFeedbackFilesAndExitCode)
{
    const auto& [c, feed] = GetParam();
    // The directory's name with and without its final slash.
    Seen seen = RunIcpc(c.program, c.input, c.output, c.answer, c.extra, feed,
                        feed == Feed::File ? "feedback" : "feedback/");
    EXPECT_EQ(seen.exitCode, c.exitCode);
    // Nothing may appear on standard output under this convention, whatever the verdict, and no
    // case leaves a team message.
    EXPECT_EQ(seen.out, "");
    EXPECT_EQ(seen.teamMessage, std::nullopt);
    // Exit code 1 is the judge error. Its message is expected twice, byte for byte the same, on
    // standard error and in judgeerror.txt. For 42 and 43 standard error is silent and
    // judgemessage.txt holds the text.
    if (c.exitCode == 1) {
        EXPECT_EQ(seen.err, c.message);
        EXPECT_EQ(seen.judgeError, c.message);
        EXPECT_EQ(seen.judgeMessage, std::nullopt);
    } else {
        EXPECT_EQ(seen.err, "");
        EXPECT_EQ(seen.judgeMessage, c.message);
        EXPECT_EQ(seen.judgeError, std::nullopt);
    }
}

// Every case runs with both feeds. Mismatch shows the form of a rejection: tokens count from 1, so
// x4 against x3 in third place is "at 3", and both are shown in capitals. Some literals are split
// after \x1A because a hexadecimal escape takes every hex digit that follows, and the "e" of
// "extra" would join it. The s suffix keeps the bytes after \0, which a plain C string would lose.
INSTANTIATE_TEST_SUITE_P(
    Table, Icpc,
    testing::Combine(
        testing::Values(
            IcpcCase{"Example",
                     COMPARE_ICPC,
                     ExampleFile("input.txt"),
                     ExampleFile("output.txt"),
                     ExampleFile("answer.txt"),
                     {},
                     42,
                     "ok 4\n"},
            IcpcCase{"TrailingBlanks", COMPARE_ICPC, "", "1 2\r\n\n", "1 2", {}, 42, "ok 2\n"},
            IcpcCase{"Mismatch",
                     COMPARE_ICPC,
                     "",
                     "1 2 x4",
                     "1 2 x3",
                     {},
                     43,
                     "wrong answer at 3 expected: X3, found: X4\n"},
            IcpcCase{
                "TooShort", COMPARE_ICPC, "", "1", "1 2", {}, 43, "wrong answer file too short\n"},
            IcpcCase{"TooLong",
                     COMPARE_ICPC,
                     "",
                     "1 2 3",
                     "1 2",
                     {},
                     43,
                     "wrong answer file too long\n"},
            IcpcCase{"UnknownFlag",
                     COMPARE_ICPC,
                     "",
                     "1",
                     "1",
                     {"case_insensitive"},
                     1,
                     "FAIL Unknown argument: case_insensitive\n" + flagUsage + "\n"},
            IcpcCase{"ValidatorFlags",
                     COMPARE_ICPC,
                     "",
                     "1.0 a\n",
                     "1 a\n",
                     {"case_sensitive", "space_change_sensitive", "float_tolerance", "0"},
                     42,
                     "ok 2\n"},
            // The default validator's whitespace and its bytes 26, which end nothing.
            IcpcCase{"Byte26AndExtraAreRejected",
                     COMPARE_ICPC,
                     "",
                     "1 2\x1A"
                     "extra",
                     "1 2",
                     {},
                     43,
                     "wrong answer at 2 expected: 2, found: 2\x1A"
                     "EXTRA\n"},
            IcpcCase{"VerticalTabAndFormFeedSeparate",
                     COMPARE_ICPC,
                     "",
                     "1\v2\f3\v",
                     "1 2\n3",
                     {},
                     42,
                     "ok 3\n"},
            IcpcCase{"AByte26IsContent",
                     PROBE_ICPC,
                     "current out atend out rest out verdict 1",
                     "\x1A"
                     "x\x1A",
                     "",
                     {},
                     43,
                     "wrong answer (26)0\x1A"
                     "x\x1A\n"},
            IcpcCase{"PresentationError",
                     PROBE_ICPC,
                     "token blanks blanks out verdict 2",
                     "x",
                     "",
                     {},
                     43,
                     "wrong output format [x]\n"},
            IcpcCase{"ExtraOutput",
                     PROBE_ICPC,
                     "token blanks blanks out",
                     "x y",
                     "",
                     {},
                     43,
                     "wrong output format Extra information in output file\n"},
            IcpcCase{"UnexpectedEnd",
                     PROBE_ICPC,
                     "token blanks blanks out",
                     " \n",
                     "",
                     {},
                     43,
                     "wrong output format Unexpected end-of-file\n"},
            IcpcCase{"CommentBytesAsTheyAre",
                     PROBE_ICPC,
                     "rest out verdict 1",
                     "\x01\xff\0\r"s,
                     "",
                     {},
                     43,
                     "wrong answer \x01\xff\0\r\n"s},
            IcpcCase{"Fail",
                     PROBE_ICPC,
                     "token blanks blanks out verdict 3",
                     "x",
                     "",
                     {},
                     1,
                     "FAIL [x]\n"},
            IcpcCase{"InvalidCode",
                     PROBE_ICPC,
                     "verdict 7",
                     "",
                     "",
                     {},
                     1,
                     "FAIL What is the code ??? \n"},
            IcpcCase{"JuryAnswerProblem",
                     PROBE_ICPC,
                     "report 1 ans",
                     "",
                     "",
                     {},
                     1,
                     "FAIL  (ans.txt)\n"},
            IcpcCase{"ExtraArgumentsForTheVerifier",
                     PROBE_ICPC,
                     "args",
                     "",
                     "",
                     {"a", "b c"},
                     42,
                     "ok [a][b c]\n"}),
        testing::Values(Feed::File, Feed::Pipe)),
    [](const testing::TestParamInfo<std::tuple<IcpcCase, Feed>>& info) {
        // The feed is added to the case's name, giving for instance MismatchFile and MismatchPipe.
        // Without it the two tests of one case would share a name, which GoogleTest refuses.
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) == Feed::File ? "File" : "Pipe");
    });

// The general usage, given when fewer than three usable arguments arrive. Unlike flagUsage it
// already has the "FAIL " prefix and the final line feed, and it does not list compare-icpc's own
// flags.
const std::string icpcUsage = "FAIL Program must be run with the following arguments: "
                              "<INPUT-FILE> <ANSWER-FILE> <FEEDBACK-DIR> [<ARGUMENT>...] "
                              "< <OUTPUT-FILE>\n";

// With no usable feedback directory on the command line, standard error is the one place left for
// the message.
TEST(IcpcCommandLine, TooFewArgumentsAreAFailOnStandardError)
{
    harness::Scratch scratch;
    scratch.Write("in.txt", "");
    mkdir(scratch.Path("feedback").c_str(), 0700);
    // The third line has three arguments, but the feedback directory is an empty string. It is
    // expected to get the same usage as a line that is too short, not a message about a directory
    // that cannot be written.
    const std::vector<std::vector<std::string>> commandLines = {
        {}, {"in.txt", "in.txt"}, {"in.txt", "in.txt", ""}};
    for (const std::vector<std::string>& args : commandLines) {
        // Standard input is a readable file here, so the complaint can come only from the
        // arguments.
        harness::Run run = harness::RunProgram(COMPARE_ICPC, args, scratch.Dir(),
                                               {harness::Stdin::FromPath, scratch.Path("in.txt")});
        // The number of arguments, 0, 2 or 3, tells in a failure which command line was at fault.
        EXPECT_EQ(run.exitCode, 1) << args.size();
        EXPECT_EQ(run.out, "") << args.size();
        EXPECT_EQ(run.err, icpcUsage) << args.size();
    }
    // The directory exists under the name feedback but was not named on any of the command lines,
    // so nothing may have been written into it by a guess.
    EXPECT_EQ(scratch.Read("feedback/judgeerror.txt"), std::nullopt);
}

TEST(IcpcFeedback, ADirectoryThatCannotBeWrittenIsAJudgeError)
{
    // Accepted and rejected alike: neither may pass for a verdict.
    for (const char* output : {"1", "2"}) {
        // Three ways to be unusable: a name that does not exist, a missing directory inside an
        // existing one, given with a final slash, and a regular file. The message must repeat the
        // argument as it was given, slash included.
        for (const char* directory : {"missing", "feedback/missing/", "in.txt"}) {
            Seen seen = RunIcpc(COMPARE_ICPC, "", output, "1", {}, Feed::File, directory);
            // Against the answer "1" the output "1" would earn 42 and "2" would earn 43. Both must
            // turn into 1, as the verdict's file could not be written.
            EXPECT_EQ(seen.exitCode, 1) << directory;
            EXPECT_EQ(seen.out, "");
            EXPECT_EQ(seen.err, "FAIL Can not write to feedback directory "s + directory + "\n");
        }
    }
}

// The directory exists and can be entered, unlike those of the test before, so the problem shows
// only when a file is to be created in it.
TEST(IcpcFeedback, ADirectoryWithoutWritePermissionIsAJudgeError)
{
    harness::Scratch scratch;
    scratch.Write("in.txt", "");
    scratch.Write("ans.txt", "1");
    std::string out = scratch.Write("out.txt", "1");
    // Mode 0555 allows listing and entering but not creating files.
    mkdir(scratch.Path("locked").c_str(), 0555);
    std::string program = COMPARE_ICPC;
    std::vector<std::string> args = {"in.txt", "ans.txt", "locked"};
    // Root is not held back by permission bits, so a run as root would write into the locked
    // directory and the test would fail. The program and its arguments are kept in variables so
    // that this call can change them for the run that follows.
    harness::RunAsNobodyIfRoot(scratch, program, args);
    harness::Run run =
        harness::RunProgram(program, args, scratch.Dir(), {harness::Stdin::FromPath, out});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "FAIL Can not write to feedback directory locked\n");
    // Write permission is given back so that anything inside the directory could be deleted along
    // with the scratch files.
    chmod(scratch.Path("locked").c_str(), 0700);
}

// A multi-pass problem's later pass runs in a copy of the earlier pass's
// feedback directory: the judges see the feedback of every pass, each
// pass's own bounded as ever, the earlier bytes copied as they are.
TEST(IcpcFeedback, AnEarlierPassesJudgeMessageIsExtended)
{
    // Long enough that both the earlier message and the new token are far beyond what is shown of
    // one token.
    const std::string body(100000, 'q');
    // The length 3 is passed because the literal starts with a zero byte and would otherwise count
    // as empty. Together the earlier message has 5 + 3 + 100000 bytes, and all of them must
    // survive the copy, the carriage return and byte 26 included.
    const std::string longEarlier = "ok 1\n" + std::string("\0\r\x1A", 3) + body;
    // The new message starts on a line of its own. A line feed is put before it when the earlier
    // bytes do not end in one, as with "wrong answer at 1", and not when they do or when there are
    // none. The last case's token of 100001 bytes is shown as its first 1024, three dots and its
    // last 1024, while the earlier text beside it is not cut.
    const struct {
        const char* name;
        std::string earlier, output;
        int exitCode;
        std::string added;  // after the earlier bytes
    } cases[] = {
        {"ended by a line feed", "ok 1\n", "1", 42, "ok 1\n"},
        {"not ended", "wrong answer at 1", "2", 43, "\nwrong answer at 1 expected: 1, found: 2\n"},
        {"empty", "", "1", 42, "ok 1\n"},
        {"long, before a long comment", longEarlier, "x" + body, 43,
         "\nwrong answer at 1 expected: 1, found: X" + std::string(1023, 'Q') + "..." +
             std::string(1024, 'Q') + "\n"},
    };
    for (const auto& c : cases) {
        harness::Scratch scratch;
        scratch.Write("in.txt", "");
        scratch.Write("ans.txt", "1");
        std::string out = scratch.Write("out.txt", c.output);
        mkdir(scratch.Path("feedback").c_str(), 0700);
        // Planted before the run, as a copied feedback directory would have it.
        scratch.Write("feedback/judgemessage.txt", c.earlier);
        harness::Run run = harness::RunProgram(COMPARE_ICPC, {"in.txt", "ans.txt", "feedback"},
                                               scratch.Dir(), {harness::Stdin::FromPath, out});
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name;
        // The whole file is compared, so an earlier byte that was lost, changed or repeated fails
        // the test as much as a wrong new line does.
        EXPECT_EQ(scratch.Read("feedback/judgemessage.txt"), c.earlier + c.added) << c.name;
    }
}

// DOMjudge copies the earlier pass's feedback directory, makes it and its
// files writable by all, and starts the validator as another user: the
// earlier judge message is replaced by a rename all the same, and the new
// one is the run's own, readable by all.
TEST(IcpcFeedback, ALaterPassAsAnotherUserExtendsTheFeedback)
{
    // The two modes are the two ends: a message that all may read and write, and one that nobody
    // but root may open. In the second the verdict is given up as a judge error, and the earlier
    // text must still be there afterwards.
    const struct {
        mode_t earlierMode;
        int exitCode;
        std::string err, judgeMessage;
    } cases[] = {
        {0666, 42, "", "ok 1\nok 1\n"},
        // An earlier message that cannot be read would be lost.
        {0000, 1, "FAIL Can not write to feedback directory feedback\n", "ok 1\n"},
    };
    for (const auto& c : cases) {
        harness::Scratch scratch;
        scratch.Write("in.txt", "");
        scratch.Write("ans.txt", "1");
        std::string out = scratch.Write("out.txt", "1");
        mkdir(scratch.Path("feedback").c_str(), 0777);
        // The mode given to mkdir is reduced by the umask, for instance 0777 to 0755 under 022, so
        // it is set again here. Without write permission for others the run as nobody could not
        // create or rename files in the directory.
        chmod(scratch.Path("feedback").c_str(), 0777);
        std::string earlier = scratch.Write("feedback/judgemessage.txt", "ok 1\n");
        chmod(earlier.c_str(), c.earlierMode);
        std::string program = COMPARE_ICPC;
        std::vector<std::string> args = {"in.txt", "ans.txt", "feedback"};
        // Under root this makes the run a different user from the one that wrote the files.
        // Otherwise the user stays the same, and mode 0000 still keeps the owner from reading.
        harness::RunAsNobodyIfRoot(scratch, program, args);
        harness::Run run =
            harness::RunProgram(program, args, scratch.Dir(), {harness::Stdin::FromPath, out});
        EXPECT_EQ(run.exitCode, c.exitCode) << c.earlierMode;
        EXPECT_EQ(run.err, c.err) << c.earlierMode;
        // Needed for the mode 0000 case: a test that is not run as root could not read the message
        // back either.
        chmod(earlier.c_str(), 0644);
        EXPECT_EQ(scratch.Read("feedback/judgemessage.txt"), c.judgeMessage) << c.earlierMode;
        if (c.exitCode == 42) {
            struct stat status;
            ASSERT_EQ(stat(earlier.c_str(), &status), 0);
            EXPECT_EQ(status.st_mode & 07777, 0644u);
            // The owner tells that the old file was replaced and not written into. Under root the
            // test's own file belonged to uid 0, while the new one must belong to nobody, uid
            // 65534. Without root both users are the same.
            EXPECT_EQ(status.st_uid, geteuid() == 0 ? 65534u : geteuid());
        }
    }
}

// Every file of the feedback directory may be read by all, whatever the
// umask: a judge daemon may read it as another user.
TEST(IcpcFeedback, FilesAreReadableByAllUnderAnyUmask)
{
    // The first script ends accepted and also leaves nextpass.in, the second ends in a judge
    // error, so between them the three kinds of file are each made once.
    for (const char* script : {"nextpass abc verdict 0", "verdict 3"}) {
        harness::Scratch scratch;
        scratch.Write("in.txt", script);
        scratch.Write("ans.txt", "");
        std::string out = scratch.Write("out.txt", "");
        mkdir(scratch.Path("feedback").c_str(), 0700);
        // With sh -c the first argument after the script becomes $0, which is how the program's
        // path gets in without being quoted into the text. The umask 077 would cut a file created
        // with 0644 down to 0600, so the mode expected below cannot come from creation alone. The
        // exec makes the program take the shell's place, with its streams and its exit code.
        harness::Run run = harness::RunProgram(
            "/bin/sh", {"-c", "umask 077 && exec \"$0\" in.txt ans.txt feedback", PROBE_ICPC},
            scratch.Dir(), {harness::Stdin::FromPath, out});
        // The scripts are told apart by their first letter: "nextpass ..." is accepted, "verdict
        // 3" is a judge error.
        EXPECT_EQ(run.exitCode, script[0] == 'n' ? 42 : 1) << script;
        int files = 0;
        for (const char* name : {"judgemessage.txt", "judgeerror.txt", "nextpass.in"}) {
            struct stat status;
            // A file that this script does not make is passed over. The count after the loop makes
            // sure that the expected number was really looked at.
            if (stat(scratch.Path("feedback/"s + name).c_str(), &status) != 0)
                continue;
            ++files;
            // The mask drops the file type from st_mode and keeps the permissions with the set-id
            // and sticky bits, so none of those may be set either.
            EXPECT_EQ(status.st_mode & 07777, 0644u) << script << " " << name;
        }
        // Two files for the accepted run, judgemessage.txt and nextpass.in, and one for the judge
        // error. Without this check a run that wrote nothing would pass.
        EXPECT_EQ(files, script[0] == 'n' ? 2 : 1) << script;
    }
}

// Standard input is the testing system's to give: without it, or when it
// cannot be read, nobody can be judged.
TEST(IcpcStandardInput, MissingOrUnreadableIsAJudgeError)
{
    // The first case starts the program with standard input closed. The second opens a directory
    // as standard input: on Linux the open succeeds and the first read fails, which makes a read
    // error without any special device. "Read errorstdin" is the message as it stands, with no
    // space between.
    const struct {
        harness::Stdin::Kind kind;
        const char* path;
        const char* message;
    } cases[] = {
        {harness::Stdin::Closed, "", "FAIL Standard input is not open\n"},
        {harness::Stdin::FromPath, "feedback", "FAIL Read errorstdin\n"},
    };
    for (const auto& c : cases) {
        harness::Scratch scratch;
        scratch.Write("in.txt", "");
        scratch.Write("ans.txt", "1");
        mkdir(scratch.Path("feedback").c_str(), 0700);
        harness::Run run = harness::RunProgram(COMPARE_ICPC, {"in.txt", "ans.txt", "feedback"},
                                               scratch.Dir(), {c.kind, scratch.Path(c.path)});
        EXPECT_EQ(run.exitCode, 1) << c.message;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.message);
        // The feedback directory is fine in both cases, so the message must be in judgeerror.txt
        // as well as on standard error, and no verdict may stand beside it.
        EXPECT_EQ(scratch.Read("feedback/judgeerror.txt"), c.message);
        EXPECT_EQ(scratch.Read("feedback/judgemessage.txt"), std::nullopt);
    }
}

// What testing tools feed a validator: junk as the team's output must be
// rejected, never a judge error, and the jury's own answer accepted.
TEST(IcpcJunk, JunkIsRejectedAndTheAnswerAccepted)
{
    // Three shapes of answer: the example's, a single token, and several tokens with a carriage
    // return inside the line ending.
    const std::string answers[] = {ExampleFile("answer.txt"), "42\n", "a b c\r\nd\n"};
    // The seed is fixed, and the standard fixes the generator's sequence, so the same junk is made
    // on each run and a failure can be repeated.
    std::mt19937 random(20240611);
    for (const std::string& answer : answers) {
        // These are the near misses: nothing at all, only a line feed, the right answer with byte
        // 26 stuck to its front, and the right answer with one token too many.
        std::vector<std::string> junk{"", "\n", "\x1A" + answer, answer + " extra"};
        for (std::size_t size : {1u, 7u, 100u, 5000u}) {
            std::string bytes;
            // The low eight bits of each number give any byte from 0 to 255, so zero bytes, line
            // feeds and bytes above 127 all occur in the longer pieces.
            for (std::size_t i = 0; i < size; ++i)
                bytes += static_cast<char>(random() & 0xFF);
            junk.push_back(bytes);
        }
        for (Feed feed : {Feed::File, Feed::Pipe}) {
            for (const std::string& output : junk) {
                Seen seen = RunIcpc(COMPARE_ICPC, "", output, answer, {}, feed, "feedback");
                // The size is printed in place of the output itself, which may be unreadable
                // binary.
                EXPECT_EQ(seen.exitCode, 43) << output.size();
                EXPECT_EQ(seen.judgeError, std::nullopt);
            }
            // The counterpart of the junk: a program that rejected everything would pass the loop
            // above but not this.
            Seen seen = RunIcpc(COMPARE_ICPC, "", answer, answer, {}, feed, "feedback");
            EXPECT_EQ(seen.exitCode, 42);
        }
    }
}

// The judges see a long token by its ends: a feedback file is read into
// memory and shown to people, and stays within 64 KiB.
TEST(IcpcFeedback, ALongTokenIsShownByItsEnds)
{
    // More than four times the 64 KiB that a feedback file may have, so a message quoting even one
    // of the tokens whole would break the limit.
    const std::string body(300000, 'q');
    // The shown head is 1024 bytes, X and 1023 Q, in the capitals that the comparison without
    // case_sensitive reports.
    const std::string head = "X" + std::string(1023, 'Q'), tail = std::string(1024, 'Q');
    for (Feed feed : {Feed::File, Feed::Pipe}) {
        Seen seen = RunIcpc(COMPARE_ICPC, "", "1 x" + body + "c", "1\nx" + body + "b\n", {}, feed,
                            "feedback");
        EXPECT_EQ(seen.exitCode, 43);
        // The tokens differ in their last byte alone, and the message must let the judges see it:
        // after the 1024 Q of the tail come B and C. Each token of 300002 bytes is shown in 1024 +
        // 3 + 1025 = 2052 bytes.
        EXPECT_EQ(seen.judgeMessage, "wrong answer at 2 expected: " + head + "..." + tail +
                                         "B, found: " + head + "..." + tail + "C\n");
    }
    // A long comment that the verifier holds as text is cut the same way.
    std::string many;
    // 30000 times three bytes make 90000, again beyond 64 KiB, but with blanks in between, so that
    // no single token is long.
    for (int i = 0; i < 30000; ++i)
        many += "ab ";
    Seen seen = RunIcpc(PROBE_ICPC, "rest out verdict 1", many, "", {}, Feed::File, "feedback");
    EXPECT_EQ(seen.exitCode, 43);
    // The cut counts from the comment's own text, after "wrong answer ". It keeps the first and
    // the last 1024 bytes as they are, the blank at the end included, and does not change the
    // case.
    std::string comment =
        "wrong answer " + many.substr(0, 1024) + "..." + many.substr(many.size() - 1024) + "\n";
    EXPECT_EQ(seen.judgeMessage, comment);
}

// A token of 300001 bytes is larger than a Linux pipe's usual 64 KiB, so it must arrive in several
// reads. It has to be compared across them as one token, and the "2" after it still counted as the
// second.
TEST(IcpcPipe, ALongTokenThatAgreesIsAccepted)
{
    const std::string body(300000, 'q');
    Seen seen =
        RunIcpc(COMPARE_ICPC, "", "x" + body + " 2", "x" + body + " 2", {}, Feed::Pipe, "feedback");
    EXPECT_EQ(seen.exitCode, 42);
    EXPECT_EQ(seen.judgeMessage, "ok 2\n");
}

// The feedback files are never a file the run reads, never a link, a pipe
// or a directory: the verdict is then a judge error on standard error, and
// the file named is left as it was.
TEST(IcpcFeedback, AFileOfTheRunOrAPlantedOneIsNeverWritten)
{
    // The same text is expected on standard error and in judgeerror.txt: only judgemessage.txt is
    // blocked in these cases, so the error file can still be written beside it.
    const std::string refused = "FAIL Can not write to feedback directory feedback\n";
    // The first three cases make the judge message one of the run's own files by its name or as
    // standard input. The next two reach the answer through a link under another name, so
    // comparing names would miss them. The last two are no regular files at all.
    const struct {
        const char* name;
        std::vector<std::string> args;
        const char* standardInput;
        // Makes feedback/judgemessage.txt what the case is about.
        void (*plant)(const harness::Scratch&);
    } cases[] = {
        {"the answer by its name",
         {"in.txt", "feedback/judgemessage.txt", "feedback"},
         "out.txt",
         [](const harness::Scratch& s) { s.Write("feedback/judgemessage.txt", "1\n"); }},
        {"the input by its name",
         {"feedback/judgemessage.txt", "ans.txt", "feedback"},
         "out.txt",
         [](const harness::Scratch& s) { s.Write("feedback/judgemessage.txt", "1\n"); }},
        {"standard input",
         {"in.txt", "ans.txt", "feedback"},
         "feedback/judgemessage.txt",
         [](const harness::Scratch& s) { s.Write("feedback/judgemessage.txt", "1\n"); }},
        {"a hard link to the answer",
         {"in.txt", "ans.txt", "feedback"},
         "out.txt",
         [](const harness::Scratch& s) {
             // A hard link is the same file under two names, so writing to the judge message would
             // change the answer that is being compared.
             link(s.Path("ans.txt").c_str(), s.Path("feedback/judgemessage.txt").c_str());
         }},
        {"a symbolic link to the answer",
         {"in.txt", "ans.txt", "feedback"},
         "out.txt",
         [](const harness::Scratch& s) {
             // The target is relative to the directory that holds the link, not to the working
             // directory, hence the "../".
             symlink("../ans.txt", s.Path("feedback/judgemessage.txt").c_str());
         }},
        {"a named pipe",
         {"in.txt", "ans.txt", "feedback"},
         "out.txt",
         [](const harness::Scratch& s) {
             // A program that simply opened this would wait for another process at the far end, so
             // the pipe has to be recognised first.
             mkfifo(s.Path("feedback/judgemessage.txt").c_str(), 0600);
         }},
        {"a directory",
         {"in.txt", "ans.txt", "feedback"},
         "out.txt",
         [](const harness::Scratch& s) {
             mkdir(s.Path("feedback/judgemessage.txt").c_str(), 0700);
         }},
    };
    for (const auto& c : cases) {
        harness::Scratch scratch;
        // Files are written for every name a case may use. Where the planted file is not the
        // output, "2" against "1" is a plain rejection, which would normally be written to
        // judgemessage.txt.
        scratch.Write("in.txt", "");
        scratch.Write("ans.txt", "1\n");
        scratch.Write("out.txt", "2");
        mkdir(scratch.Path("feedback").c_str(), 0700);
        c.plant(scratch);
        struct stat before;
        // lstat looks at a symbolic link itself, where stat would follow it to the answer and miss
        // that the link had been replaced.
        lstat(scratch.Path("feedback/judgemessage.txt").c_str(), &before);
        harness::Run run =
            harness::RunProgram(COMPARE_ICPC, c.args, scratch.Dir(),
                                {harness::Stdin::FromPath, scratch.Path(c.standardInput)});
        EXPECT_EQ(run.exitCode, 1) << c.name;
        EXPECT_EQ(run.err, refused) << c.name;
        EXPECT_EQ(scratch.Read("feedback/judgeerror.txt"), refused) << c.name;
        // In the two link cases this is the file that a write through judgemessage.txt would have
        // reached.
        EXPECT_EQ(scratch.Read("ans.txt"), "1\n") << c.name;
        struct stat after;
        lstat(scratch.Path("feedback/judgemessage.txt").c_str(), &after);
        // The inode would change if a new file had been renamed over the planted one, the mode if
        // its kind had, and the size if text had been added or the file emptied.
        EXPECT_EQ(after.st_ino, before.st_ino) << c.name;
        EXPECT_EQ(after.st_mode, before.st_mode) << c.name;
        EXPECT_EQ(after.st_size, before.st_size) << c.name;
    }
}

// judgeerror.txt is never the answer either; the Fail still reaches
// standard error.
TEST(IcpcFeedback, AJudgeErrorThatIsTheAnswerIsNotWritten)
{
    // The unknown argument x forces a Fail, whose usual place is judgeerror.txt, and that very
    // file is named as the answer.
    harness::Scratch scratch;
    scratch.Write("in.txt", "");
    std::string out = scratch.Write("out.txt", "1");
    mkdir(scratch.Path("feedback").c_str(), 0700);
    scratch.Write("feedback/judgeerror.txt", "1\n");
    harness::Run run =
        harness::RunProgram(COMPARE_ICPC, {"in.txt", "feedback/judgeerror.txt", "feedback", "x"},
                            scratch.Dir(), {harness::Stdin::FromPath, out});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "FAIL Unknown argument: x\n" + flagUsage + "\n");
    // The answer must be neither overwritten with the message nor removed as if it were an earlier
    // run's judge error.
    EXPECT_EQ(scratch.Read("feedback/judgeerror.txt"), "1\n");
}

// An earlier run's judge error is gone as this run starts: a run killed
// before its verdict leaves none, and one whose verdict cannot be written
// whole leaves no part of it, however the write fails. An earlier pass's
// judge message stays as it was.
TEST(IcpcFeedback, NoStaleOrPartialFeedbackIsLeft)
{
    const std::string refused = "FAIL Can not write to feedback directory feedback\n";
    // The first case dies by SIGABRT, signal 6, reported as 128 + 6 = 134. The second allows files
    // of one block, 512 bytes, while the message quotes tokens of 2000 bytes each. The refusal of
    // 50 bytes does fit, so judgeerror.txt can hold it. Passing the limit raises SIGXFSZ, which
    // ends a process by default, so exit code 1 also shows that the program outlives it.
    const struct {
        const char* name;
        const char* program;
        std::string input;
        const char* limit;  // the shell's ulimit -f, in blocks of 512 bytes
        int exitCode;
        std::optional<std::string> judgeError;
    } cases[] = {
        {"killed before the verdict", PROBE_ICPC, "abort", "unlimited", 128 + 6, std::nullopt},
        {"a verdict past a file-size limit", COMPARE_ICPC, "", "1", 1, refused},
    };
    for (const auto& c : cases) {
        harness::Scratch scratch;
        scratch.Write("in.txt", c.input);
        // Both tokens differ from the first byte and are long enough that the message quoting them
        // passes 512 bytes.
        scratch.Write("ans.txt", std::string(2000, 'a'));
        std::string out = scratch.Write("out.txt", std::string(2000, 'b'));
        mkdir(scratch.Path("feedback").c_str(), 0700);
        scratch.Write("feedback/judgemessage.txt", "ok 1\n");
        // Planted as an earlier run's leftover. In the killed case it must be gone though no
        // verdict was reached, so it has to be removed at the start and not when the new result is
        // written.
        scratch.Write("feedback/judgeerror.txt", "FAIL old\n");
        // The shell sets the limit and is then replaced by the program, which inherits it. The
        // program's path comes in as $0.
        harness::Run run = harness::RunProgram(
            "/bin/sh",
            {"-c", std::string("ulimit -f ") + c.limit + " && exec \"$0\" in.txt ans.txt feedback",
             c.program},
            scratch.Dir(), {harness::Stdin::FromPath, out});
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name;
        // The earlier message is unchanged in both cases: neither the abort nor the failed write
        // may add to it or leave it cut short.
        EXPECT_EQ(scratch.Read("feedback/judgemessage.txt"), "ok 1\n") << c.name;
        EXPECT_EQ(scratch.Read("feedback/judgeerror.txt"), c.judgeError) << c.name;
    }
}

// A testing system may hand over standard input part read: the comment
// quotes the bytes where the tokens are, not those at the file's start.
TEST(IcpcStandardInput, AtAnOffsetIsQuotedWhereItIs)
{
    harness::Scratch scratch;
    scratch.Write("in.txt", "");
    scratch.Write("ans.txt", "1 2 x" + std::string(100, 'q') + "3\n");
    // The five bytes "skip!" are what somebody else has read already. The program's output proper
    // starts at offset 5.
    std::string out = scratch.Write("out.txt", "skip!1 2 x" + std::string(100, 'q') + "4\n");
    mkdir(scratch.Path("feedback").c_str(), 0700);
    // dd reads one block of five bytes from the standard input that it shares with the shell,
    // which moves the common file offset to 5. The program started by exec goes on from there. If
    // it took its positions from the file's start, the token it quotes would be shifted by five
    // bytes.
    harness::Run run = harness::RunProgram(
        "/bin/sh",
        {"-c", "dd bs=5 count=1 of=/dev/null 2>/dev/null && exec \"$0\" in.txt ans.txt feedback",
         COMPARE_ICPC},
        scratch.Dir(), {harness::Stdin::FromPath, out});
    EXPECT_EQ(run.exitCode, 43);
    // The long run of letters leaves the tokens different in their last byte alone, 3 against 4,
    // so a shifted quotation would be seen at either end.
    const std::string token = "X" + std::string(100, 'Q');
    EXPECT_EQ(scratch.Read("feedback/judgemessage.txt"),
              "wrong answer at 3 expected: " + token + "3, found: " + token + "4\n");
}

// A file cut short between the comparison and the telling is its stream's
// read error, told as the convention's Fail, with nothing of the verdict
// that the comparison found in any file or line.
TEST(ConventionSeam, AStretchCutShortIsTheFailOfItsStream)
{
    // The number before the colon is how many reads are let through before one fails, so the
    // failure falls on the first and on the second. The name picks the file: RunIcpc stores the
    // output as out.txt even though the program gets it as standard input and calls it stdin in
    // the message.
    for (const char* readsLetThrough : {"0:out.txt", "1:out.txt"}) {
        // The programs started below inherit the variable from this process. The last argument
        // lets the second round overwrite the value of the first.
        setenv("QUELVAR_TEST_READ_AGAIN_ERROR", readsLetThrough, 1);
        Seen icpc = RunIcpc(SEAM_COMPARE_ICPC, "", "1 2 x4", "1 2 x3", {}, Feed::File, "feedback");
        EXPECT_EQ(icpc.exitCode, 1) << readsLetThrough;
        EXPECT_EQ(icpc.err, "FAIL Read errorstdin\n") << readsLetThrough;
        EXPECT_EQ(icpc.judgeError, "FAIL Read errorstdin\n") << readsLetThrough;
        // The comparison had already found a mismatch at token 3. None of that may remain once the
        // output could not be read again.
        EXPECT_EQ(icpc.judgeMessage, std::nullopt) << readsLetThrough;
        // compare-cms shows the heads of the lines it has read, which it
        // holds: nothing is read again, and no read fails.
        Seen cms = RunCms(SEAM_COMPARE_CMS, "", "1 2 x4", "1 2 x3", {}, Feed::File);
        EXPECT_EQ(cms.exitCode, 0) << readsLetThrough;
        EXPECT_EQ(cms.out, "0.0\n") << readsLetThrough;
        EXPECT_EQ(cms.err, "translate:wrong\nADMIN_MESSAGE: wrong answer line 1: expected \"1 2 "
                           "x3\", found \"1 2 x4\"\n")
            << readsLetThrough;
    }
    // The variable belongs to the whole test process and would otherwise reach programs started by
    // later tests.
    unsetenv("QUELVAR_TEST_READ_AGAIN_ERROR");
}

// A feedback file whose close, write or rename fails is not left, and the
// Fail is told on standard error and in judgeerror.txt.
TEST(ConventionSeam, AJudgeMessageThatFailsOnAnyCallIsNotLeft)
{
    const std::string refused = "FAIL Can not write to feedback directory feedback\n";
    // Each call is made to fail for the judge message alone, as the part after the colon selects
    // it by name. judgeerror.txt goes through untouched and can carry the refusal.
    for (const char* call : {"close", "write", "rename"}) {
        setenv("QUELVAR_TEST_WRITE_ERROR", (std::string(call) + ":judgemessage").c_str(), 1);
        Seen seen = RunIcpc(SEAM_COMPARE_ICPC, "", "1 2 x4", "1 2 x3", {}, Feed::File, "feedback");
        EXPECT_EQ(seen.exitCode, 1) << call;
        EXPECT_EQ(seen.err, refused) << call;
        EXPECT_EQ(seen.judgeError, refused) << call;
        // The output is a rejection, so a judge message was being made when the call failed.
        // Neither the whole text nor a part of it may be found.
        EXPECT_EQ(seen.judgeMessage, std::nullopt) << call;
    }
    unsetenv("QUELVAR_TEST_WRITE_ERROR");
}

// ---- CMS --------------------------------------------------------------------

struct CmsCase {
    // Used as the first part of the test's name, with the same rule as in IcpcCase: letters,
    // digits and underscores, and no name twice.
    const char* name;
    const char* program;
    std::string input;
    // nullopt stands for a contestant who left no output file. This is judged as a wrong output
    // with score 0.0, not as an error of the judge.
    std::optional<std::string> output;
    std::string answer;
    std::vector<std::string> extra;
    // 0 for accepted and rejected alike, since the score on standard output tells those apart, and
    // 1 for a Fail, where standard output stays empty.
    int exitCode;
    std::string out, err;
};

// Lets GoogleTest name the case in a failure instead of dumping the struct's bytes.
std::ostream& operator<<(std::ostream& os, const CmsCase& c)
{
    return os << c.name;
}

class Cms : public testing::TestWithParam<std::tuple<CmsCase, Feed>> {};

// Both streams are compared whole. A stray line before the score or after the administrators'
// message would fail as well as a wrong one.
TEST_P(Cms, TellsTheOutcomeOnStandardOutputAndTheLinesOnStandardError)
{
    const auto& [c, feed] = GetParam();
    Seen seen = RunCms(c.program, c.input, c.output, c.answer, c.extra, feed);
    EXPECT_EQ(seen.exitCode, c.exitCode);
    EXPECT_EQ(seen.out, c.out);
    EXPECT_EQ(seen.err, c.err);
}

// What standard error starts with on every rejection: the line for the contestant and then the
// start of the administrators' line, to which each case adds its comment.
const std::string wrong = "translate:wrong\nADMIN_MESSAGE: ";

// "ab ab ab ...": a comment longer than the administrators' line holds.
const std::string longComment = [] {
    // Built by a lambda called on the spot so that the constant is complete before the table uses
    // it. 300 times three bytes make 900, more than twice the 400 that the line may hold, and the
    // blanks keep any single run of characters short.
    std::string text;
    for (int i = 0; i < 300; ++i)
        text += "ab ";
    return text;
}();

// A run of up to 40 characters without a blank is shown whole. A longer one keeps its first 28 and
// last 9 around three dots, 40 in all: 41 a and a z become 28 a, the dots, 8 a and the z, and a
// comma at the end counts as the ninth. The comment is cut at 400 bytes, 397 and the dots, with
// "wrong answer " counted in. Bytes outside printable ASCII, tabs among them, become question
// marks, but a Fail keeps them.
INSTANTIATE_TEST_SUITE_P(
    Table, Cms,
    testing::Combine(
        testing::Values(
            CmsCase{"Example",
                    COMPARE_CMS,
                    ExampleFile("input.txt"),
                    ExampleFile("output.txt"),
                    ExampleFile("answer.txt"),
                    {},
                    0,
                    "0.0\n",
                    wrong + "wrong answer line 1: expected \"YES\", found \"yes 3?\"\n"},
            CmsCase{"LinesAsWhiteDiffHasThem",
                    COMPARE_CMS,
                    "",
                    "  yes\t\v3 \r\n30\n\f0\n\n \n",
                    "yes 3\n30\n0",
                    {},
                    0,
                    "1.0\n",
                    "translate:success\nADMIN_MESSAGE: ok 4\n"},
            CmsCase{"Mismatch",
                    COMPARE_CMS,
                    "",
                    "1 2 4",
                    "1 2 3",
                    {},
                    0,
                    "0.0\n",
                    wrong + "wrong answer line 1: expected \"1 2 3\", found \"1 2 4\"\n"},
            CmsCase{"TooShort",
                    COMPARE_CMS,
                    "",
                    "1",
                    "1 2",
                    {},
                    0,
                    "0.0\n",
                    wrong + "wrong answer file too short: the output ends before token 2 (line 1 "
                            "in the answer)\n"},
            CmsCase{"MissingOutput",
                    COMPARE_CMS,
                    "",
                    std::nullopt,
                    "1",
                    {},
                    0,
                    "0.0\n",
                    wrong + "wrong output format File not found out.txt\n"},
            CmsCase{"ExtraArgument",
                    COMPARE_CMS,
                    "",
                    "1",
                    "1",
                    {"x"},
                    1,
                    "",
                    "FAIL Unexpected extra argument: x\n"},
            CmsCase{"UnsafeBytesBecomeQuestionMarks",
                    COMPARE_CMS,
                    "",
                    "\x01\xc3\xa9\x7f~\t",
                    "x",
                    {},
                    0,
                    "0.0\n",
                    wrong + "wrong answer line 1: expected \"x\", found \"????~?\"\n"},
            CmsCase{"ARunOfFortyIsWhole",
                    PROBE_CMS,
                    "rest out verdict 1",
                    std::string(40, 'a'),
                    "",
                    {},
                    0,
                    "0.0\n",
                    wrong + "wrong answer " + std::string(40, 'a') + "\n"},
            CmsCase{"ALongerRunIsCut",
                    PROBE_CMS,
                    "rest out verdict 1",
                    std::string(41, 'a') + "z",
                    "",
                    {},
                    0,
                    "0.0\n",
                    wrong + "wrong answer " + std::string(28, 'a') + "..." + std::string(8, 'a') +
                        "z\n"},
            CmsCase{"ACutRunKeepsItsComma",
                    PROBE_CMS,
                    "rest out verdict 1",
                    std::string(60, 'b') + ", c",
                    "",
                    {},
                    0,
                    "0.0\n",
                    wrong + "wrong answer " + std::string(28, 'b') + "..." + std::string(8, 'b') +
                        ", c\n"},
            CmsCase{"AByte26IsContent",
                    PROBE_CMS,
                    "current out atend out rest out verdict 1",
                    "\x1A"
                    "x\x1A",
                    "",
                    {},
                    0,
                    "0.0\n",
                    wrong + "wrong answer (26)0?x?\n"},
            CmsCase{"Byte26AndExtraAreRejected",
                    COMPARE_CMS,
                    "",
                    "1 2\x1A"
                    "extra",
                    "1 2",
                    {},
                    0,
                    "0.0\n",
                    wrong + "wrong answer line 1: expected \"1 2\", found \"1 2?extra\"\n"},
            CmsCase{"TheLineStopsAtFourHundredBytes",
                    PROBE_CMS,
                    "rest out verdict 1",
                    longComment,
                    "",
                    {},
                    0,
                    "0.0\n",
                    wrong + ("wrong answer " + longComment).substr(0, 397) + "...\n"},
            CmsCase{"PresentationError",
                    PROBE_CMS,
                    "token blanks blanks out verdict 2",
                    "x",
                    "",
                    {},
                    0,
                    "0.0\n",
                    wrong + "wrong output format [x]\n"},
            CmsCase{"ExtraOutput",
                    PROBE_CMS,
                    "token blanks blanks out",
                    "x y",
                    "",
                    {},
                    0,
                    "0.0\n",
                    wrong + "wrong output format Extra information in output file\n"},
            CmsCase{"FailKeepsItsBytes",
                    PROBE_CMS,
                    "rest out verdict 3",
                    "\x01\xff",
                    "",
                    {},
                    1,
                    "",
                    "FAIL \x01\xff\n"},
            CmsCase{"InvalidCode",
                    PROBE_CMS,
                    "verdict 9",
                    "",
                    "",
                    {},
                    1,
                    "",
                    "FAIL What is the code ??? \n"},
            CmsCase{"ExtraArgumentsForTheVerifier",
                    PROBE_CMS,
                    "args",
                    "",
                    "",
                    {"1.5"},
                    0,
                    "1.0\n",
                    "translate:success\nADMIN_MESSAGE: ok [1.5]\n"}),
        testing::Values(Feed::File, Feed::Pipe)),
    [](const testing::TestParamInfo<std::tuple<CmsCase, Feed>>& info) {
        // As with the ICPC table, the feed at the end keeps the two tests of one case apart.
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) == Feed::File ? "File" : "Pipe");
    });

// A bad command line's usage shows the extra arguments only to a verifier
// that takes them: compare-cms refuses every one, the probe keeps them.
TEST(CmsCommandLine, BadOnesAreAFailOnStandardError)
{
    // Kept without a line feed because the probe's version goes on with " [<ARGUMENT>...]" before
    // it ends.
    const std::string usage = "FAIL Program must be run with the following arguments: "
                              "<INPUT-FILE> <ANSWER-FILE> <OUTPUT-FILE>";
    // Too few arguments bring the usage, while too many for compare-cms bring a message naming the
    // extra ones, in the singular for x and in the plural for x y.
    const struct {
        const char* program;
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {COMPARE_CMS, {}, usage + "\n"},
        {COMPARE_CMS, {"in.txt", "in.txt"}, usage + "\n"},
        {COMPARE_CMS, {"in.txt", "in.txt", "in.txt", "x"}, "FAIL Unexpected extra argument: x\n"},
        {COMPARE_CMS,
         {"in.txt", "in.txt", "in.txt", "x", "y"},
         "FAIL Unexpected extra arguments: x y\n"},
        {PROBE_CMS, {"in.txt", "in.txt"}, usage + " [<ARGUMENT>...]\n"},
    };
    // One directory serves all the cases, since in.txt is the only file they name and none of them
    // should get as far as judging it.
    harness::Scratch scratch;
    scratch.Write("in.txt", "");
    for (const auto& c : cases) {
        // Adds the program and the number of arguments to a failure of any of the three checks,
        // for this round of the loop only.
        SCOPED_TRACE(std::string(c.program) + " with " + std::to_string(c.args.size()));
        harness::Run run = harness::RunProgram(c.program, c.args, scratch.Dir(), harness::Stdin{});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err);
    }
}

TEST(CmsPipe, ALongTokenIsJudgedWholeAndShownCut)
{
    // Long enough to need many reads from the pipe, so the verdict must come from the whole token
    // although only its ends are shown.
    const std::string body(300000, 'q');
    // The output has both tokens on one line and the answer has them on two. compare-cms compares
    // by lines, so the first line already differs and the last letters, c and b, play no part.
    Seen seen = RunCms(COMPARE_CMS, "", "1 x" + body + "c", "1\nx" + body + "b\n", {}, Feed::Pipe);
    EXPECT_EQ(seen.exitCode, 0);
    EXPECT_EQ(seen.out, "0.0\n");
    // The lines differ at once, the first holding "1" alone in the answer.
    EXPECT_EQ(seen.err, wrong + "wrong answer line 1: expected \"1\", found \"1 x" +
                            std::string(27, 'q') + "..." + std::string(5, 'q') + "...\"\n");
    // The same length with no difference must be accepted, so a long token is not rejected for its
    // size.
    seen = RunCms(COMPARE_CMS, "", "x" + body, "x" + body, {}, Feed::Pipe);
    EXPECT_EQ(seen.out, "1.0\n");
    EXPECT_EQ(seen.err, "translate:success\nADMIN_MESSAGE: ok 1\n");
}

// ---- Both ---------------------------------------------------------------------

// The jury's mistakes on the command line decide before any file is looked
// at: an extra argument, or a flag that compare-icpc refuses, is the judge
// error whatever the files would show.
TEST(CommandLineFirst, AnExtraArgumentDecidesBeforeTheFiles)
{
    // The three texts are declared before the table because its entries refer to them and do not
    // copy them.
    const std::string extra = "FAIL Unexpected extra argument: x\n";
    const std::string unknown = "FAIL Unknown argument: x\n" + flagUsage + "\n";
    const std::string badValue = "FAIL Bad value for float_tolerance: -1\n" + flagUsage + "\n";
    const struct {
        const char* name;
        const char* program;
        std::vector<std::string> args;
        // Every case has a second problem besides the argument: a missing file or a closed
        // standard input. Each of those has its own message elsewhere in these tests, so the text
        // on standard error shows which was noticed first.
        harness::Stdin::Kind stdinKind;
        bool answer, output;
        // A reference, so it may only be bound to a string that outlives the table. A text put
        // together inside an entry should be stored in a named constant first.
        const std::string& err;
    } cases[] = {
        {"cms, missing output",
         COMPARE_CMS,
         {"in.txt", "ans.txt", "out.txt", "x"},
         harness::Stdin::Empty,
         true,
         false,
         extra},
        {"cms, missing answer",
         COMPARE_CMS,
         {"in.txt", "ans.txt", "out.txt", "x"},
         harness::Stdin::Empty,
         false,
         true,
         extra},
        {"icpc, no standard input",
         COMPARE_ICPC,
         {"in.txt", "ans.txt", "feedback", "x"},
         harness::Stdin::Closed,
         true,
         false,
         unknown},
        {"icpc, missing answer",
         COMPARE_ICPC,
         {"in.txt", "ans.txt", "feedback", "x"},
         harness::Stdin::Empty,
         false,
         false,
         unknown},
        {"icpc, a bad tolerance and no standard input",
         COMPARE_ICPC,
         {"in.txt", "ans.txt", "feedback", "case_sensitive", "float_tolerance", "-1"},
         harness::Stdin::Closed,
         true,
         false,
         badValue},
        {"icpc, a bad tolerance and a missing answer",
         COMPARE_ICPC,
         {"in.txt", "ans.txt", "feedback", "float_tolerance", "-1"},
         harness::Stdin::Empty,
         false,
         false,
         badValue},
    };
    for (const auto& c : cases) {
        harness::Scratch scratch;
        scratch.Write("in.txt", "");
        // What the case marks as absent is simply not created. For the ICPC cases output is false
        // throughout, as theirs would come on standard input and not by name.
        if (c.answer)
            scratch.Write("ans.txt", "1");
        if (c.output)
            scratch.Write("out.txt", "1");
        // Made for the CMS cases too, which do not name it, so that the loop needs no distinction.
        mkdir(scratch.Path("feedback").c_str(), 0700);
        harness::Run run = harness::RunProgram(c.program, c.args, scratch.Dir(), {c.stdinKind, ""});
        EXPECT_EQ(run.exitCode, 1) << c.name;
        EXPECT_EQ(run.out, "") << c.name;
        EXPECT_EQ(run.err, c.err) << c.name;
    }
}

// Both systems always pass the jury's input and answer: one that does not
// exist is a broken package, never an empty file, and it is told before a
// missing output is judged.
TEST(JuryFiles, AMissingOneIsAJudgeError)
{
    // The last case lacks both the answer and the output. The jury's file must win: exit code 1,
    // not the 0.0 that a missing output alone would earn the contestant.
    const struct {
        const char* missing;
        bool output;
        std::string err;
    } cases[] = {
        {"ans.txt", true, "FAIL File not found ans.txt (ans.txt)\n"},
        {"in.txt", true, "FAIL File not found in.txt (in.txt)\n"},
        {"ans.txt", false, "FAIL File not found ans.txt (ans.txt)\n"},
    };
    for (const auto& c : cases) {
        for (const char* program : {COMPARE_ICPC, COMPARE_CMS}) {
            harness::Scratch scratch;
            // Creates the jury's files except the one the case is about.
            for (const char* name : {"in.txt", "ans.txt"})
                if (std::string(name) != c.missing)
                    scratch.Write(name, "1");
            // The path goes to standard input. For compare-icpc that is the output, and /dev/null
            // stands for an empty one. compare-cms takes its output from the name out.txt, which
            // then does not exist.
            std::string output = c.output ? scratch.Write("out.txt", "1") : "/dev/null";
            mkdir(scratch.Path("feedback").c_str(), 0700);
            // One side is made a std::string so that the texts are compared and not the addresses
            // of two literals.
            bool icpc = program == std::string(COMPARE_ICPC);
            std::vector<std::string> args{"in.txt", "ans.txt", icpc ? "feedback" : "out.txt"};
            harness::Run run = harness::RunProgram(program, args, scratch.Dir(),
                                                   {harness::Stdin::FromPath, output});
            EXPECT_EQ(run.exitCode, 1) << program << " " << c.missing;
            EXPECT_EQ(run.out, "") << program << " " << c.missing;
            EXPECT_EQ(run.err, c.err) << program << " " << c.missing;
            // Only compare-icpc has a feedback directory to check. There the message must also be
            // in judgeerror.txt, with no verdict beside it.
            if (icpc) {
                EXPECT_EQ(scratch.Read("feedback/judgeerror.txt"), c.err);
                EXPECT_EQ(scratch.Read("feedback/judgemessage.txt"), std::nullopt);
            }
        }
    }
}

// ---- CMS channels -----------------------------------------------------------

// A score that cannot be told is no verdict: a Fail, exit code 1, on
// standard error while that can still be written.
TEST(CmsChannels, AVerdictThatCannotBeToldIsAFail)
{
    // /dev/full accepts being opened and fails every write for lack of space, and >&- or 2>&-
    // closes the stream before the program starts. With 2>/dev/full the score is out before the
    // messages fail, so it is seen, but exit code 1 still marks the run as failed. With 2>&- the
    // problem can be noticed first, and no score may appear. In both of these standard error has
    // nothing to show.
    const struct {
        const char* redirection;
        std::string err;
        bool scoreWritten;  // told on standard output before the messages failed
    } cases[] = {
        {">/dev/full", "FAIL Can not write the score to standard output\n", false},
        {">&-", "FAIL Can not write the score to standard output\n", false},
        {"2>/dev/full", "", true},
        // Closed from the start: no score is given without its messages.
        {"2>&-", "", false},
    };
    for (const auto& c : cases) {
        // One accepted and one rejected output, so that neither score slips through as a valid
        // verdict.
        for (const char* output : {"1", "2"}) {
            harness::Scratch scratch;
            scratch.Write("in.txt", "");
            scratch.Write("ans.txt", "1");
            scratch.Write("out.txt", output);
            // The word "bash" after the script fills $0, so "$@" begins with the program's path.
            // The exec applies the redirection to the program itself and hands back its exit code.
            harness::Run run =
                harness::RunProgram("/bin/bash",
                                    {"-c", std::string("exec \"$@\" ") + c.redirection, "bash",
                                     COMPARE_CMS, "in.txt", "ans.txt", "out.txt"},
                                    scratch.Dir(), harness::Stdin{});
            EXPECT_EQ(run.exitCode, 1) << c.redirection << " " << output;
            EXPECT_EQ(run.err, c.err) << c.redirection << " " << output;
            // The score that would be given on a working stream. It is expected only where the
            // case says that it was written before the failure.
            std::string score = output[0] == '1' ? "1.0\n" : "0.0\n";
            EXPECT_EQ(run.out, c.scoreWritten ? score : "") << c.redirection << " " << output;
        }
    }
}

}  // namespace
