// The comment as the files and lines of the other testing systems show it:
// those systems read their verdict files into memory and show them to
// people, so a contestant's token of gigabytes must not come along whole.
#ifndef QUELVAR_BOUNDED_COMMENT_H
#define QUELVAR_BOUNDED_COMMENT_H

#include "core/block_size.h"

#include <quelvar/quelvar.h>

#include <cstddef>
#include <vector>

namespace quelvar {

// The most bytes of comment that a bounded comment holds: with the verdict
// text and a line feed, a feedback file stays within a block, 64 KiB.
inline constexpr std::size_t boundedCommentSize = blockSize - 32;

// The comment with every piece of more than 2 KiB (a long token, say) shown
// as its first KiB, "..." and its last KiB, and cut with "..." where it
// would pass boundedCommentSize. Only the kept parts of a stretch are ever
// read, so a token of any size costs a few KiB; the pieces still show the
// same streams, upper-cased as they were.
std::vector<CommentPiece> BoundedComment(const std::vector<CommentPiece>& comment);

}  // namespace quelvar

#endif
