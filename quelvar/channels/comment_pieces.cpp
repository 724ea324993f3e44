// Comments in pieces: text the caller holds and stretches read again from
// the streams' files, never more than a block of either in memory.
#include "channels/comment_pieces.h"

#include "channels/upper_ascii.h"
#include "core/block_size.h"
#include "core/once_per_run.h"
#include "streams/streams.h"

#include <algorithm>
#include <cstring>

namespace quelvar {

namespace {

const InStream* cutStretch = nullptr;

bool HasStretch(const std::vector<CommentPiece>& comment)
{
    return std::any_of(comment.begin(), comment.end(),
                       [](const CommentPiece& piece) { return piece.stream != nullptr; });
}

}  // namespace

bool ReadEveryStretch(const std::vector<CommentPiece>& comment)
{
    cutStretch = nullptr;
    return !HasStretch(comment) || WriteCommentBlocks(comment, [](std::string_view) {});
}

const InStream* CutStretch()
{
    return cutStretch;
}

QUELVAR_ONCE_PER_RUN bool WriteCommentBlocks(const std::vector<CommentPiece>& comment,
                                             detail::CallableRef<void(std::string_view)> write)
{
    // Not on the stack, where a verifier's own deep calls may be below it,
    // and not on the heap, since the report of running out of memory
    // writes its comment through here too.
    static char block[blockSize];
    cutStretch = nullptr;
    for (const CommentPiece& piece : comment) {
        if (piece.stream == nullptr) {
            std::string_view text = piece.text;
            if (!piece.upper) {
                write(text);
                continue;
            }
            while (!text.empty()) {
                std::size_t size = std::min(text.size(), blockSize);
                std::memcpy(block, text.data(), size);
                UpperAsciiBytes(block, size);
                write(std::string_view(block, size));
                text.remove_prefix(size);
            }
            continue;
        }
        for (std::uint64_t at = piece.offset, left = piece.length; left > 0;) {
            std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(left, blockSize));
            std::ptrdiff_t count =
                ReadAgain(*piece.stream, at, reinterpret_cast<unsigned char*>(block), wanted);
            // The stretch was content when it was read first: an end before its
            // end means the file has been cut short since.
            if (count <= 0) {
                cutStretch = piece.stream;
                return false;
            }
            std::size_t size = static_cast<std::size_t>(count);
            if (piece.upper)
                UpperAsciiBytes(block, size);
            write(std::string_view(block, size));
            at += size;
            left -= size;
        }
    }
    return true;
}

}  // namespace quelvar
