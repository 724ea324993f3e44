// The platform layer on Windows: the console services and files opened with
// read-only sharing, so that nobody writes a file while the verifier reads it.
#include "platform/platform.h"

#include "platform/command_line_windows.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <io.h>
#include <utility>
#include <windows.h>

namespace quelvar::platform {

namespace {

// ReadFile and WriteFile count in a DWORD, so a size_t is cut down to this:
// 1 GiB, a power of two that also fits where a count is taken as a signed int.
constexpr DWORD maxTransfer = 0x40000000;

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

// A name in UTF-8 as the wide calls take it. A name that is no valid UTF-8
// or holds a byte 0 becomes the empty name, which opens nothing: a name
// mended by replacing bytes could open some other file.
std::wstring WideName(const std::string& name)
{
    if (name.empty() || name.size() > INT_MAX || name.find('\0') != std::string::npos)
        return {};
    int length = static_cast<int>(name.size());
    int size = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, name.data(), length, nullptr, 0);
    if (size <= 0)
        return {};
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, name.data(), length, wide.data(), size);
    return wide;
}

// UTF-16 to UTF-8; false for a lone surrogate, which UTF-8 cannot carry.
bool ToUtf8(const std::wstring& wide, std::string& utf8)
{
    utf8.clear();
    if (wide.empty())
        return true;
    if (wide.size() > INT_MAX)
        return false;
    int length = static_cast<int>(wide.size());
    int size = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), length, nullptr, 0,
                                   nullptr, nullptr);
    if (size <= 0)
        return false;
    utf8.resize(static_cast<std::size_t>(size));
    WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), length, utf8.data(), size,
                        nullptr, nullptr);
    return true;
}

// An argument of argv, in the ANSI code page, in UTF-8: as good as argv gets.
std::string AnsiToUtf8(const char* ansi)
{
    int size = MultiByteToWideChar(CP_ACP, 0, ansi, -1, nullptr, 0);
    if (size <= 1)
        return {};
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_ACP, 0, ansi, -1, wide.data(), size);
    wide.pop_back();
    std::string utf8;
    ToUtf8(wide, utf8);
    return utf8;
}

// False when `wide` has an exact ANSI form and argv's argument is not it:
// then argv is not this command line. An argument that the code page cannot
// hold exactly tells nothing, since the system put some substitute in argv.
bool Agrees(const std::wstring& wide, const char* ansi)
{
    if (wide.empty())
        return *ansi == '\0';
    if (wide.size() > INT_MAX)
        return true;
    int length = static_cast<int>(wide.size());
    if (GetACP() == CP_UTF8) {
        std::string utf8;
        return !ToUtf8(wide, utf8) || utf8 == ansi;
    }
    BOOL substituted = FALSE;
    int size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), length, nullptr, 0,
                                   nullptr, &substituted);
    if (size <= 0 || substituted)
        return true;
    std::string exact(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), length, exact.data(), size,
                        nullptr, nullptr);
    return exact == ansi;
}

// Why CreateFile could not open `name` for reading, given its error.
OpenFailure ReadingFailure(DWORD error, const std::string& name)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    // A character that no file name may hold: no such file can exist.
    case ERROR_INVALID_NAME:
        return OpenFailure::NotFound;
    case ERROR_SHARING_VIOLATION:
        return OpenFailure::Held;
    case ERROR_ACCESS_DENIED: {
        // What a directory gives, but so does a file we may not read.
        DWORD attributes = GetFileAttributesW(WideName(name).c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
            return OpenFailure::Directory;
        return OpenFailure::Other;
    }
    default:
        return OpenFailure::Other;
    }
}

}  // namespace

std::vector<std::string> Arguments(int argc, char* argv[])
{
    const std::vector<std::wstring> wide = SplitCommandLine(GetCommandLineW());
    // An argv of another length is not this command line: taken as given.
    bool aligned = argc >= 1 && wide.size() == static_cast<std::size_t>(argc - 1);
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        // Each argument on its own: one that the wide command line cannot
        // give (a lone surrogate) or that argv visibly does not hold takes
        // argv's, and every other keeps its full Unicode name.
        std::size_t at = static_cast<std::size_t>(i - 1);
        std::string utf8;
        if (aligned && ToUtf8(wide[at], utf8) && Agrees(wide[at], argv[i]))
            args.push_back(std::move(utf8));
        else
            args.push_back(AnsiToUtf8(argv[i]));
    }
    return args;
}

File OpenForReading(const std::string& name, OpenFailure& failure)
{
    // Without FILE_FLAG_BACKUP_SEMANTICS a directory does not open.
    HANDLE handle = CreateFileW(WideName(name).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        failure = ReadingFailure(GetLastError(), name);
        return noFile;
    }
    failure = OpenFailure::None;
    return reinterpret_cast<File>(handle);
}

std::ptrdiff_t Read(File file, unsigned char* buffer, std::size_t size)
{
    DWORD count = 0;
    DWORD wanted = size > maxTransfer ? maxTransfer : static_cast<DWORD>(size);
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
    DWORD wanted = size > maxTransfer ? maxTransfer : static_cast<DWORD>(size);
    BOOL read = ReadFile(Handle(file), buffer, wanted, &count, &at);
    bool ended = !read && GetLastError() == ERROR_HANDLE_EOF;
    if (!SetFilePointerEx(Handle(file), position, nullptr, FILE_BEGIN) || (!read && !ended))
        return -1;
    return ended ? 0 : static_cast<std::ptrdiff_t>(count);
}

std::uint64_t Offset(File file)
{
    LARGE_INTEGER zero = {}, position;
    if (!SetFilePointerEx(Handle(file), zero, &position, FILE_CURRENT) || position.QuadPart < 0)
        return 0;
    return static_cast<std::uint64_t>(position.QuadPart);
}

