/*
 * Cuts a stream's unread block short before its next vertical tab or form feed, remembering where
 * both lie so that later calls within the block seldom search again.
 */
#include "system_whitespace.h"

#include <algorithm>
#include <cstring>

namespace {

// The first `byte` at or after `from` and before `end`; `end` when none.
const char* Next(const char* from, const char* end, char byte)
{
    const void* found = std::memchr(from, byte, static_cast<std::size_t>(end - from));
    return found != nullptr ? static_cast<const char*>(found) : end;
}

}  // namespace

std::string_view FourBlankWindow::Of(const quelvar::InStream& stream)
{
    std::string_view block = stream.Peek();
    if (block.empty())
        return block;
    const char* start = block.data();
    const char* end = start + block.size();
    std::uint64_t blockEnd = stream.Position() + block.size();
    // Reading on within a block keeps this sum: 50 bytes at 100 and 30 at 120 both end at 150.
    if (blockEnd != blockEnd_) {
        blockEnd_ = blockEnd;
        nextTab_ = nextFeed_ = nullptr;
    }
    // An absent byte is remembered as the block's end, so one search per block settles it.
    if (nextTab_ == nullptr || nextTab_ < start)
        nextTab_ = Next(start, end, '\v');
    if (nextFeed_ == nullptr || nextFeed_ < start)
        nextFeed_ = Next(start, end, '\f');
    // Empty also when the block starts with either byte.
    return block.substr(0, static_cast<std::size_t>(std::min(nextTab_, nextFeed_) - start));
}
