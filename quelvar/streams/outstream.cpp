// The stream to the contestant: a buffer of bytes in front of a pipe whose
// reader may stop reading at any moment.
#include "core/block_size.h"
#include "platform/channel.h"
#include "shortest_decimal.h"

#include <quelvar/quelvar.h>

#include <charconv>

namespace quelvar {

namespace {

// Past this the buffer is sent at once: a contestant reads as it goes, and
// a message of any size costs no more than this.
constexpr std::size_t bufferLimit = blockSize;

const std::string stoppedReading = "Contestant stopped reading";

}  // namespace

OutStream toContestant;

OutStream::~OutStream()
{
    if (IsOpen())
        platform::CloseChannel(file_);
}

void OutStream::OpenStandardOutput(const std::string& name)
{
    name_ = name;
    file_ = platform::StandardOutputChannel();
    if (!IsOpen())
        ReportVerdict(Fail, "Standard output is not open");
}

void OutStream::Open(const std::string& name)
{
    name_ = name;
    file_ = platform::OpenFifoForWriting(name);
    if (!IsOpen())
        ReportVerdict(Fail, "Can not open file " + name);
}

OutStream& OutStream::operator<<(std::string_view text)
{
    if (!IsOpen())
        ReportVerdict(Fail, "Nothing to write to: the stream to the contestant is not open");
    if (buffer_.size() + text.size() > bufferLimit) {
        Flush();
        // A message larger than the buffer goes out as it is, without a copy.
        if (text.size() > bufferLimit) {
            WriteOut(text);
            return *this;
        }
    }
    buffer_ += text;
    return *this;
}

OutStream& OutStream::operator<<(double value)
{
    return *this << ShortestDecimal(value);
}

OutStream& OutStream::WriteSigned(long long value)
{
    char text[24];
    auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return *this << std::string_view(text, static_cast<std::size_t>(end - text));
}

OutStream& OutStream::WriteUnsigned(unsigned long long value)
{
    char text[24];
    auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return *this << std::string_view(text, static_cast<std::size_t>(end - text));
}

void OutStream::WriteOut(std::string_view bytes)
{
    platform::ChannelWrite result = platform::WriteToChannel(file_, bytes);
    if (result == platform::ChannelWrite::Closed)
        ReportVerdict(WrongAnswer, stoppedReading);
    if (result == platform::ChannelWrite::Failed)
        ReportVerdict(Fail, "Can not write to " + name_);
}

void OutStream::Flush()
{
    if (!IsOpen())
        ReportVerdict(Fail, "Nothing to write to: the stream to the contestant is not open");
    // Taken out of the buffer first: the report of a failure sends what the
    // buffer holds, and must not meet these bytes again.
    std::string bytes;
    bytes.swap(buffer_);
    if (!bytes.empty())
        WriteOut(bytes);
    // The buffer keeps its room for the next message.
    bytes.clear();
    buffer_.swap(bytes);
}

void OutStream::Close()
{
    Flush();
    platform::CloseChannel(file_);
    file_ = platform::noFile;
}

}  // namespace quelvar
