// A checker that includes <windows.h> itself, before the library when built
// with WINDOWS_H_FIRST and after it otherwise, and uses both: the library
// under `using namespace quelvar`, the system's calls and macros (CreateFile,
// TRUE) as <windows.h> gives them.
#if defined(WINDOWS_H_FIRST)
#include <windows.h>
#endif

#include <quelvar/quelvar.h>

#if !defined(WINDOWS_H_FIRST)
#include <windows.h>
#endif

#include <string>

using namespace quelvar;

// The first bytes of the answer file, read beside the library, which holds
// it open with read-only sharing.
std::string AnswerBytes(const char* name)
{
    HANDLE file = CreateFile(name, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return "unreadable";
    char bytes[16];
    DWORD count = 0;
    BOOL read = ReadFile(file, bytes, sizeof bytes, &count, nullptr);
    CloseHandle(file);
    return read == TRUE ? std::string(bytes, count) : "unreadable";
}

int main(int argc, char* argv[])
{
    StartUp(argc, argv, Convention::Quelvar, RefuseExtraArguments);
    std::string expected = answerStream.ReadToken(Blanks, Blanks);
    std::string found = outputStream.ReadToken(Blanks, Blanks);
    std::string comment = "answer file [" + AnswerBytes(argv[3]) + "], found " +
                          std::to_string(lstrlenA(found.c_str())) + " bytes";
    ReportVerdict(found == expected ? Accepted : WrongAnswer, comment);
}
