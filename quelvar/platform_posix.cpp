// The platform layer on POSIX systems.
#include "platform.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace quelvar::platform {

namespace {

void WriteAll(int descriptor, std::string_view bytes)
{
    while (!bytes.empty()) {
        ssize_t written = write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

// The terminal colour for a Windows text attribute: bit 0 is blue, bit 1
// green, bit 2 red, bit 3 intensity; ANSI numbers red 1, green 2, blue 4.
int AnsiColor(unsigned bits)
{
    int color = (bits & 4 ? 1 : 0) | (bits & 2 ? 2 : 0) | (bits & 1 ? 4 : 0);
    return (bits & 8 ? 90 : 30) + color;
}

}  // namespace

File OpenForReading(const std::string& name)
{
    int descriptor;
    do
        descriptor = open(name.c_str(), O_RDONLY | O_CLOEXEC);
    while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0)
        return noFile;
    // A directory opens on POSIX systems, but it holds no content to read.
    struct stat status;
    if (fstat(descriptor, &status) != 0 || S_ISDIR(status.st_mode)) {
        close(descriptor);
        return noFile;
    }
    return descriptor;
}

std::ptrdiff_t Read(File file, unsigned char* buffer, std::size_t size)
{
    for (;;) {
        ssize_t count = read(static_cast<int>(file), buffer, size);
        if (count >= 0)
            return count;
        if (errno != EINTR)
            return -1;
    }
}

bool IsRegularFile(File file)
{
    struct stat status;
    return fstat(static_cast<int>(file), &status) == 0 && S_ISREG(status.st_mode);
}

std::ptrdiff_t ReadAt(File file, std::uint64_t offset, unsigned char* buffer, std::size_t size)
{
    if (offset > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max()))
        return -1;
    for (;;) {
        ssize_t count = pread(static_cast<int>(file), buffer, size, static_cast<off_t>(offset));
        if (count >= 0)
            return count;
        if (errno != EINTR)
            return -1;
    }
}

void Close(File file)
{
    // Not retried on EINTR: the descriptor is gone either way.
    close(static_cast<int>(file));
}

std::FILE* OpenForWriting(const std::string& name)
{
    int descriptor = open(name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return nullptr;
    std::FILE* file = fdopen(descriptor, "wb");
    if (file == nullptr)
        close(descriptor);
    return file;
}

bool SameFile(std::FILE* written, File read)
{
    struct stat a, b;
    return fstat(fileno(written), &a) == 0 && fstat(static_cast<int>(read), &b) == 0 &&
           a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool Truncate(std::FILE* file)
{
    struct stat status;
    int descriptor = fileno(file);
    if (fstat(descriptor, &status) != 0)
        return false;
    return !S_ISREG(status.st_mode) || ftruncate(descriptor, 0) == 0;
}

void WriteStandardOutput(std::string_view bytes)
{
    WriteAll(STDOUT_FILENO, bytes);
}

bool StandardOutputIsTerminal()
{
    return isatty(STDOUT_FILENO) == 1;
}

void SetTextAttribute(std::uint16_t attribute)
{
    if (!StandardOutputIsTerminal())
        return;
    // 7, light grey on black, is the console's own default: on a terminal
    // that is the terminal's default, not a forced grey.
    if (attribute == 7) {
        WriteAll(STDOUT_FILENO, "\033[0m");
        return;
    }
    std::string sequence = "\033[0;" + std::to_string(AnsiColor(attribute & 15u));
    if (unsigned background = (attribute >> 4) & 15u)
        sequence += ";" + std::to_string(AnsiColor(background) + 10);
    WriteAll(STDOUT_FILENO, sequence + "m");
}

void Beep()
{
    if (StandardOutputIsTerminal())
        WriteAll(STDOUT_FILENO, "\a");
    else if (isatty(STDERR_FILENO) == 1)
        WriteAll(STDERR_FILENO, "\a");
}

void PrepareProcess()
{
    // Without this, writing to a closed pipe kills the process with SIGPIPE
    // and the verdict's exit code is lost.
    std::signal(SIGPIPE, SIG_IGN);
}

void ExitProcess(int code)
{
#ifdef QUELVAR_EXIT_SEAM
    throw ProcessExit{code};
#else
    std::exit(code);
#endif
}

}  // namespace quelvar::platform
