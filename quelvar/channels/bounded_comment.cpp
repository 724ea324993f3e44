// Comments cut down to a size that a person, and a testing system's memory,
// can take.
#include "channels/bounded_comment.h"

#include "core/once_per_run.h"

#include <algorithm>
#include <string_view>

namespace quelvar {

namespace {

// Builds the shorter list in one pass: each piece is first shortened by itself, then charged
// against a budget that the whole comment shares, and the first piece to exceed what is left ends
// the pass. Part cuts a stretch by offset and length alone, so no stream is read here.
constexpr std::uint64_t keptEnd = 1024;
constexpr std::string_view ellipsis = "...";
// The exact size of a shortened piece, 1024 + 3 + 1024 = 2051: cutting one of 2049 to 2051 bytes
// would save nothing, so it stays whole.
constexpr std::uint64_t longPiece = 2 * keptEnd + ellipsis.size();

// `size` bytes of `piece` from `from`.
CommentPiece Part(const CommentPiece& piece, std::uint64_t from, std::uint64_t size)
{
    CommentPiece part = piece.stream != nullptr
                            ? CommentPiece::Stretch(*piece.stream, piece.offset + from, size)
                            : CommentPiece(piece.text.substr(static_cast<std::size_t>(from),
                                                             static_cast<std::size_t>(size)));
    // The part is built afresh, so without this the kept ends of an upper-cased piece would lose
    // their capitals.
    part.upper = piece.upper;
    return part;
}

}  // namespace

QUELVAR_ONCE_PER_RUN std::vector<CommentPiece>
BoundedComment(const std::vector<CommentPiece>& comment)
{
    std::vector<CommentPiece> bounded;
    std::uint64_t left = boundedCommentSize;
    for (const CommentPiece& piece : comment) {
        std::uint64_t size = piece.Size();
        if (size > longPiece) {
            bounded.push_back(Part(piece, 0, keptEnd));
            bounded.push_back(CommentPiece(ellipsis));
            bounded.push_back(Part(piece, size - keptEnd, keptEnd));
            size = longPiece;
        } else {
            bounded.push_back(piece);
        }
        if (size > left) {
            // Cut where the bound falls, inside the pieces just added.
            std::uint64_t over = size - left;
            // The pieces just added total `size`, and `over` is at most that, so earlier ones stay
            // untouched. With 1000 left and 2051 added, `over` is 1051: the tail goes (27), then
            // the dots (24), and the head is cut to 1000.
            while (over > 0) {
                CommentPiece last = bounded.back();
                bounded.pop_back();
                std::uint64_t lastSize = last.Size();
                if (lastSize > over) {
                    bounded.push_back(Part(last, 0, lastSize - over));
                    over = 0;
                } else {
                    over -= lastSize;
                }
            }
            bounded.push_back(CommentPiece(ellipsis));
            return bounded;
        }
        // Cannot wrap, as `size` is at most `left` here; at exactly 0, the next piece that is not
        // empty becomes "...".
        left -= size;
    }
    return bounded;
}

}  // namespace quelvar