bool Close(File file)
{
    return CloseHandle(Handle(file)) != 0;
}

Target InspectTarget(const std::string& name)
{
    // No access asked, and a link itself rather than its target: this only
    // looks, and it neither waits on a pipe nor takes one's instance.
    HANDLE handle = CreateFileW(
        WideName(name).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND ? Target::Missing : Target::Refused;
    }
    // Files here have no owner whom a sticky directory protects, and their
    // access lists are the testing system's to set: any plain disk file will do.
    BY_HANDLE_FILE_INFORMATION info;
    constexpr DWORD notPlain = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
    bool plain = GetFileType(handle) == FILE_TYPE_DISK && Identify(handle, info) &&
                 (info.dwFileAttributes & notPlain) == 0;
    CloseHandle(handle);
    return plain ? Target::Replaceable : Target::Refused;
}

File CreateNew(const std::string& name, bool& taken)
{
    HANDLE handle = CreateFileW(WideName(name).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        DWORD error = GetLastError();
        taken = error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS;
        return noFile;
    }
    taken = false;
    return reinterpret_cast<File>(handle);
}

File OpenEarlierForReading(const std::string& name)
{
    // A reparse point itself, never what it leads to; shared with every
    // other opener, since the file is only read.
    HANDLE handle = CreateFileW(WideName(name).c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return noFile;
    BY_HANDLE_FILE_INFORMATION info;
    constexpr DWORD notPlain = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
    if (GetFileType(handle) == FILE_TYPE_DISK && Identify(handle, info) &&
        (info.dwFileAttributes & notPlain) == 0)
        return reinterpret_cast<File>(handle);
    CloseHandle(handle);
    return noFile;
}

bool Empty(const std::string& name)
{
    HANDLE handle = CreateFileW(WideName(name).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                TRUNCATE_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    bool plain = GetFileType(handle) == FILE_TYPE_DISK;
    return CloseHandle(handle) != 0 && plain;
}

bool Rename(const std::string& from, const std::string& to)
{
    return MoveFileExW(WideName(from).c_str(), WideName(to).c_str(), MOVEFILE_REPLACE_EXISTING) !=
           0;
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
    HANDLE named = CreateFileW(WideName(name).c_str(), 0,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (named == INVALID_HANDLE_VALUE)
        return false;
    bool same = SameFile(file, reinterpret_cast<File>(named));
    CloseHandle(named);
    return same;
}

bool IsSymbolicLink(const std::string& name, std::string& target)
{
    const std::wstring wide = WideName(name);
    DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return false;
    // Other reparse points (a file kept in the cloud, a deduplicated one)
    // are the file itself: only the tag tells a link.
    constexpr DWORD anyShare = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    HANDLE link = CreateFileW(wide.c_str(), 0, anyShare, nullptr, OPEN_EXISTING,
                              FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (link == INVALID_HANDLE_VALUE)
        return false;
    FILE_ATTRIBUTE_TAG_INFO tag = {};
    bool tagged = GetFileInformationByHandleEx(link, FileAttributeTagInfo, &tag, sizeof tag) != 0;
    CloseHandle(link);
    if (!tagged ||
        (tag.ReparseTag != IO_REPARSE_TAG_SYMLINK && tag.ReparseTag != IO_REPARSE_TAG_MOUNT_POINT))
        return false;
    target.clear();
    HANDLE resolved = CreateFileW(wide.c_str(), 0, anyShare, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (resolved == INVALID_HANDLE_VALUE)
        return true;
    std::wstring path(MAX_PATH, L'\0');
    DWORD size = GetFinalPathNameByHandleW(resolved, path.data(), MAX_PATH, 0);
    if (size >= MAX_PATH) {
        path.resize(size);
        size = GetFinalPathNameByHandleW(resolved, path.data(), size, 0);
    }
    CloseHandle(resolved);
    path.resize(size < path.size() ? size : 0);
    ToUtf8(path, target);
    return true;
}

bool NamesOwnDescriptor(const std::string&)
{
    return false;
}

bool SameNamedFile(const std::string& a, const std::string& b)
{
    HANDLE first =
        CreateFileW(WideName(a).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (first == INVALID_HANDLE_VALUE)
        return false;
    bool same = IsFileNamed(reinterpret_cast<File>(first), b);
    CloseHandle(first);
    return same;
}

bool Remove(const std::string& name)
{
    return DeleteFileW(WideName(name).c_str()) != 0 || GetLastError() == ERROR_FILE_NOT_FOUND;
}

std::string PathInDirectory(const std::string& directory, std::string_view name)
{
    bool separated = !directory.empty() && (directory.back() == '/' || directory.back() == '\\');
    return directory + (separated ? "" : "/") + std::string(name);
}

unsigned long ProcessNumber()
{
    return GetCurrentProcessId();
}

bool StartedWith(Standard stream)
{
    // A handle that the process was started without is never reused for a
    // file opened later: nothing needs holding here.
    constexpr DWORD handles[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
    HANDLE handle = GetStdHandle(handles[static_cast<int>(stream)]);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

File StandardInput()
{
    HANDLE handle = GetStdHandle(STD_INPUT_HANDLE);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE)
        return noFile;
    return reinterpret_cast<File>(handle);
}

bool WriteStandardError(std::string_view bytes)
{
    HANDLE handle = GetStdHandle(STD_ERROR_HANDLE);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
           WriteAll(reinterpret_cast<File>(handle), bytes);
}

bool WriteStandardOutput(std::string_view bytes)
{
    return WriteAll(reinterpret_cast<File>(StandardOutput()), bytes);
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
