/*
 * Starts a program with CreateProcessW and reads its standard output through a pipe, unless the
 * caller supplies a handle of its own. Child's constructor quotes the arguments into one command
 * line; ReadBlock appends to out_, which AwaitOutput and Finish share, so bytes read early still
 * appear in the Run. RunProgram does it all in one step.
 */
#include "harness_windows.h"

#include <filesystem>
#include <stdexcept>
#include <string>

namespace harness {

namespace {

// Quotes `arg` so that the C runtime of the child parses it back unchanged:
// backslashes are literal except before a double quote.
std::string Quoted(const std::string& arg)
{
    // An empty argument needs quotes too, or it would vanish from the command line.
    if (!arg.empty() && arg.find_first_of(" \t\n\v\"") == std::string::npos)
        return arg;
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    for (char c : arg) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Backslashes before a quote are doubled and one more escapes the quote: a single
        // backslash and a quote become three backslashes and a quote. Before other characters the
        // count stays as it is.
        quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        quoted += c;
        backslashes = 0;
    }
    // Doubled so that the closing quote still closes: one trailing backslash becomes two.
    quoted.append(2 * backslashes, '\\');
    return quoted + "\"";
}

std::wstring Wide(const std::string& utf8)
{
    // The first call only measures. The length is passed explicitly, so no terminator is counted.
    int size =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
    return wide;
}

HANDLE Inheritable(HANDLE handle)
{
    SetHandleInformation(handle, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
    return handle;
}

}  // namespace

Child::Child(const std::string& program, const std::vector<std::string>& args,
             const std::string& dir, HANDLE output)
{
    // Resolved here: the program's path is relative to the test's directory,
    // not to the one the program starts in.
    std::string path = Utf8Name(std::filesystem::absolute(Utf8Path(program)));
    std::string commandLine = Quoted(path);
    for (const std::string& arg : args)
        commandLine += " " + Quoted(arg);
    // Kept in a variable because CreateProcessW may write to the command line buffer.
    std::wstring wideCommandLine = Wide(commandLine);

    HANDLE writeEnd = nullptr;
    if (output == nullptr) {
        if (!CreatePipe(&pipe_, &writeEnd, nullptr, 0))
            throw std::runtime_error("CreatePipe");
        // Only the write end is made inheritable; the read end stays with the test.
        output = Inheritable(writeEnd);
    }
    HANDLE input = CreateFileA("NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, 0, nullptr);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = Inheritable(input);
    startup.hStdOutput = output;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    BOOL started = CreateProcessW(Wide(path).c_str(), wideCommandLine.data(), nullptr, nullptr,
                                  TRUE, 0, nullptr, Wide(dir).c_str(), &startup, &process_);
    // Read at once, before CloseHandle can change it.
    DWORD error = GetLastError();
    CloseHandle(input);
    // The child holds its own copy: the pipe ends when the child has gone.
    if (writeEnd != nullptr)
        CloseHandle(writeEnd);
    if (!started) {
        if (pipe_ != nullptr)
            CloseHandle(pipe_);
        throw std::runtime_error("cannot start " + program + ", error " + std::to_string(error));
    }
}

Child::~Child()
{
    if (pipe_ != nullptr)
        CloseHandle(pipe_);
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
}

bool Child::ReadBlock()
{
    char block[4096];
    DWORD count = 0;
    // ReadFile fails once the write ends are closed and the pipe is empty. Without a pipe this is
    // false at once, so Finish returns empty output.
    if (pipe_ == nullptr || !ReadFile(pipe_, block, sizeof block, &count, nullptr) || count == 0)
        return false;
    out_.append(block, count);
    return true;
}

void Child::AwaitOutput()
{
    // One block is enough, and none is read if output has already been collected.
    if (out_.empty())
        ReadBlock();
}

Run Child::Finish()
{
    while (ReadBlock()) {
    }
    WaitForSingleObject(process_.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process_.hProcess, &code);
    return {static_cast<int>(code), out_, ""};
}

Run RunProgram(const std::string& program, const std::vector<std::string>& args,
               const std::string& dir)
{
    return Child(program, args, dir).Finish();
}

}  // namespace harness
