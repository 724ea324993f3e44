// Writing every byte to a file: the same loop as for a channel, whose
// reader going away is, for a file, one more failure.
#include "platform/channel.h"
#include "platform/platform.h"

namespace quelvar::platform {

bool WriteAll(File file, std::string_view bytes)
{
    return WriteToChannel(file, bytes) == ChannelWrite::Done;
}

}  // namespace quelvar::platform
