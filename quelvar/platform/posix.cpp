// The platform layer on POSIX systems.
#include "platform/platform.h"

#include "core/once_per_run.h"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace quelvar::platform {

namespace {

// The terminal colour for a Windows text attribute: bit 0 is blue, bit 1
// green, bit 2 red, bit 3 intensity; ANSI numbers red 1, green 2, blue 4.
int AnsiColor(unsigned bits)
{
    int color = (bits & 4 ? 1 : 0) | (bits & 2 ? 2 : 0) | (bits & 1 ? 4 : 0);
    return (bits & 8 ? 90 : 30) + color;
}

// Which of descriptors 0 to 2 the process was started without.
bool closedAtStart[3] = {};

// Takes the lowest free descriptor, which PrepareProcess makes `descriptor`,
// with one that leads nowhere: /dev/null, or where a sandbox has none, the
// root directory, which no byte can be written to.
void Hold(int descriptor)
{
    int held = open("/dev/null", descriptor == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (held < 0)
        held = open("/", O_RDONLY | O_DIRECTORY);
    if (held >= 0 && held != descriptor)
        close(held);
}

bool IsOpen(int descriptor)
{
    return !closedAtStart[descriptor] && fcntl(descriptor, F_GETFD) != -1;
}

}  // namespace

std::vector<std::string> Arguments(int argc, char* argv[])
{
    if (argc < 1)
        return {};
    return std::vector<std::string>(argv + 1, argv + argc);
}

File OpenForReading(const std::string& name, OpenFailure& failure)
{
    int descriptor;
    do
        descriptor = open(name.c_str(), O_RDONLY | O_CLOEXEC);
    while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) {
        // ENOTDIR: a leading part of the name is a file, so the name leads to
        // no file, as when a leading directory is missing.
        failure = errno == ENOENT || errno == ENOTDIR ? OpenFailure::NotFound : OpenFailure::Other;
        return noFile;
    }
    // A directory opens on POSIX systems, but it holds no content to read.
    struct stat status;
    if (fstat(descriptor, &status) != 0)
        failure = OpenFailure::Other;
    else if (S_ISDIR(status.st_mode))
        failure = OpenFailure::Directory;
    else {
        failure = OpenFailure::None;
        return descriptor;
    }
    close(descriptor);
    return noFile;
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

std::uint64_t Offset(File file)
{
    off_t offset = lseek(static_cast<int>(file), 0, SEEK_CUR);
    return offset < 0 ? 0 : static_cast<std::uint64_t>(offset);
}

bool Close(File file)
{
    // Not retried on EINTR: the descriptor is gone either way.
    return close(static_cast<int>(file)) == 0;
}

Target InspectTarget(const std::string& name)
{
    struct stat status;
    if (lstat(name.c_str(), &status) != 0)
        return errno == ENOENT ? Target::Missing : Target::Refused;
    return S_ISREG(status.st_mode) ? Target::Replaceable : Target::Refused;
}

File CreateNew(const std::string& name, bool& taken)
{
    constexpr int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    for (;;) {
        int descriptor = open(name.c_str(), flags, 0644);
        if (descriptor >= 0) {
            taken = false;
            // The umask narrows the mode that open gives: a judge that reads
            // the file as another user must still be able to. A file system
            // without modes refuses, and the file is no less safe for it.
            fchmod(descriptor, 0644);
            return descriptor;
        }
        if (errno != EINTR) {
            taken = errno == EEXIST;
            return noFile;
        }
    }
}

File OpenEarlierForReading(const std::string& name)
{
    // Not blocking, so that a pipe put there in the meantime is not waited on.
    int descriptor = open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return noFile;
    struct stat status;
    if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
        fcntl(descriptor, F_SETFL, 0) == 0)
        return descriptor;
    close(descriptor);
    return noFile;
}

