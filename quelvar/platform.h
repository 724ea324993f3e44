// The few services of the operating system that the library uses, so that
// no other file needs to know which system it runs on.
#ifndef QUELVAR_PLATFORM_H
#define QUELVAR_PLATFORM_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace quelvar::platform {

// A file handle: a descriptor on POSIX systems, a HANDLE on Windows.
using File = std::intptr_t;
inline constexpr File noFile = -1;

// Opens an existing file for reading, shared with readers only where the
// system can say so. noFile when it cannot be opened or is a directory.
File OpenForReading(const std::string& name);

// Reads up to `size` bytes: the count, 0 at the end of the content (also
// when the writer of a pipe has gone), -1 on a read error.
std::ptrdiff_t Read(File file, unsigned char* buffer, std::size_t size);

// True when the file is a regular file (on Windows a disk file), whose bytes
// can be read again at any offset; false for pipes, terminals and devices.
bool IsRegularFile(File file);

// Reads up to `size` bytes from `offset`, leaving the position that Read
// goes on from as it was: the count, 0 at the end of the file, -1 on a read
// error.
std::ptrdiff_t ReadAt(File file, std::uint64_t offset, unsigned char* buffer, std::size_t size);

void Close(File file);

// Opens `name` for writing, creating it if need be, without truncating it
// yet, so that the caller can first make sure it is no file being read.
std::FILE* OpenForWriting(const std::string& name);

// True when both handles refer to the same file.
bool SameFile(std::FILE* written, File read);

// Empties a file opened by OpenForWriting; devices and pipes are left as
// they are. False on failure.
bool Truncate(std::FILE* file);

// Writes bytes to standard output exactly as given, unbuffered. Failures
// are ignored: the exit code and the result file still carry the verdict.
void WriteStandardOutput(std::string_view bytes);

bool StandardOutputIsTerminal();

// Sets a Windows console text attribute on standard output; elsewhere the
// matching colour sequence, only when standard output is a terminal.
void SetTextAttribute(std::uint16_t attribute);

// A tone of 100 Hz for 300 ms; elsewhere the terminal bell, if there is a
// terminal to ring.
void Beep();

// Called once at start-up: a verdict must reach the exit code even when
// the reader of standard output has gone, and what a verifier writes to
// stdout itself goes out byte for byte.
void PrepareProcess();

// The end of every run. A fuzzing build (QUELVAR_EXIT_SEAM, POSIX only)
// throws ProcessExit instead, so that one process can run verdict after
// verdict; every other build ends the process, at no cost for the seam.
struct ProcessExit {
    int code;
};
[[noreturn]] void ExitProcess(int code);

}  // namespace quelvar::platform

#endif
