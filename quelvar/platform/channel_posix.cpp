// The channels of an interaction on POSIX systems.
#include "platform/channel.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quelvar::platform {

// Carries bytes to a reader through standard output or a named pipe opened here, and ends that
// channel by giving up its descriptor. Failures to open or write come back as return values.
ChannelWrite WriteToChannel(File file, std::string_view bytes)
{
    // SIGPIPE is ignored from start-up on: a reader that has gone is EPIPE.
    while (!bytes.empty()) {
        ssize_t written = write(static_cast<int>(file), bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0 && errno == EPIPE)
            return ChannelWrite::Closed;
        // Zero counts as failure too, or the loop could repeat without progress.
        if (written <= 0)
            return ChannelWrite::Failed;
        // A write may take only part: after 4 of 10 bytes, the loop goes on with the other 6.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return ChannelWrite::Done;
}

File StandardOutputChannel()
{
    return StartedWith(Standard::Output) ? STDOUT_FILENO : noFile;
}

File OpenFifoForWriting(const std::string& name)
{
    int descriptor;
    do
        descriptor = open(name.c_str(), O_WRONLY | O_CLOEXEC);
    while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0)
        return noFile;
    struct stat status;
    // Asked of the open descriptor, since the name could lead elsewhere by now.
    if (fstat(descriptor, &status) == 0 && S_ISFIFO(status.st_mode))
        return descriptor;
    close(descriptor);
    return noFile;
}

bool IsFifo(const std::string& name)
{
    struct stat status;
    return stat(name.c_str(), &status) == 0 && S_ISFIFO(status.st_mode);
}

void CloseChannel(File file)
{
    int descriptor = static_cast<int>(file);
    if (descriptor != STDOUT_FILENO) {
        close(descriptor);
        return;
    }
    int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    // dup2 swaps number 1 over in one step; failing that, a plain close still gives up the writing
    // end.
    if (nowhere < 0 || dup2(nowhere, STDOUT_FILENO) < 0)
        close(STDOUT_FILENO);
    if (nowhere >= 0)
        close(nowhere);
}

}  // namespace quelvar::platform
