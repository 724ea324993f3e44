// The platform layer on Windows: the console services and files opened with
// read-only sharing, so that nobody writes a file while the verifier reads it.
#include "platform/platform.h"

#include "core/once_per_run.h"

#include "platform/command_line_windows.h"

#include "platform/windows_calls.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace quelvar::platform {

namespace {

// ReadFile and WriteFile count in a windows::Dword, so a size_t is cut down to this:
// 1 GiB, a power of two that also fits where a count is taken as a signed int.
constexpr windows::Dword maxTransfer = 0x40000000;

windows::Handle HandleOf(File file)
{
    return reinterpret_cast<windows::Handle>(file);
}

windows::Handle StandardOutput()
{
    return windows::GetStdHandle(windows::standardOutput);
}

bool Identify(windows::Handle handle, windows::FileInformation& info)
{
    return windows::GetFileInformationByHandle(
               handle, reinterpret_cast<::_BY_HANDLE_FILE_INFORMATION*>(&info)) != 0;
}

// A name in UTF-8 as the wide calls take it. A name that is no valid UTF-8
// or holds a byte 0 becomes the empty name, which opens nothing: a name
// mended by replacing bytes could open some other file.
std::wstring WideName(const std::string& name)
{
    if (name.empty() || name.size() > INT_MAX || name.find('\0') != std::string::npos)
        return {};
    int length = static_cast<int>(name.size());
    int size = windows::MultiByteToWideChar(windows::codePageUtf8, windows::errorOnInvalidBytes,
                                            name.data(), length, nullptr, 0);
    if (size <= 0)
        return {};
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    windows::MultiByteToWideChar(windows::codePageUtf8, windows::errorOnInvalidBytes, name.data(),
                                 length, wide.data(), size);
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
    int size = windows::WideCharToMultiByte(windows::codePageUtf8, windows::errorOnInvalidChars,
                                            wide.data(), length, nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return false;
    utf8.resize(static_cast<std::size_t>(size));
    windows::WideCharToMultiByte(windows::codePageUtf8, windows::errorOnInvalidChars, wide.data(),
                                 length, utf8.data(), size, nullptr, nullptr);
    return true;
}

// An argument of argv, in the ANSI code page, in UTF-8: as good as argv gets.
std::string AnsiToUtf8(const char* ansi)
{
    int size = windows::MultiByteToWideChar(windows::codePageAnsi, 0, ansi, -1, nullptr, 0);
    if (size <= 1)
        return {};
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    windows::MultiByteToWideChar(windows::codePageAnsi, 0, ansi, -1, wide.data(), size);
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
    if (windows::GetACP() == windows::codePageUtf8) {
        std::string utf8;
        return !ToUtf8(wide, utf8) || utf8 == ansi;
    }
    windows::Bool substituted = 0;
    int size = windows::WideCharToMultiByte(windows::codePageAnsi, windows::noBestFitChars,
                                            wide.data(), length, nullptr, 0, nullptr, &substituted);
    if (size <= 0 || substituted)
        return true;
    std::string exact(static_cast<std::size_t>(size), '\0');
    windows::WideCharToMultiByte(windows::codePageAnsi, windows::noBestFitChars, wide.data(),
                                 length, exact.data(), size, nullptr, nullptr);
    return exact == ansi;
}

// Moves the file pointer to `distance` from where `method` says, below 2^63,
// and gives where it is then. SetFilePointer tells a failure only by the
// last error, since the value it fails with is also the low half of a valid
// position.
bool MovePointer(windows::Handle handle, std::uint64_t distance, windows::Dword method,
                 std::uint64_t& position)
{
    long high = static_cast<long>(distance >> 32);
    windows::SetLastError(windows::errorSuccess);
    windows::Dword low = windows::SetFilePointer(
        handle, static_cast<long>(static_cast<windows::Dword>(distance)), &high, method);
    if ((low == windows::invalidSetFilePointer &&
         windows::GetLastError() != windows::errorSuccess) ||
        high < 0)
        return false;
    position = static_cast<std::uint64_t>(high) << 32 | low;
    return true;
}

// Why CreateFile could not open `name` for reading, given its error.
OpenFailure ReadingFailure(windows::Dword error, const std::string& name)
{
    switch (error) {
    case windows::errorFileNotFound:
    case windows::errorPathNotFound:
    // A character that no file name may hold: no such file can exist.
    case windows::errorInvalidName:
        return OpenFailure::NotFound;
    case windows::errorSharingViolation:
        return OpenFailure::Held;
    case windows::errorAccessDenied: {
        // What a directory gives, but so does a file we may not read.
        windows::Dword attributes = windows::GetFileAttributesW(WideName(name).c_str());
        if (attributes != windows::invalidFileAttributes &&
            (attributes & windows::attributeDirectory))
            return OpenFailure::Directory;
        return OpenFailure::Other;
    }
    default:
        return OpenFailure::Other;
    }
}

// The tag of the reparse point open as `link`, 0 when it cannot be read: the
// first field of the reparse data, which the system gives whole or not at all.
windows::Dword ReparseTag(windows::Handle link)
{
    std::vector<unsigned char> data(windows::maximumReparseDataSize);
    windows::Dword size = 0;
    if (!windows::DeviceIoControl(link, windows::getReparsePoint, nullptr, 0, data.data(),
                                  static_cast<windows::Dword>(data.size()), &size, nullptr) ||
        size < sizeof(std::uint32_t))
        return 0;
    std::uint32_t tag = 0;
    std::memcpy(&tag, data.data(), sizeof tag);
    return tag;
}

}  // namespace

std::vector<std::string> Arguments(int argc, char* argv[])
{
    const std::vector<std::wstring> wide = SplitCommandLine(windows::GetCommandLineW());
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
    // Without windows::flagBackupSemantics a directory does not open.
    windows::Handle handle =
        windows::CreateFileW(WideName(name).c_str(), windows::genericRead, windows::shareRead,
                             nullptr, windows::openExisting, windows::attributeNormal, nullptr);
    if (handle == windows::invalidHandle) {
        failure = ReadingFailure(windows::GetLastError(), name);
        return noFile;
    }
    failure = OpenFailure::None;
    return reinterpret_cast<File>(handle);
}

std::ptrdiff_t Read(File file, unsigned char* buffer, std::size_t size)
{
    windows::Dword count = 0;
    windows::Dword wanted = size > maxTransfer ? maxTransfer : static_cast<windows::Dword>(size);
    if (windows::ReadFile(HandleOf(file), buffer, wanted, &count, nullptr))
        return static_cast<std::ptrdiff_t>(count);
    // A pipe whose writer has closed it has simply ended.
    return windows::GetLastError() == windows::errorBrokenPipe ? 0 : -1;
}

bool IsRegularFile(File file)
{
    return windows::GetFileType(HandleOf(file)) == windows::typeDisk;
}

std::ptrdiff_t ReadAt(File file, std::uint64_t offset, unsigned char* buffer, std::size_t size)
{
    // A read at an offset through a synchronous handle moves its file
    // pointer: it is put back, for the stream's next Read.
    std::uint64_t position = 0;
    if (!MovePointer(HandleOf(file), 0, windows::fileCurrent, position))
        return -1;
    windows::Overlapped at = {};
    at.offset = static_cast<windows::Dword>(offset);
    at.offsetHigh = static_cast<windows::Dword>(offset >> 32);
    windows::Dword count = 0;
    windows::Dword wanted = size > maxTransfer ? maxTransfer : static_cast<windows::Dword>(size);
    windows::Bool read = windows::ReadFile(HandleOf(file), buffer, wanted, &count,
                                           reinterpret_cast<::_OVERLAPPED*>(&at));
    bool ended = !read && windows::GetLastError() == windows::errorHandleEof;
    std::uint64_t restored = 0;
    if (!MovePointer(HandleOf(file), position, windows::fileBegin, restored) || (!read && !ended))
        return -1;
    return ended ? 0 : static_cast<std::ptrdiff_t>(count);
}

std::uint64_t Offset(File file)
{
    std::uint64_t position = 0;
    return MovePointer(HandleOf(file), 0, windows::fileCurrent, position) ? position : 0;
}

bool Close(File file)
{
    return windows::CloseHandle(HandleOf(file)) != 0;
}

Target InspectTarget(const std::string& name)
{
    // No access asked, and a link itself rather than its target: this only
    // looks, and it neither waits on a pipe nor takes one's instance.
    windows::Handle handle = windows::CreateFileW(
        WideName(name).c_str(), 0, windows::shareRead | windows::shareWrite | windows::shareDelete,
        nullptr, windows::openExisting,
        windows::flagBackupSemantics | windows::flagOpenReparsePoint, nullptr);
    if (handle == windows::invalidHandle) {
        windows::Dword error = windows::GetLastError();
        return error == windows::errorFileNotFound ? Target::Missing : Target::Refused;
    }
    // Files here have no owner whom a sticky directory protects, and their
    // access lists are the testing system's to set: any plain disk file will do.
    windows::FileInformation info;
    constexpr windows::Dword notPlain =
        windows::attributeDirectory | windows::attributeReparsePoint;
    bool plain = windows::GetFileType(handle) == windows::typeDisk && Identify(handle, info) &&
                 (info.attributes & notPlain) == 0;
    windows::CloseHandle(handle);
    return plain ? Target::Replaceable : Target::Refused;
}

File CreateNew(const std::string& name, bool& taken)
{
    windows::Handle handle =
        windows::CreateFileW(WideName(name).c_str(), windows::genericWrite, windows::shareRead,
                             nullptr, windows::createNew, windows::attributeNormal, nullptr);
    if (handle == windows::invalidHandle) {
        windows::Dword error = windows::GetLastError();
        taken = error == windows::errorFileExists || error == windows::errorAlreadyExists;
        return noFile;
    }
    taken = false;
    return reinterpret_cast<File>(handle);
}

File OpenEarlierForReading(const std::string& name)
{
    // A reparse point itself, never what it leads to; shared with every
    // other opener, since the file is only read.
    windows::Handle handle = windows::CreateFileW(
        WideName(name).c_str(), windows::genericRead,
        windows::shareRead | windows::shareWrite | windows::shareDelete, nullptr,
        windows::openExisting, windows::flagOpenReparsePoint, nullptr);
    if (handle == windows::invalidHandle)
        return noFile;
    windows::FileInformation info;
    constexpr windows::Dword notPlain =
        windows::attributeDirectory | windows::attributeReparsePoint;
    if (windows::GetFileType(handle) == windows::typeDisk && Identify(handle, info) &&
        (info.attributes & notPlain) == 0)
        return reinterpret_cast<File>(handle);
    windows::CloseHandle(handle);
    return noFile;
}

bool Empty(const std::string& name)
{
    windows::Handle handle = windows::CreateFileW(
        WideName(name).c_str(), windows::genericWrite, windows::shareRead, nullptr,
        windows::truncateExisting, windows::flagOpenReparsePoint, nullptr);
    if (handle == windows::invalidHandle)
        return false;
    bool plain = windows::GetFileType(handle) == windows::typeDisk;
    return windows::CloseHandle(handle) != 0 && plain;
}

bool Rename(const std::string& from, const std::string& to)
{
    return windows::MoveFileExW(WideName(from).c_str(), WideName(to).c_str(),
                                windows::moveReplaceExisting) != 0;
}

bool SameFile(File a, File b)
{
    windows::FileInformation first, second;
    return Identify(HandleOf(a), first) && Identify(HandleOf(b), second) &&
           first.volumeSerialNumber == second.volumeSerialNumber &&
           first.indexHigh == second.indexHigh && first.indexLow == second.indexLow;
}

bool IsFileNamed(File file, const std::string& name)
{
    // No access asked, only the file's identity: this opens beside any
    // other handle, the verifier's own writing one included.
    windows::Handle named = windows::CreateFileW(
        WideName(name).c_str(), 0, windows::shareRead | windows::shareWrite | windows::shareDelete,
        nullptr, windows::openExisting, windows::flagBackupSemantics, nullptr);
    if (named == windows::invalidHandle)
        return false;
    bool same = SameFile(file, reinterpret_cast<File>(named));
    windows::CloseHandle(named);
    return same;
}

QUELVAR_ONCE_PER_RUN bool IsSymbolicLink(const std::string& name, std::string& target)
{
    const std::wstring wide = WideName(name);
    windows::Dword attributes = windows::GetFileAttributesW(wide.c_str());
    if (attributes == windows::invalidFileAttributes ||
        !(attributes & windows::attributeReparsePoint))
        return false;
    // Other reparse points (a file kept in the cloud, a deduplicated one)
    // are the file itself: only the tag tells a link.
    constexpr windows::Dword anyShare =
        windows::shareRead | windows::shareWrite | windows::shareDelete;
    windows::Handle link =
        windows::CreateFileW(wide.c_str(), 0, anyShare, nullptr, windows::openExisting,
                             windows::flagOpenReparsePoint | windows::flagBackupSemantics, nullptr);
    if (link == windows::invalidHandle)
        return false;
    windows::Dword tag = ReparseTag(link);
    windows::CloseHandle(link);
    if (tag != windows::reparseTagSymlink && tag != windows::reparseTagMountPoint)
        return false;
    target.clear();
    windows::Handle resolved =
        windows::CreateFileW(wide.c_str(), 0, anyShare, nullptr, windows::openExisting,
                             windows::flagBackupSemantics, nullptr);
    if (resolved == windows::invalidHandle)
        return true;
    std::wstring path(windows::maxPath, L'\0');
    windows::Dword size =
        windows::GetFinalPathNameByHandleW(resolved, path.data(), windows::maxPath, 0);
    if (size >= windows::maxPath) {
        path.resize(size);
        size = windows::GetFinalPathNameByHandleW(resolved, path.data(), size, 0);
    }
    windows::CloseHandle(resolved);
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
    windows::Handle first = windows::CreateFileW(
        WideName(a).c_str(), 0, windows::shareRead | windows::shareWrite | windows::shareDelete,
        nullptr, windows::openExisting, windows::flagBackupSemantics, nullptr);
    if (first == windows::invalidHandle)
        return false;
    bool same = IsFileNamed(reinterpret_cast<File>(first), b);
    windows::CloseHandle(first);
    return same;
}

bool Remove(const std::string& name)
{
    return windows::DeleteFileW(WideName(name).c_str()) != 0 ||
           windows::GetLastError() == windows::errorFileNotFound;
}

std::string PathInDirectory(const std::string& directory, std::string_view name)
{
    bool separated = !directory.empty() && (directory.back() == '/' || directory.back() == '\\');
    return directory + (separated ? "" : "/") + std::string(name);
}

unsigned long ProcessNumber()
{
    return windows::GetCurrentProcessId();
}

bool StartedWith(Standard stream)
{
    // A handle that the process was started without is never reused for a
    // file opened later: nothing needs holding here.
    constexpr windows::Dword handles[] = {windows::standardInput, windows::standardOutput,
                                          windows::standardError};
    windows::Handle handle = windows::GetStdHandle(handles[static_cast<int>(stream)]);
    return handle != nullptr && handle != windows::invalidHandle;
}

File StandardInput()
{
    windows::Handle handle = windows::GetStdHandle(windows::standardInput);
    if (handle == nullptr || handle == windows::invalidHandle)
        return noFile;
    return reinterpret_cast<File>(handle);
}

bool WriteStandardError(std::string_view bytes)
{
    windows::Handle handle = windows::GetStdHandle(windows::standardError);
    return handle != nullptr && handle != windows::invalidHandle &&
           WriteAll(reinterpret_cast<File>(handle), bytes);
}

bool WriteStandardOutput(std::string_view bytes)
{
    return WriteAll(reinterpret_cast<File>(StandardOutput()), bytes);
}

bool StandardOutputIsTerminal()
{
    windows::Dword mode;
    return windows::GetConsoleMode(StandardOutput(), &mode) != 0;
}

QUELVAR_ONCE_PER_RUN void SetTextAttribute(std::uint16_t attribute)
{
    // Fails harmlessly when standard output is no console.
    windows::SetConsoleTextAttribute(StandardOutput(), attribute);
}

void Beep()
{
    windows::Beep(100, 300);
}

void PrepareProcess()
{
    // The C library would write a verifier's own "\n" as "\r\n".
    windows::_setmode(_fileno(stdout), windows::binaryMode);
}

void ExitProcess(int code)
{
    std::exit(code);
}

}  // namespace quelvar::platform
