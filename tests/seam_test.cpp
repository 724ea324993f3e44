// What a run does to the console and to its reads, seen through the
// library's platform seam (seam_hooks.cpp) on every system: the text
// attributes of a run in order, with the bytes written between them, the
// tone, and reads that fail half way through a file.
#include "harness.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <string>

namespace {

enum class Result { None, File, Directory };

struct SeamCase {
    const char* name;
    const char* program;  // SEAM_PROBE or SEAM_COMPARE
    std::string input, output, answer;
    Result result;          // res.txt: not named, a file, or a directory
    std::string readError;  // QUELVAR_TEST_READ_ERROR, or empty for none
    std::string out;
    std::optional<std::string> resultFile;
    int exitCode;
};

void SetReadError(const std::string& setting)
{
    harness::SetEnvironment("QUELVAR_TEST_READ_ERROR", setting);
}

// The files a run leaves in its directory, by name.
std::set<std::string> FilesIn(const std::string& dir)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(harness::Utf8Path(dir)))
        names.insert(harness::Utf8Name(entry.path().filename()));
    return names;
}

void ExpectRun(const SeamCase& c)
{
    harness::Scratch scratch;
    scratch.Write("in.txt", c.input);
    scratch.Write("out.txt", c.output);
    scratch.Write("ans.txt", c.answer);
    std::vector<std::string> args{"in.txt", "out.txt", "ans.txt"};
    if (c.result == Result::Directory)
        std::filesystem::create_directory(harness::Utf8Path(scratch.Path("res.txt")));
    if (c.result != Result::None)
        args.push_back("res.txt");
    SetReadError(c.readError);
    harness::Run run = harness::RunProgram(c.program, args, scratch.Dir());
    SetReadError("");
    EXPECT_EQ(run.out, c.out) << c.name;
    EXPECT_EQ(run.exitCode, c.exitCode) << c.name;
    if (c.result != Result::Directory) {
        EXPECT_EQ(scratch.Read("res.txt"), c.resultFile) << c.name;
    }
    // Nothing written half is left beside the result file.
    std::set<std::string> left = FilesIn(scratch.Dir());
    left.erase("res.txt");
    EXPECT_EQ(left, (std::set<std::string>{"in.txt", "out.txt", "ans.txt"})) << c.name;
}

// Each verdict in its colour, 7 after each coloured piece and, but for a
// Fail, once more at the very end; the probe's comment is "[a]".
TEST(Seam, ColoursOfEveryVerdictInOrder)
{
    const SeamCase cases[] = {
        {"accepted", SEAM_PROBE, "token blanks blanks out", "a", "", Result::None, "",
         "{10}ok {7}{7}[a] {7}\r\n{7}", std::nullopt, 0},
        {"wrong answer", SEAM_PROBE, "token blanks blanks out verdict 1", "a", "", Result::None, "",
         "{12}wrong answer {7}{7}[a] {7}\r\n{7}", std::nullopt, 1},
        {"presentation error", SEAM_PROBE, "token blanks blanks out verdict 2", "a", "",
         Result::None, "", "{12}wrong output format {7}{7}[a] {7}\r\n{7}", std::nullopt, 2},
        {"fail", SEAM_PROBE, "token blanks blanks out verdict 3", "a", "", Result::None, "",
         "{beep}{12}FAIL {7}{7}[a] {7}\r\n", std::nullopt, 3},
        {"extra output", SEAM_PROBE, "token blanks blanks out", "a b", "", Result::None, "",
         "{11}wrong output format {7}{7}Extra information in output file {7}\r\n{7}", std::nullopt,
         2},
        {"extra output asked for", SEAM_PROBE, "token blanks blanks out verdict 4", "a", "",
         Result::None, "",
         "{11}wrong output format {7}{7}Extra information in output file {7}\r\n{7}", std::nullopt,
         2},
        // What the verifier printed through the C library comes out before
        // the next colour.
        {"printed text before each colour", SEAM_PROBE,
         "token blanks blanks out print color 13 token blanks blanks out print verdict 1", "a b",
         "", Result::None, "", "[a]{13}[b]{12}wrong answer {7}{7} {7}\r\n{7}", std::nullopt, 1},
        {"colored text", SEAM_PROBE, "token blanks blanks out colored 14", "a", "", Result::None,
         "", "{14}[a]{7}{10}ok {7}{7} {7}\r\n{7}", std::nullopt, 0},
        // The result file carries the verdict: no colour but the last 7.
        {"wrong answer to a result file", SEAM_PROBE, "token blanks blanks out verdict 1", "a", "",
         Result::File, "", "\r\n{7}", harness::PlainResult(1, "[a]"), 0},
        {"fail to a result file", SEAM_PROBE, "token blanks blanks out verdict 3", "a", "",
         Result::File, "", "{beep}\r\n", harness::PlainResult(3, "[a]"), 3},
    };
    for (const SeamCase& c : cases)
        ExpectRun(c);
}

