// The services of the operating system for the channels of an interaction:
// writing to a pipe whose reader may have gone, and opening named pipes.
#ifndef QUELVAR_PLATFORM_CHANNEL_H
#define QUELVAR_PLATFORM_CHANNEL_H

#include "platform/platform.h"

#include <string>
#include <string_view>

namespace quelvar::platform {

enum class ChannelWrite : unsigned char {
    Done,    // every byte was written
    Closed,  // the reader has gone: no process holds the other end open
    Failed,  // any other failure
};

// Writes all of `bytes`, waiting while the reader is slow. Never raises a
// signal for a reader that has gone.
ChannelWrite WriteToChannel(File file, std::string_view bytes);

// The handle of standard output; noFile when the process was started
// without one.
File StandardOutputChannel();

// Opens the existing named pipe `name` for writing, waiting until a reader
// has opened it. noFile when it cannot be opened or is no named pipe (on
// Windows, always: it has no named pipes in the file system).
File OpenFifoForWriting(const std::string& name);

// True when `name`, its links followed, is a named pipe.
bool IsFifo(const std::string& name);

// Ends the writing side of a channel: its reader sees the end. Standard
// output keeps a handle, one that leads nowhere, so that no file opened
// later takes its place.
void CloseChannel(File file);

}  // namespace quelvar::platform

#endif
