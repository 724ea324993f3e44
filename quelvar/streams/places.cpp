// Where a token stands in its stream: counted only when a message asks,
// from the file read again, or through a pipe from the counts of the blocks
// that have passed.
#include "blank_bytes.h"
#include "core/block_size.h"
#include "core/once_per_run.h"
#include "streams/streams.h"

#include <quelvar/quelvar.h>

#include <algorithm>
#include <vector>

namespace quelvar {

namespace {

struct Tally {
    std::uint64_t lines = 0;
    std::uint64_t tokens = 0;
    bool inToken = false;
    // The bytes counted, and those before the line they end in.
    std::uint64_t bytes = 0;
    std::uint64_t lineStart = 0;

    // Adds the line feeds and token starts of [begin, end), which follows
    // what was counted so far.
    void Count(const unsigned char* begin, const unsigned char* end)
    {
        if (begin == end)
            return;
        std::size_t size = static_cast<std::size_t>(end - begin);
        std::uint64_t lineFeeds = 0, starts = 0;
        starts += !inToken && !IsBlank(begin[0]);
        for (std::size_t i = 0; i < size; ++i)
            lineFeeds += begin[i] == '\n';
        for (std::size_t i = 1; i < size; ++i)
            starts += IsBlank(begin[i - 1]) && !IsBlank(begin[i]);
        lines += lineFeeds;
        tokens += starts;
        inToken = !IsBlank(end[-1]);
        if (lineFeeds != 0) {
            std::size_t last = size;
            while (begin[last - 1] != '\n')
                --last;
            lineStart = bytes + last;
        }
        bytes += size;
    }

    Place At() const { return {lines + 1, tokens + 1, bytes - lineStart + 1}; }
};

}  // namespace

void InStream::CountPassed()
{
    // Called before the block read into the buffer is counted in bufferStart_.
    Tally tally{passedLines_, passedTokens_, passedInToken_, bufferStart_ - startOffset_,
                passedLineStart_};
    tally.Count(buffer_, end_);
    passedLines_ = tally.lines;
    passedTokens_ = tally.tokens;
    passedInToken_ = tally.inToken;
    passedLineStart_ = tally.lineStart;
}

QUELVAR_ONCE_PER_RUN Place InStream::PlaceOf(std::uint64_t offset) const
{
    Tally tally;
    if (canReadAgain_) {
        std::vector<unsigned char> block(blockSize);
        for (std::uint64_t at = startOffset_; at < offset;) {
            std::size_t wanted =
                static_cast<std::size_t>(std::min<std::uint64_t>(offset - at, blockSize));
            std::ptrdiff_t count = ReadAgain(*this, at, block.data(), wanted);
            if (count <= 0)
                Report(Fail, "Read error" + name_);
            tally.Count(block.data(), block.data() + count);
            at += static_cast<std::uint64_t>(count);
        }
    } else if (offset < bufferStart_) {
        // The token began in a block that has passed, and its start was
        // counted with it; no line feed lies between.
        return {passedLines_ + 1, passedTokens_, offset - startOffset_ - passedLineStart_ + 1};
    } else {
        tally = {passedLines_, passedTokens_, passedInToken_, bufferStart_ - startOffset_,
                 passedLineStart_};
        const unsigned char* base = buffer_;
        tally.Count(base, base + (offset - bufferStart_));
    }
    return tally.At();
}

Place InStream::PlaceOfLastToken() const
{
    // The current character is the byte that ended the token, or the end:
    // every token begun before it, the last one included, is counted.
    Place place = PlaceOf(Position());
    --place.token;
    return place;
}

}  // namespace quelvar
