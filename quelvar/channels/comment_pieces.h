// Comments in pieces, delivered a block at a time to whatever writes them.
#ifndef QUELVAR_COMMENT_PIECES_H
#define QUELVAR_COMMENT_PIECES_H

#include <quelvar/quelvar.h>

#include <cstddef>
#include <string_view>
#include <vector>

namespace quelvar {

// Calls `write` with the bytes of the comment in order, a block of at most
// 64 KiB at a time, each piece upper-cased where it asks. Stops at a stretch
// that cannot be read in full, which CutStretch then names; true when every
// byte was delivered. Every channel receives its comment through here (the
// console, both forms of the result file, the feedback files, the lines of
// CMS, standard error), so that each sees only bytes, however the comment
// is held, and a channel that took a comment in part can ask why.
bool WriteCommentBlocks(const std::vector<CommentPiece>& comment,
                        detail::CallableRef<void(std::string_view)> write);

// Reads every stretch of the comment through once, delivering nothing: false
// when one is cut short, which CutStretch then names; null there otherwise.
// Each stretch costs one more read, from the system's cache.
bool ReadEveryStretch(const std::vector<CommentPiece>& comment);

// The stream of the stretch at which the latest WriteCommentBlocks stopped,
// its file cut short since it was read; null when that call delivered every
// byte.
const InStream* CutStretch();

}  // namespace quelvar

#endif