bool Empty(const std::string& name)
{
    // Not blocking: were the name a pipe by now, the open would not wait.
    int descriptor = open(name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    struct stat status;
    bool emptied = fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
                   status.st_uid == geteuid() && (status.st_mode & S_IWOTH) == 0 &&
                   ftruncate(descriptor, 0) == 0;
    return close(descriptor) == 0 && emptied;
}

bool Rename(const std::string& from, const std::string& to)
{
    return rename(from.c_str(), to.c_str()) == 0;
}

bool SameFile(File a, File b)
{
    struct stat first, second;
    return fstat(static_cast<int>(a), &first) == 0 && fstat(static_cast<int>(b), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

bool IsFileNamed(File file, const std::string& name)
{
    struct stat opened, named;
    return fstat(static_cast<int>(file), &opened) == 0 && stat(name.c_str(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

QUELVAR_ONCE_PER_RUN bool IsSymbolicLink(const std::string& name, std::string& target)
{
    struct stat status;
    if (lstat(name.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
        return false;
    // A link's text can be longer than its size says, if it changed since.
    std::string text(static_cast<std::size_t>(status.st_size) + 1, '\0');
    ssize_t size = readlink(name.c_str(), text.data(), text.size());
    target = size < 0 ? "" : text.substr(0, static_cast<std::size_t>(size));
    return true;
}

QUELVAR_ONCE_PER_RUN bool NamesOwnDescriptor(const std::string& name)
{
    if (name == "/dev/stdin")
        return true;
    for (std::string_view directory : {"/dev/fd/", "/proc/self/fd/"}) {
        if (name.compare(0, directory.size(), directory) != 0)
            continue;
        // A number alone: "/dev/fd/../x" leads anywhere.
        std::string_view number = std::string_view(name).substr(directory.size());
        return !number.empty() && number.find_first_not_of("0123456789") == std::string_view::npos;
    }
    return false;
}

bool SameNamedFile(const std::string& a, const std::string& b)
{
    struct stat first, second;
    return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

bool Remove(const std::string& name)
{
    return unlink(name.c_str()) == 0 || errno == ENOENT;
}

std::string PathInDirectory(const std::string& directory, std::string_view name)
{
    bool separated = !directory.empty() && directory.back() == '/';
    return directory + (separated ? "" : "/") + std::string(name);
}

unsigned long ProcessNumber()
{
    return static_cast<unsigned long>(getpid());
}

bool StartedWith(Standard stream)
{
    return IsOpen(static_cast<int>(stream));
}

File StandardInput()
{
    return IsOpen(STDIN_FILENO) ? STDIN_FILENO : noFile;
}

bool WriteStandardError(std::string_view bytes)
{
    return IsOpen(STDERR_FILENO) && WriteAll(STDERR_FILENO, bytes);
}

bool WriteStandardOutput(std::string_view bytes)
{
    return IsOpen(STDOUT_FILENO) && WriteAll(STDOUT_FILENO, bytes);
}

bool StandardOutputIsTerminal()
{
    return isatty(STDOUT_FILENO) == 1;
}

QUELVAR_ONCE_PER_RUN void SetTextAttribute(std::uint16_t attribute)
{
    if (!StandardOutputIsTerminal())
        return;
    // 7, light grey on black, is the console's own default: on a terminal
    // that is the terminal's default, not a forced grey.
    if (attribute == 7) {
        WriteAll(STDOUT_FILENO, "\033[0m");
        return;
    }
    // Built in place: the report of running out of memory comes here too.
    char sequence[16] = "\033[0;";
    char* end = sequence + 4;
    end = std::to_chars(end, sequence + sizeof sequence, AnsiColor(attribute & 15u)).ptr;
    if (unsigned background = (attribute >> 4) & 15u) {
        *end++ = ';';
        end = std::to_chars(end, sequence + sizeof sequence, AnsiColor(background) + 10).ptr;
    }
    *end++ = 'm';
    WriteAll(STDOUT_FILENO, std::string_view(sequence, static_cast<std::size_t>(end - sequence)));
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
    // Likewise SIGXFSZ for a write past a file-size limit: ignored, the
    // write fails instead, which the result file reports as a failure and
    // standard output leaves to the exit code.
    std::signal(SIGXFSZ, SIG_IGN);
    // Each file opens on the lowest free descriptor: were standard output
    // closed, the first file or pipe opened would become it, and the verdict
    // written there would go to that file, or to the contestant.
    for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
        if (fcntl(descriptor, F_GETFD) == -1 && errno == EBADF) {
            closedAtStart[descriptor] = true;
            Hold(descriptor);
        }
    }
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
