// The Windows command line split into arguments, as the C runtime splits it
// into argv.
#ifndef QUELVAR_COMMAND_LINE_WINDOWS_H
#define QUELVAR_COMMAND_LINE_WINDOWS_H

#include <string>
#include <vector>

namespace quelvar::platform {

// The arguments of `commandLine` after the program name, by the rules of the
// C runtime that this program is built with, so that the i-th is what that
// runtime put in argv[i + 1] before the ANSI code page had its say.
std::vector<std::wstring> SplitCommandLine(const wchar_t* commandLine);

}  // namespace quelvar::platform

#endif
