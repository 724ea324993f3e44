// The Windows command line as the library splits it, held against the argv
// that the program's own C runtime builds from the same line, and what a
// verifier makes of an argument that only argv can give.
#include "harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>
#include <windows.h>

namespace {

// Runs `program` with exactly `commandLine`, program name part included, in
// `dir`, and returns its standard output and exit code.
harness::Run RunCommandLine(const std::string& program, std::wstring commandLine,
                            const std::string& dir)
{
    std::wstring path = std::filesystem::absolute(harness::Utf8Path(program)).wstring();
    std::wstring directory = harness::Utf8Path(dir).wstring();
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherited, 0))
        throw std::runtime_error("CreatePipe");
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    HANDLE input = CreateFileA("NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                               OPEN_EXISTING, 0, nullptr);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input;
    startup.hStdOutput = writeEnd;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    BOOL started = CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0,
                                  nullptr, directory.c_str(), &startup, &process);
    CloseHandle(input);
    CloseHandle(writeEnd);
    if (!started) {
        CloseHandle(readEnd);
        throw std::runtime_error("cannot start " + program);
    }
    harness::Run run;
    char block[4096];
    DWORD count = 0;
    while (ReadFile(readEnd, block, sizeof block, &count, nullptr) && count > 0)
        run.out.append(block, count);
    CloseHandle(readEnd);
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    run.exitCode = static_cast<int>(code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return run;
}

// The arguments of one line of argv_echo's output.
std::vector<std::string> Arguments(const std::string& line)
{
    std::vector<std::string> args;
    std::istringstream fields(line);
    for (std::string hex; std::getline(fields, hex, ',');) {
        std::string bytes;
        for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
            bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
        args.push_back(bytes);
    }
    return args;
}

struct SplitCase {
    const wchar_t* commandLine;
    std::vector<std::string> args;  // what the runtime's argv holds after the program name
};

TEST(CommandLine, IsSplitAsTheRuntimeSplitsArgv)
{
    const SplitCase cases[] = {
        {L"echo a b", {"a", "b"}},
        {L"echo  a\t\tb ", {"a", "b"}},
        {L"echo \"a b\" c", {"a b", "c"}},
        {L"echo a\"b c\"d", {"ab cd"}},
        {L"echo \"a", {"a"}},
        // Empty arguments.
        {L"echo \"\" b", {"", "b"}},
        {L"echo a \"\" \"\"", {"a", "", ""}},
        // Backslashes are literal, but before a quote they pair up.
        {L"echo a\\b\\ c\\", {"a\\b\\", "c\\"}},
        {L"echo \\\"a", {"\"a"}},
        {L"echo \\\\\"a b\"", {"\\a b"}},
        {L"echo \\\\\\\"a", {"\\\"a"}},
        {L"echo \"a\\\\\" b", {"a\\", "b"}},
        {L"echo a\\\\\\\\\"b c\"", {"a\\\\b c"}},
        // Two quotes inside a quoted part are a literal quote, and the part
        // goes on; outside one they open and close an empty part.
        {L"echo \"a\"\"b\"", {"a\"b"}},
        {L"echo \"a\"\"b c\"", {"a\"b c"}},
        {L"echo \"\"\"a b\"\"\"", {"\"a b\""}},
        {L"echo \"a\\\"\"\" b\"", {"a\"\" b"}},
        {L"echo a\"\"b", {"ab"}},
        {L"echo \"\"\"\"", {"\""}},
        // The program name ends at a blank outside quotes. (A backslash
        // before a quote, which no path of a program has, is left out: the
        // documented rule takes it as it is, wine's runtime as an escape.)
        {L"\"ec ho\" a", {"a"}},
        {L"\"echo\"a b", {"b"}},
        {L"ec\"ho a\" b", {"b"}},
        {L"\"echo\"\"a b\" c", {"c"}},
        {L" a b", {"a", "b"}},
    };
    for (const SplitCase& c : cases) {
        harness::Scratch scratch;
        harness::Run run = RunCommandLine(ARGV_ECHO, c.commandLine, scratch.Dir());
        // Its standard output is in text mode: line ends of CR LF.
        run.out.erase(std::remove(run.out.begin(), run.out.end(), '\r'), run.out.end());
        std::size_t end = run.out.find('\n');
        ASSERT_NE(end, std::string::npos);
        std::vector<std::string> argv = Arguments(run.out.substr(0, end));
        std::vector<std::string> split =
            Arguments(run.out.substr(end + 1, run.out.size() - end - 2));
        std::string shown(c.commandLine, c.commandLine + wcslen(c.commandLine));
        EXPECT_EQ(argv, c.args) << shown;
        EXPECT_EQ(split, argv) << shown;
    }
}

// An argument that UTF-8 cannot carry (a lone surrogate) comes from argv,
// through the ANSI code page; the others keep their full Unicode names.
TEST(CommandLine, OneArgumentFallsBackToArgvAlone)
{
    harness::Scratch scratch;
    scratch.Write("\xD0\xB2\xD1\x8B\xD1\x85\xD0\xBE\xD0\xB4.txt", "1 2");  // выход.txt
    scratch.Write("\xD0\xBE\xD1\x82\xD0\xB2\xD0\xB5\xD1\x82.txt", "1 2");  // ответ.txt
    harness::Run run =
        RunCommandLine(COMPARE,
                       L"compare \"in\xD800.txt\" \u0432\u044B\u0445\u043E\u0434.txt "
                       L"\u043E\u0442\u0432\u0435\u0442.txt",
                       scratch.Dir());
    EXPECT_EQ(run.out, "ok 2 \r\n");
    EXPECT_EQ(run.exitCode, 0);
}

}  // namespace
