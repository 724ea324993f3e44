// The platform layer on Windows: the console services and files opened with
// read-only sharing, so that nobody writes a file while the verifier reads it.
#include "platform.h"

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

HANDLE OsHandle(std::FILE* file)
{
    return reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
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

bool IsRegularFile(File file)
{
    return GetFileType(Handle(file)) == FILE_TYPE_DISK;
}

std::ptrdiff_t ReadAt(File file, std::uint64_t offset, unsigned char* buffer, std::size_t size)
{
    // A read at an offset through a synchronous handle moves its file
    // pointer: it is put back, for the stream's next Read.
    LARGE_INTEGER zero = {}, position;
    if (!SetFilePointerEx(Handle(file), zero, &position, FILE_CURRENT))
        return -1;
    OVERLAPPED at = {};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD count = 0;
    DWORD wanted = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
    BOOL read = ReadFile(Handle(file), buffer, wanted, &count, &at);
    bool ended = !read && GetLastError() == ERROR_HANDLE_EOF;
    if (!SetFilePointerEx(Handle(file), position, nullptr, FILE_BEGIN) || (!read && !ended))
        return -1;
    return ended ? 0 : static_cast<std::ptrdiff_t>(count);
}

void Close(File file)
{
    CloseHandle(Handle(file));
}

std::FILE* OpenForWriting(const std::string& name)
{
    HANDLE handle = CreateFileA(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return nullptr;
    int descriptor = _open_osfhandle(reinterpret_cast<std::intptr_t>(handle), _O_BINARY);
    if (descriptor < 0) {
        CloseHandle(handle);
        return nullptr;
    }
    std::FILE* file = _fdopen(descriptor, "wb");
    if (file == nullptr)
        _close(descriptor);
    return file;
}

bool SameFile(std::FILE* written, File read)
{
    BY_HANDLE_FILE_INFORMATION a, b;
    return Identify(OsHandle(written), a) && Identify(Handle(read), b) &&
           a.dwVolumeSerialNumber == b.dwVolumeSerialNumber &&
           a.nFileIndexHigh == b.nFileIndexHigh && a.nFileIndexLow == b.nFileIndexLow;
}

bool Truncate(std::FILE* file)
{
    HANDLE handle = OsHandle(file);
    if (GetFileType(handle) != FILE_TYPE_DISK)
        return true;
    return SetEndOfFile(handle) != 0;
}

void WriteStandardOutput(std::string_view bytes)
{
    HANDLE handle = StandardOutput();
    while (!bytes.empty()) {
        DWORD written = 0;
        DWORD wanted = bytes.size() > 0x40000000 ? 0x40000000 : static_cast<DWORD>(bytes.size());
        if (!WriteFile(handle, bytes.data(), wanted, &written, nullptr) || written == 0)
            return;
        bytes.remove_prefix(written);
    }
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
