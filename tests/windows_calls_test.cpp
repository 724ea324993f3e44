// The library declares the few Windows calls it makes itself, not through
// <windows.h>. Here both meet, as in a checker that includes <windows.h>
// too: each declaration must be the system's own function, and each value
// and layout the system's.
#include <windows.h>

#include "platform/windows_calls.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <fcntl.h>
#include <io.h>

namespace {

namespace calls = quelvar::platform::windows;

// Only the sizes are compared here. Whether the types also fit the system's signatures shows in
// the comparison of functions below.
static_assert(sizeof(calls::Dword) == sizeof(DWORD) && sizeof(calls::Bool) == sizeof(BOOL));

// The system reads and writes this structure through a pointer, so its size and the places of its
// members must agree; the names may differ.
static_assert(sizeof(calls::Overlapped) == sizeof(OVERLAPPED));
static_assert(offsetof(calls::Overlapped, offset) == offsetof(OVERLAPPED, Offset));
static_assert(offsetof(calls::Overlapped, offsetHigh) == offsetof(OVERLAPPED, OffsetHigh));
static_assert(offsetof(calls::Overlapped, event) == offsetof(OVERLAPPED, hEvent));

// The system fills in the whole structure, so a smaller one would be written past its end. Equal
// size rules that out, and the offsets below show that each member checked is read from its right
// place.
static_assert(sizeof(calls::FileInformation) == sizeof(BY_HANDLE_FILE_INFORMATION));
static_assert(offsetof(calls::FileInformation, attributes) ==
              offsetof(BY_HANDLE_FILE_INFORMATION, dwFileAttributes));
static_assert(offsetof(calls::FileInformation, volumeSerialNumber) ==
              offsetof(BY_HANDLE_FILE_INFORMATION, dwVolumeSerialNumber));
static_assert(offsetof(calls::FileInformation, indexHigh) ==
              offsetof(BY_HANDLE_FILE_INFORMATION, nFileIndexHigh));
static_assert(offsetof(calls::FileInformation, indexLow) ==
              offsetof(BY_HANDLE_FILE_INFORMATION, nFileIndexLow));

// From here on plain values are compared. All of it happens while compiling, so a value that
// differs stops the build before a test can run.
static_assert(calls::invalidFileAttributes == INVALID_FILE_ATTRIBUTES);
static_assert(calls::invalidSetFilePointer == INVALID_SET_FILE_POINTER);
static_assert(calls::genericRead == GENERIC_READ && calls::genericWrite == GENERIC_WRITE);
static_assert(calls::shareRead == FILE_SHARE_READ && calls::shareWrite == FILE_SHARE_WRITE &&
              calls::shareDelete == FILE_SHARE_DELETE);
static_assert(calls::createNew == CREATE_NEW && calls::openExisting == OPEN_EXISTING &&
              calls::truncateExisting == TRUNCATE_EXISTING);
static_assert(calls::attributeDirectory == FILE_ATTRIBUTE_DIRECTORY &&
              calls::attributeNormal == FILE_ATTRIBUTE_NORMAL &&
              calls::attributeReparsePoint == FILE_ATTRIBUTE_REPARSE_POINT);
static_assert(calls::flagBackupSemantics == FILE_FLAG_BACKUP_SEMANTICS &&
              calls::flagOpenReparsePoint == FILE_FLAG_OPEN_REPARSE_POINT);
static_assert(calls::fileBegin == FILE_BEGIN && calls::fileCurrent == FILE_CURRENT);
static_assert(calls::typeDisk == FILE_TYPE_DISK);
static_assert(calls::moveReplaceExisting == MOVEFILE_REPLACE_EXISTING);
static_assert(calls::getReparsePoint == FSCTL_GET_REPARSE_POINT);
static_assert(calls::reparseTagMountPoint == IO_REPARSE_TAG_MOUNT_POINT &&
              calls::reparseTagSymlink == IO_REPARSE_TAG_SYMLINK);
static_assert(calls::maximumReparseDataSize == MAXIMUM_REPARSE_DATA_BUFFER_SIZE);
static_assert(calls::maxPath == MAX_PATH);
// The system defines these as small negative numbers cast to DWORD, so the library's values must
// be the same large unsigned ones.
static_assert(calls::standardInput == STD_INPUT_HANDLE &&
              calls::standardOutput == STD_OUTPUT_HANDLE &&
              calls::standardError == STD_ERROR_HANDLE);
static_assert(
    calls::errorSuccess == ERROR_SUCCESS && calls::errorFileNotFound == ERROR_FILE_NOT_FOUND &&
    calls::errorPathNotFound == ERROR_PATH_NOT_FOUND &&
    calls::errorAccessDenied == ERROR_ACCESS_DENIED &&
    calls::errorSharingViolation == ERROR_SHARING_VIOLATION &&
    calls::errorHandleEof == ERROR_HANDLE_EOF && calls::errorFileExists == ERROR_FILE_EXISTS &&
    calls::errorBrokenPipe == ERROR_BROKEN_PIPE && calls::errorInvalidName == ERROR_INVALID_NAME &&
    calls::errorAlreadyExists == ERROR_ALREADY_EXISTS && calls::errorNoData == ERROR_NO_DATA);
static_assert(calls::codePageAnsi == CP_ACP && calls::codePageUtf8 == CP_UTF8);
// The first flag belongs to the conversion from bytes to wide characters, the other two to the
// opposite one, WideCharToMultiByte.
static_assert(calls::errorOnInvalidBytes == MB_ERR_INVALID_CHARS &&
              calls::errorOnInvalidChars == WC_ERR_INVALID_CHARS &&
              calls::noBestFitChars == WC_NO_BEST_FIT_CHARS);
// This one comes from the C runtime's <fcntl.h>, not from <windows.h>, and is a mode for _setmode.
static_assert(calls::binaryMode == _O_BINARY);

// Each line checks twice. Pointers to functions of different types do not compare, so a wrong
// parameter or return type fails to compile; at run time, equal addresses show that both names
// lead to one function. A call newly declared in the library needs its own line here.
TEST(WindowsCalls, AreTheSystemsOwnFunctions)
{
    EXPECT_EQ(&calls::CreateFileW, &::CreateFileW);
    EXPECT_EQ(&calls::ReadFile, &::ReadFile);
    EXPECT_EQ(&calls::WriteFile, &::WriteFile);
    EXPECT_EQ(&calls::SetFilePointer, &::SetFilePointer);
    EXPECT_EQ(&calls::DeviceIoControl, &::DeviceIoControl);
    EXPECT_EQ(&calls::GetStdHandle, &::GetStdHandle);
    EXPECT_EQ(&calls::WideCharToMultiByte, &::WideCharToMultiByte);
    EXPECT_EQ(&calls::_setmode, &::_setmode);
}

// This is a test and not a static_assert because INVALID_HANDLE_VALUE is an integer cast to a
// pointer, which is no constant expression.
TEST(WindowsCalls, InvalidHandleIsTheSystems)
{
    EXPECT_EQ(calls::invalidHandle, INVALID_HANDLE_VALUE);
}

}  // namespace
