// The few services of the operating system that the library uses, so that
// no other file needs to know which system it runs on.
#ifndef QUELVAR_PLATFORM_H
#define QUELVAR_PLATFORM_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quelvar::platform {

// The command-line arguments after the program name. On Windows they come
// from the wide command line, in UTF-8, since argv has been through the ANSI
// code page; argv's own argument where argv is visibly not the process's
// own, or where UTF-8 cannot carry the wide one. Elsewhere argv as given.
// File names passed to the functions below are in this form.
std::vector<std::string> Arguments(int argc, char* argv[]);

// A file handle: a descriptor on POSIX systems, a HANDLE on Windows.
using File = std::intptr_t;
inline constexpr File noFile = -1;

// Why a file did not open for reading, in terms that let the caller decide
// who is to blame.
enum class OpenFailure : unsigned char {
    None,       // it opened
    NotFound,   // the name leads to no file
    Directory,  // the name is a directory's
    Held,       // another process holds it open for writing (Windows only)
    Other,      // no access, no descriptors or memory left, a device error, ...
};

// Opens an existing file for reading, shared with readers only where the
// system can say so. noFile when it cannot be opened or is a directory, with
// the reason in `failure`; None when it opened.
File OpenForReading(const std::string& name, OpenFailure& failure);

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

// The offset in a regular file that the next Read starts from; 0 when the
// system cannot tell.
std::uint64_t Offset(File file);

// False when the system reports that the file could not be closed cleanly;
// for a file written to, its last bytes may then be lost.
bool Close(File file);

// What stands at a name that the run is to write, a symbolic link as its
// last part not followed. Whoever owns a regular file and whatever its mode,
// it may be replaced by a rename, which never writes into the file it
// replaces; where the directory protects it (a sticky one), the system
// itself refuses the rename.
enum class Target : unsigned char {
    Missing,      // nothing: a new file may take the name
    Replaceable,  // a regular file (on Windows, a plain disk file)
    Refused,      // a link, a directory, a pipe, a device, or a name that
                  // cannot be looked at
};
Target InspectTarget(const std::string& name);

// Creates `name` as a new file for writing, readable by all and writable
// by its owner alone whatever the umask, and fails when anything has the
// name already (a symbolic link included, never followed): so that it never
// opens a file planted under the name, nor waits on a pipe. noFile when it
// cannot be created; `taken` then tells whether the name was in use.
File CreateNew(const std::string& name, bool& taken);

// Opens the regular file at `name` for reading, to read what an earlier run
// left there: a symbolic link as its last part is not followed, and a pipe
// is never waited on. noFile when it is anything else or does not open.
File OpenEarlierForReading(const std::string& name);

// Empties `name` where it stands, for a name that InspectTarget found
// Replaceable but that cannot be removed; nothing else is opened, and
// nothing waits on a pipe. Since this writes into the file in place, a file
// of another user, or one that all may write, is left alone. False when it
// could not be emptied.
bool Empty(const std::string& name);

// Puts the file `from` in the place of `to` in one step: whoever opens `to`
// finds the file it named before or the whole of `from`. False when the
// system refuses.
bool Rename(const std::string& from, const std::string& to);

// Writes all of `bytes`; false when the file takes fewer.
bool WriteAll(File file, std::string_view bytes);

// True when both handles refer to the same file.
bool SameFile(File a, File b);

// True when `name`, its links followed, is the file that `file` refers to.
bool IsFileNamed(File file, const std::string& name);

// True when both names, their links followed, lead to the same file.
bool SameNamedFile(const std::string& a, const std::string& b);

// True when the last part of `name` is a symbolic link (on Windows, a
// symbolic link or a junction), which then leads to `target`: the link's
// own text where the system keeps one, or else the path it resolves to,
// which may be empty when it resolves to nothing.
bool IsSymbolicLink(const std::string& name, std::string& target);

