// What only Windows shows: files held with read-only sharing while the
// verifier runs, pipes whose writer has gone, and colour calls on a standard
// output that is no console.
#include "harness_windows.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// Opens `path` as another program would, or returns INVALID_HANDLE_VALUE.
HANDLE OpenShared(const std::string& path, DWORD access)
{
    return CreateFileA(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// The error of opening `path` with `access` and closing it again; 0 when it opened.
DWORD OpenError(const std::string& path, DWORD access)
{
    HANDLE handle = OpenShared(path, access);
    if (handle == INVALID_HANDLE_VALUE)
        return GetLastError();
    CloseHandle(handle);
    return 0;
}

DWORD DeleteError(const std::string& path)
{
    return DeleteFileA(path.c_str()) ? 0 : GetLastError();
}

TEST(Sharing, FilesBeingReadCannotBeWrittenOrDeleted)
{
    harness::Scratch scratch;
    scratch.Write("in.txt", "");
    scratch.Write("out.txt", "b");
    // A mismatch comment longer than any pipe buffer: the verifier blocks
    // writing it, with its three files still open, until the test reads.
    const std::string token(1 << 20, 'a');
    scratch.Write("ans.txt", token);
    harness::Child child(COMPARE, {"in.txt", "out.txt", "ans.txt"}, scratch.Dir());
    child.AwaitOutput();

    const DWORD sharingViolation = ERROR_SHARING_VIOLATION;
    for (const char* name : {"in.txt", "out.txt", "ans.txt"}) {
        const std::string path = scratch.Path(name);
        EXPECT_EQ(OpenError(path, GENERIC_WRITE), sharingViolation) << name;
        EXPECT_EQ(DeleteError(path), sharingViolation) << name;
        EXPECT_EQ(OpenError(path, GENERIC_READ), 0u) << name;
    }

    harness::Run run = child.Finish();
    EXPECT_EQ(run.out,
              "wrong answer at 1 expected: " + std::string(token.size(), 'A') + ", found: B \r\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(OpenError(scratch.Path("ans.txt"), GENERIC_WRITE), 0u) << "released at the end";
}

struct HeldCase {
    const char* name;  // the file another program holds open during the run
    DWORD access;
    std::string out;
    int exitCode;
};

// An output still being written is the contestant's doing; an answer or
// input still being written is no empty file.
TEST(Sharing, AFileBeingWrittenDoesNotOpen)
{
    // Unheld, the answer 1 against an empty output is too short.
    const HeldCase cases[] = {
        {"out.txt", GENERIC_WRITE, "wrong output format File not found out.txt \r\n", 2},
        {"ans.txt", GENERIC_WRITE, "FAIL Can not open file ans.txt (ans.txt) \r\n", 3},
        {"in.txt", GENERIC_WRITE, "FAIL Can not open file in.txt (in.txt) \r\n", 3},
        {"ans.txt", GENERIC_READ, "wrong answer file too short \r\n", 1},
        {"out.txt", GENERIC_READ, "wrong answer file too short \r\n", 1},
        {"in.txt", GENERIC_READ, "wrong answer file too short \r\n", 1},
    };
    for (const HeldCase& c : cases) {
        harness::Scratch scratch;
        scratch.Write("in.txt", "");
        scratch.Write("out.txt", "");
        scratch.Write("ans.txt", "1");
        HANDLE held = OpenShared(scratch.Path(c.name), c.access);
        ASSERT_NE(held, INVALID_HANDLE_VALUE) << c.name;
        harness::Run run =
            harness::RunProgram(COMPARE, {"in.txt", "out.txt", "ans.txt"}, scratch.Dir());
        CloseHandle(held);
        EXPECT_EQ(run.out, c.out) << c.name << " " << c.access;
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name << " " << c.access;
    }
}

TEST(Pipes, AWriterThatHasGoneEndsTheContent)
{
    std::random_device random;
    const std::string name = "\\\\.\\pipe\\quelvar-" + std::to_string(random());
    HANDLE pipe = CreateNamedPipeA(name.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_WAIT,
                                   1, 4096, 4096, 0, nullptr);
    ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
    harness::Scratch scratch;
    scratch.Write("ans.txt", "1 2 3");
    harness::Child child(COMPARE, {"in.txt", name, "ans.txt"}, scratch.Dir());
    // ERROR_PIPE_CONNECTED: the verifier came first, which is as good.
    if (!ConnectNamedPipe(pipe, nullptr)) {
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PIPE_CONNECTED));
    }
    // Two writes, so that the verifier reads the pipe more than once.
    DWORD written = 0;
    EXPECT_TRUE(WriteFile(pipe, "1 2", 3, &written, nullptr));
    FlushFileBuffers(pipe);
    EXPECT_TRUE(WriteFile(pipe, " 3\r\n", 4, &written, nullptr));
    FlushFileBuffers(pipe);
    CloseHandle(pipe);
    harness::Run run = child.Finish();
    EXPECT_EQ(run.out, "ok 3 \r\n");
    EXPECT_EQ(run.exitCode, 0);
}

// Standard output on a file: the colour calls fail, and the file receives
// exactly the bytes that a pipe does, for every colour.
TEST(RedirectedOutput, GetsThePlainBytes)
{
    const std::vector<std::string> files{"in.txt", "out.txt", "ans.txt"};
    const std::vector<std::string> withResult{"in.txt", "out.txt", "ans.txt", "res.txt"};
    const struct {
        const char* script;
        const char* output;
        std::vector<std::string> args;
        std::string out;
        int exitCode;
    } cases[] = {
        {"rest ans", "", files, "ok x \r\n", 0},
        {"rest ans verdict 1", "", files, "wrong answer x \r\n", 1},
        {"rest ans verdict 2", "", files, "wrong output format x \r\n", 2},
        {"rest ans", "extra", files, "wrong output format Extra information in output file \r\n",
         2},
        {"rest ans verdict 3", "", files, "FAIL x \r\n", 3},
        {"rest ans verdict 3", "", withResult, "\r\n", 3},
    };
    for (const auto& c : cases) {
        harness::Scratch scratch;
        scratch.Write("in.txt", c.script);
        scratch.Write("out.txt", c.output);
        scratch.Write("ans.txt", "x");
        SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
        HANDLE file = CreateFileA(scratch.Path("console.txt").c_str(), GENERIC_WRITE, 0, &inherited,
                                  CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        harness::Run run = harness::Child(PROBE, c.args, scratch.Dir(), file).Finish();
        CloseHandle(file);
        EXPECT_EQ(scratch.Read("console.txt"), c.out) << c.script << " " << c.output;
        EXPECT_EQ(run.exitCode, c.exitCode) << c.script << " " << c.output;
    }
}

}  // namespace
