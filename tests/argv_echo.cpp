// Prints how this process's command line was split: on the first line each
// argument of argv as the C runtime made it, on the second each argument as
// the library splits the wide command line, in UTF-8. Each argument is its
// bytes in hex, followed by a comma.
#include "platform/command_line_windows.h"

#include <cstdio>
#include <string>
#include <windows.h>

namespace {

void PrintHex(const std::string& bytes)
{
    for (unsigned char byte : bytes)
        std::printf("%02x", byte);
    std::printf(",");
}

std::string Utf8(const std::wstring& wide)
{
    int length = static_cast<int>(wide.size());
    int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, utf8.data(), size, nullptr, nullptr);
    return utf8;
}

}  // namespace

int main(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i)
        PrintHex(argv[i]);
    std::printf("\n");
    for (const std::wstring& arg : quelvar::platform::SplitCommandLine(GetCommandLineW()))
        PrintHex(Utf8(arg));
    std::printf("\n");
}