// A result file that cannot be written is a second Fail, on the console;
// the tone sounds once for the run.
TEST(Seam, ResultFileThatFailsBeepsOnce)
{
    const std::string cannotWrite = "{12}FAIL {7}{7}Can not write to Result file {7}\r\n";
    const SeamCase cases[] = {
        {"after a fail", SEAM_PROBE, "verdict 3", "", "", Result::Directory, "",
         "{beep}" + cannotWrite, std::nullopt, 3},
        {"after a wrong answer", SEAM_PROBE, "verdict 1", "", "", Result::Directory, "",
         "{beep}" + cannotWrite, std::nullopt, 3},
        {"after an acceptance", SEAM_PROBE, "", "", "", Result::Directory, "",
         "{beep}" + cannotWrite, std::nullopt, 3},
    };
    for (const SeamCase& c : cases)
        ExpectRun(c);
}

// A read that fails half way through a file is a Fail charged to its
// stream, however much of the file has been compared; the file holds more
// after the failing read, which must never reach the verdict.
TEST(Seam, ReadErrorsHalfWayAreAFailOfTheirStream)
{
    const std::string outputFails = "{beep}{12}FAIL {7}{7}Read errorout.txt {7}\r\n";
    const std::string answerFails = "{beep}{12}FAIL {7}{7}Read errorans.txt (ans.txt) {7}\r\n";
    const SeamCase cases[] = {
        {"output after two tokens", SEAM_COMPARE, "", "1 2 3", "1 2 3", Result::None, "4:out.txt",
         outputFails, std::nullopt, 3},
        {"output inside a token", SEAM_COMPARE, "", "1 23", "1 2", Result::None, "3:out.txt",
         outputFails, std::nullopt, 3},
        {"answer after two tokens", SEAM_COMPARE, "", "1 2 3", "1 2 3", Result::None, "4:ans.txt",
         answerFails, std::nullopt, 3},
        {"answer inside its first token", SEAM_COMPARE, "", "12", "123", Result::None, "2:ans.txt",
         answerFails, std::nullopt, 3},
        // compare never reads its input: the probe reads its script there.
        {"input inside the script", SEAM_PROBE, "token blanks blanks out verdict 1", "a", "",
         Result::None, "10:in.txt", "{beep}{12}FAIL {7}{7}Read errorin.txt (in.txt) {7}\r\n",
         std::nullopt, 3},
        {"output to a result file", SEAM_COMPARE, "", "1 2 3", "1 2 3", Result::File, "4:out.txt",
         "{beep}\r\n", harness::PlainResult(3, "Read errorout.txt"), 3},
    };
    for (const SeamCase& c : cases)
        ExpectRun(c);
}

// A result file whose close, write or rename fails holds no record: the
// verdict is the Fail on the console, and no file is left half written.
TEST(Seam, AResultFileThatFailsOnAnyCallIsNotLeft)
{
    const std::string cannotWrite = "{beep}{12}FAIL {7}{7}Can not write to Result file {7}\r\n";
    for (const char* call : {"close", "write", "rename"}) {
        harness::SetEnvironment("QUELVAR_TEST_WRITE_ERROR", std::string(call) + ":res.txt");
        ExpectRun({call, SEAM_COMPARE, "", "1 2 x4", "1 2 x3", Result::File, "", cannotWrite,
                   std::nullopt, 3});
    }
    harness::SetEnvironment("QUELVAR_TEST_WRITE_ERROR", "");
}

// A file cut short between the comparison and the telling: when the read
// through finds it, nothing of the wrong answer is told; when only the
// writing does, its Fail replaces the record.
TEST(Seam, AStretchCutShortIsTheFailOfItsStream)
{
    const std::string readError = "{beep}{12}FAIL {7}{7}Read errorout.txt {7}\r\n";
    const struct {
        const char* readsLetThrough;
        Result result;
        std::string out;
        std::optional<std::string> resultFile;
    } cases[] = {
        {"0", Result::None, readError, std::nullopt},
        {"0", Result::File, "{beep}\r\n", harness::PlainResult(3, "Read errorout.txt")},
        {"1", Result::File, "{beep}\r\n", harness::PlainResult(3, "Read errorout.txt")},
    };
    for (const auto& c : cases) {
        harness::SetEnvironment("QUELVAR_TEST_READ_AGAIN_ERROR",
                                std::string(c.readsLetThrough) + ":out.txt");
        ExpectRun({c.readsLetThrough, SEAM_COMPARE, "", "1 2 x4", "1 2 x3", c.result, "", c.out,
                   c.resultFile, 3});
    }
    harness::SetEnvironment("QUELVAR_TEST_READ_AGAIN_ERROR", "");
}

// The Fail that replaces a record cut short goes to the result file too;
// when that file cannot take it either, the console tells why it holds none.
TEST(Seam, AResultFileThatRefusesTheFailOfACutStretchLeavesItToTheConsole)
{
    harness::SetEnvironment("QUELVAR_TEST_READ_AGAIN_ERROR", "1:out.txt");
    harness::SetEnvironment("QUELVAR_TEST_WRITE_ERROR", "write:res.txt");
    ExpectRun({"both", SEAM_COMPARE, "", "1 2 x4", "1 2 x3", Result::File, "",
               "{beep}{12}FAIL {7}{7}Can not write to Result file {7}\r\n", std::nullopt, 3});
    harness::SetEnvironment("QUELVAR_TEST_WRITE_ERROR", "");
    harness::SetEnvironment("QUELVAR_TEST_READ_AGAIN_ERROR", "");
}

}  // namespace
