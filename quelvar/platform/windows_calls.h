// The few services of kernel32 and of the C runtime that the platform layer
// calls on Windows, declared here rather than taken from <windows.h>: that
// header would hand every checker built on the library its thousands of
// names, and macros of common words (min, max, CreateFile, TRUE, ...).
//
// Each declaration is the system's own, with its exact types and calling
// convention: a function of C linkage is the same function in whatever
// namespace it is declared, so a checker that includes <windows.h> as well,
// before or after the library, meets one function declared twice alike.
// Where the system's type is a structure, the parameter is a pointer to the
// structure's own tag, declared and never defined here; the calls pass the
// address of a structure of the same layout below.
#ifndef QUELVAR_WINDOWS_CALLS_H
#define QUELVAR_WINDOWS_CALLS_H

#include <cstdint>

struct _SECURITY_ATTRIBUTES;
struct _OVERLAPPED;
struct _BY_HANDLE_FILE_INFORMATION;

namespace quelvar::platform::windows {

using Bool = int;
using Dword = unsigned long;
using Handle = void*;

extern "C" {

__declspec(dllimport) Handle
    __stdcall CreateFileW(const wchar_t* name, Dword access, Dword share,
                          ::_SECURITY_ATTRIBUTES* security, Dword disposition, Dword flags,
                          Handle templateFile);
__declspec(dllimport) Bool
    __stdcall ReadFile(Handle file, void* buffer, Dword size, Dword* count, ::_OVERLAPPED* at);
__declspec(dllimport) Bool __stdcall WriteFile(Handle file, const void* bytes, Dword size,
                                               Dword* count, ::_OVERLAPPED* at);
__declspec(dllimport) Bool __stdcall CloseHandle(Handle object);
__declspec(dllimport) Dword
    __stdcall SetFilePointer(Handle file, long distance, long* distanceHigh, Dword method);
__declspec(dllimport) Dword __stdcall GetFileType(Handle file);
__declspec(dllimport) Bool
    __stdcall GetFileInformationByHandle(Handle file, ::_BY_HANDLE_FILE_INFORMATION* information);
__declspec(dllimport) Dword __stdcall GetFileAttributesW(const wchar_t* name);
__declspec(dllimport) Bool
    __stdcall DeviceIoControl(Handle device, Dword code, void* in, Dword inSize, void* out,
                              Dword outSize, Dword* returned, ::_OVERLAPPED* at);
__declspec(dllimport) Dword
    __stdcall GetFinalPathNameByHandleW(Handle file, wchar_t* path, Dword size, Dword flags);
__declspec(dllimport) Bool
    __stdcall MoveFileExW(const wchar_t* from, const wchar_t* to, Dword flags);
__declspec(dllimport) Bool __stdcall DeleteFileW(const wchar_t* name);
__declspec(dllimport) Dword __stdcall GetLastError();
__declspec(dllimport) void __stdcall SetLastError(Dword error);
__declspec(dllimport) Handle __stdcall GetStdHandle(Dword which);
__declspec(dllimport) Bool __stdcall SetStdHandle(Dword which, Handle handle);
__declspec(dllimport) Bool __stdcall GetConsoleMode(Handle console, Dword* mode);
__declspec(dllimport) Bool
    __stdcall SetConsoleTextAttribute(Handle console, unsigned short attribute);
__declspec(dllimport) Bool __stdcall Beep(Dword frequency, Dword duration);
__declspec(dllimport) Dword __stdcall GetCurrentProcessId();
__declspec(dllimport) wchar_t* __stdcall GetCommandLineW();
__declspec(dllimport) unsigned __stdcall GetACP();
__declspec(dllimport) int __stdcall MultiByteToWideChar(unsigned codePage, Dword flags,
                                                        const char* bytes, int size, wchar_t* wide,
                                                        int wideSize);
__declspec(dllimport) int __stdcall WideCharToMultiByte(unsigned codePage, Dword flags,
                                                        const wchar_t* wide, int size, char* bytes,
                                                        int bytesSize, const char* defaultChar,
                                                        Bool* defaultUsed);

// The C runtime's, imported from its DLL except where Microsoft's compiler
// links the runtime in statically.
#if defined(_MSC_VER) && !defined(_DLL)
int __cdecl _setmode(int descriptor, int mode);
#else
__declspec(dllimport) int __cdecl _setmode(int descriptor, int mode);
#endif

}  // extern "C"

// The structures' layouts, as the system defines them.
struct Overlapped {
    std::uintptr_t internal;
    std::uintptr_t internalHigh;
    Dword offset;
    Dword offsetHigh;
    Handle event;
};

struct FileTime {
    Dword low;
    Dword high;
};

struct FileInformation {
    Dword attributes;
    FileTime created;
    FileTime accessed;
    FileTime written;
    Dword volumeSerialNumber;
    Dword sizeHigh;
    Dword sizeLow;
    Dword links;
    Dword indexHigh;
    Dword indexLow;
};

// The values of the system's constants that the calls take and give.
inline const Handle invalidHandle = reinterpret_cast<Handle>(static_cast<std::intptr_t>(-1));
constexpr Dword invalidFileAttributes = 0xFFFFFFFF;
constexpr Dword invalidSetFilePointer = 0xFFFFFFFF;

constexpr Dword genericRead = 0x80000000;
constexpr Dword genericWrite = 0x40000000;
constexpr Dword shareRead = 0x1;
constexpr Dword shareWrite = 0x2;
constexpr Dword shareDelete = 0x4;
constexpr Dword createNew = 1;
constexpr Dword openExisting = 3;
constexpr Dword truncateExisting = 5;
constexpr Dword attributeDirectory = 0x10;
constexpr Dword attributeNormal = 0x80;
constexpr Dword attributeReparsePoint = 0x400;
constexpr Dword flagBackupSemantics = 0x02000000;
constexpr Dword flagOpenReparsePoint = 0x00200000;
constexpr Dword fileBegin = 0;
constexpr Dword fileCurrent = 1;
constexpr Dword typeDisk = 1;
constexpr Dword moveReplaceExisting = 0x1;
constexpr Dword getReparsePoint = 0x000900A8;
constexpr Dword reparseTagMountPoint = 0xA0000003;
constexpr Dword reparseTagSymlink = 0xA000000C;
constexpr Dword maximumReparseDataSize = 16 * 1024;
constexpr Dword maxPath = 260;

constexpr Dword standardInput = static_cast<Dword>(-10);
constexpr Dword standardOutput = static_cast<Dword>(-11);
constexpr Dword standardError = static_cast<Dword>(-12);

constexpr Dword errorSuccess = 0;
constexpr Dword errorFileNotFound = 2;
constexpr Dword errorPathNotFound = 3;
constexpr Dword errorAccessDenied = 5;
constexpr Dword errorSharingViolation = 32;
constexpr Dword errorHandleEof = 38;
constexpr Dword errorFileExists = 80;
constexpr Dword errorBrokenPipe = 109;
constexpr Dword errorInvalidName = 123;
constexpr Dword errorAlreadyExists = 183;
constexpr Dword errorNoData = 232;

constexpr unsigned codePageAnsi = 0;
constexpr unsigned codePageUtf8 = 65001;
constexpr Dword errorOnInvalidBytes = 0x8;
constexpr Dword errorOnInvalidChars = 0x80;
constexpr Dword noBestFitChars = 0x400;

constexpr int binaryMode = 0x8000;

}  // namespace quelvar::platform::windows

#endif
