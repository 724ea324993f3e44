// The Windows command line split as the C runtime splits it into argv.
#include "platform/command_line_windows.h"

#include <cstddef>

namespace quelvar::platform {

namespace {

bool IsBlank(wchar_t c)
{
    return c == L' ' || c == L'\t';
}

// The program name ends at the first blank outside quotes. Its quotes open
// and close quoted parts, but no backslash escapes one, since no program's
// path has a backslash before a quote. Returns where the arguments start.
const wchar_t* SkipProgramName(const wchar_t* p)
{
    bool quoted = false;
    for (; *p != 0 && (quoted || !IsBlank(*p)); ++p)
        if (*p == L'"')
            quoted = !quoted;
    return p;
}

// One argument from `p`, which is no blank: 2n backslashes and a quote are
// n backslashes and a quote that opens or closes a quoted part, 2n+1 are n
// and a literal quote; other backslashes are literal. Inside a quoted part
// two quotes are one literal quote, and the part goes on. Moves `p` past it.
std::wstring ReadArgument(const wchar_t*& p)
{
    std::wstring arg;
    bool quoted = false;
    while (*p != 0 && (quoted || !IsBlank(*p))) {
        if (*p == L'\\') {
            std::size_t backslashes = 0;
            for (; *p == L'\\'; ++p)
                ++backslashes;
            if (*p != L'"') {
                arg.append(backslashes, L'\\');
                continue;
            }
            arg.append(backslashes / 2, L'\\');
            if (backslashes % 2 == 1) {
                arg += L'"';
                ++p;
                continue;
            }
        }
        if (*p != L'"') {
            arg += *p;
        } else if (quoted && p[1] == L'"') {
            arg += L'"';
            ++p;
        } else {
            quoted = !quoted;
        }
        ++p;
    }
    return arg;
}

}  // namespace

std::vector<std::wstring> SplitCommandLine(const wchar_t* commandLine)
{
    const wchar_t* p = SkipProgramName(commandLine);
    std::vector<std::wstring> args;
    for (;;) {
        while (IsBlank(*p))
            ++p;
        if (*p == 0)
            return args;
        args.push_back(ReadArgument(p));
    }
}

}  // namespace quelvar::platform
