// The channels of an interaction on Windows, where a testing system
// connects the processes by anonymous pipes.
#include "platform/channel.h"

#include <windows.h>

namespace quelvar::platform {

namespace {

// WriteFile counts in a DWORD: a larger write goes out in pieces of 1 GiB.
constexpr DWORD maxTransfer = 0x40000000;

}  // namespace

ChannelWrite WriteToChannel(File file, std::string_view bytes)
{
    HANDLE handle = reinterpret_cast<HANDLE>(file);
    while (!bytes.empty()) {
        DWORD written = 0;
        DWORD wanted = bytes.size() > maxTransfer ? maxTransfer : static_cast<DWORD>(bytes.size());
        if (!WriteFile(handle, bytes.data(), wanted, &written, nullptr)) {
            DWORD error = GetLastError();
            return error == ERROR_NO_DATA || error == ERROR_BROKEN_PIPE ? ChannelWrite::Closed
                                                                        : ChannelWrite::Failed;
        }
        if (written == 0)
            return ChannelWrite::Failed;
        bytes.remove_prefix(written);
    }
    return ChannelWrite::Done;
}

File StandardOutputChannel()
{
    HANDLE handle = GetStdHandle(STD_OUTPUT_HANDLE);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE)
        return noFile;
    return reinterpret_cast<File>(handle);
}

File OpenFifoForWriting(const std::string&)
{
    return noFile;
}

bool IsFifo(const std::string&)
{
    return false;
}

void CloseChannel(File file)
{
    HANDLE handle = reinterpret_cast<HANDLE>(file);
    // Cleared with it, so that no later write to standard output reaches
    // whatever comes to hold the handle's value next.
    if (handle == GetStdHandle(STD_OUTPUT_HANDLE))
        SetStdHandle(STD_OUTPUT_HANDLE, nullptr);
    CloseHandle(handle);
}

}  // namespace quelvar::platform
