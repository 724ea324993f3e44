// The platform layer on Windows: the console services and files opened with
// read-only sharing, so that nobody writes a file while the verifier reads it.
#include "platform.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace quelvar::platform {

namespace {

HANDLE Handle(File file)
{
    return reinterpret_cast<HANDLE>(file);
}

HANDLE StandardOutput()
{
    return GetStdHandle(STD_OUTPUT_HANDLE);
}

bool Identify(HANDLE handle, BY_HANDLE_FILE_INFORMATION& info)
{
    return GetFileInformationByHandle(handle, &info) != 0;
}

}  // namespace

File OpenForReading(const std::string& name)
{
    // Without FILE_FLAG_BACKUP_SEMANTICS a directory does not open.
    HANDLE handle = CreateFileA(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return noFile;
    return reinterpret_cast<File>(handle);
}

std::ptrdiff_t Read(File file, unsigned char* buffer, std::size_t size)
{
    DWORD count = 0;
    DWORD wanted = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
    if (ReadFile(Handle(file), buffer, wanted, &count, nullptr))
        return static_cast<std::ptrdiff_t>(count);
    // A pipe whose writer has closed it has simply ended.
    return GetLastError() == ERROR_BROKEN_PIPE ? 0 : -1;
}

bool Close(File file)
{
    return CloseHandle(Handle(file)) != 0;
}

File OpenForWriting(const std::string& name, bool& created)
{
    HANDLE handle = CreateFileA(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return noFile;
    created = GetLastError() != ERROR_ALREADY_EXISTS;
    return reinterpret_cast<File>(handle);
}

bool WriteAll(File file, std::string_view bytes)
{
    while (!bytes.empty()) {
        DWORD written = 0;
        DWORD wanted = bytes.size() > 0x40000000 ? 0x40000000 : static_cast<DWORD>(bytes.size());
        if (!WriteFile(Handle(file), bytes.data(), wanted, &written, nullptr) || written == 0)
            return false;
        bytes.remove_prefix(written);
    }
    return true;
}

bool SameFile(File a, File b)
{
    BY_HANDLE_FILE_INFORMATION first, second;
    return Identify(Handle(a), first) && Identify(Handle(b), second) &&
           first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
           first.nFileIndexHigh == second.nFileIndexHigh &&
           first.nFileIndexLow == second.nFileIndexLow;
}

bool IsFileNamed(File file, const std::string& name)
{
    // No access asked, only the file's identity: this opens beside any
    // other handle, the verifier's own writing one included.
    HANDLE named =
        CreateFileA(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (named == INVALID_HANDLE_VALUE)
        return false;
    bool same = SameFile(file, reinterpret_cast<File>(named));
    CloseHandle(named);
    return same;
}

bool Truncate(File file)
{
    HANDLE handle = Handle(file);
    if (GetFileType(handle) != FILE_TYPE_DISK)
        return true;
    LARGE_INTEGER start = {};
    return SetFilePointerEx(handle, start, nullptr, FILE_BEGIN) != 0 && SetEndOfFile(handle) != 0;
}

void Remove(const std::string& name)
{
    DeleteFileA(name.c_str());
}

void WriteStandardOutput(std::string_view bytes)
{
    WriteAll(reinterpret_cast<File>(StandardOutput()), bytes);
}

bool StandardOutputIsTerminal()
{
    DWORD mode;
    return GetConsoleMode(StandardOutput(), &mode) != 0;
}

void SetTextAttribute(std::uint16_t attribute)
{
    // Fails harmlessly when standard output is no console.
    SetConsoleTextAttribute(StandardOutput(), attribute);
}

void Beep()
{
    ::Beep(100, 300);
}

void PrepareProcess()
{
    // The C library would write a verifier's own "\n" as "\r\n".
    _setmode(_fileno(stdout), _O_BINARY);
}

void ExitProcess(int code)
{
    std::exit(code);
}

}  // namespace quelvar::platform