// True when `name` is one by which a process reaches a file it already
// holds open, such as /dev/stdin or /dev/fd/3: a link of the system's, which
// leads to whatever the starter of the process handed it. Never on Windows.
bool NamesOwnDescriptor(const std::string& name);

// Removes the file `name` (the link itself, for a symbolic link). False
// when it is still there.
bool Remove(const std::string& name);

// `name` in the directory `directory`, with a separator between them unless
// the directory's name ends in one.
std::string PathInDirectory(const std::string& directory, std::string_view name);

// The number of this process, which no other running process has.
unsigned long ProcessNumber();

// The three standard streams, numbered as POSIX systems number them.
enum class Standard : unsigned char { Input = 0, Output = 1, Error = 2 };

// True when the process was started with the stream open. On POSIX systems
// a stream that was closed is held from PrepareProcess on by a descriptor
// that leads nowhere, so that no file or pipe opened later takes its number
// and receives what was meant for the stream; it is still told as closed.
bool StartedWith(Standard stream);

// The handle of standard input, where a testing system may pass the
// contestant's output; noFile when the process was started without one.
File StandardInput();

// Writes bytes to standard error exactly as given, unbuffered; false when
// they did not all get there (no standard error, a full device, ...).
bool WriteStandardError(std::string_view bytes);

// Writes bytes to standard output exactly as given, unbuffered; false when
// they did not all get there. Only a channel that carries a verdict by
// itself heeds it: the console line leaves the verdict to the exit code
// and the result file.
bool WriteStandardOutput(std::string_view bytes);

bool StandardOutputIsTerminal();

// Sets a Windows console text attribute on standard output; elsewhere the
// matching colour sequence, only when standard output is a terminal.
void SetTextAttribute(std::uint16_t attribute);

// A tone of 100 Hz for 300 ms; elsewhere the terminal bell, if there is a
// terminal to ring.
void Beep();

// Called once at start-up, before any file opens: a verdict must reach the
// exit code even when the reader of standard output has gone or a write
// meets a file-size limit, what a verifier writes to stdout itself goes out
// byte for byte, and a standard stream started closed is held (StartedWith).
void PrepareProcess();

// The end of every run. A fuzzing build (QUELVAR_EXIT_SEAM, POSIX only)
// throws ProcessExit instead, so that one process can run verdict after
// verdict; every other build ends the process, at no cost for the seam.
struct ProcessExit {
    int code;
};
[[noreturn]] void ExitProcess(int code);

// The services that a test stands in for are called through QUELVAR_SYSTEM:
// the console's colours and tone, so that a test can record them with no
// real console, and every call whose failure the library promises to
// handle, so that a test can make it fail with no failing disk. A test
// build of the library (QUELVAR_PLATFORM_SEAM) calls them through these
// pointers, which start at the real functions and which a test program sets
// before main; in every other build they are direct calls.
#ifdef QUELVAR_PLATFORM_SEAM
struct Seam {
    decltype(&platform::Read) Read = &platform::Read;
    decltype(&platform::ReadAt) ReadAt = &platform::ReadAt;
    decltype(&platform::Offset) Offset = &platform::Offset;
    decltype(&platform::Close) Close = &platform::Close;
    decltype(&platform::CreateNew) CreateNew = &platform::CreateNew;
    decltype(&platform::WriteAll) WriteAll = &platform::WriteAll;
    decltype(&platform::Rename) Rename = &platform::Rename;
    decltype(&platform::Remove) Remove = &platform::Remove;
    decltype(&platform::SetTextAttribute) SetTextAttribute = &platform::SetTextAttribute;
    decltype(&platform::Beep) Beep = &platform::Beep;
};
inline Seam seam;
#define QUELVAR_SYSTEM(name) (::quelvar::platform::seam.name)
#else
#define QUELVAR_SYSTEM(name) (::quelvar::platform::name)
#endif

}  // namespace quelvar::platform

#endif
