// The channels of an interaction on Windows, where a testing system
// connects the processes by anonymous pipes.
#include "platform/channel.h"

#include "platform/windows_calls.h"

namespace quelvar::platform {

namespace {

// WriteFile counts in a windows::Dword: a larger write goes out in pieces of 1 GiB.
constexpr windows::Dword maxTransfer = 0x40000000;

}  // namespace

ChannelWrite WriteToChannel(File file, std::string_view bytes)
{
    windows::Handle handle = reinterpret_cast<windows::Handle>(file);
    while (!bytes.empty()) {
        windows::Dword written = 0;
        windows::Dword wanted =
            bytes.size() > maxTransfer ? maxTransfer : static_cast<windows::Dword>(bytes.size());
        if (!windows::WriteFile(handle, bytes.data(), wanted, &written, nullptr)) {
            windows::Dword error = windows::GetLastError();
            return error == windows::errorNoData || error == windows::errorBrokenPipe
                       ? ChannelWrite::Closed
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
    windows::Handle handle = windows::GetStdHandle(windows::standardOutput);
    if (handle == nullptr || handle == windows::invalidHandle)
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
    windows::Handle handle = reinterpret_cast<windows::Handle>(file);
    // Cleared with it, so that no later write to standard output reaches
    // whatever comes to hold the handle's value next.
    if (handle == windows::GetStdHandle(windows::standardOutput))
        windows::SetStdHandle(windows::standardOutput, nullptr);
    windows::CloseHandle(handle);
}

}  // namespace quelvar::platform
