// Tokens in a canonical form: letters a to z as capitals and each run of
// blanks as one space, with no blanks before the first token. Two texts hold
// the same tokens exactly when their canonical forms are the same bytes.
#ifndef QUELVAR_COMPARE_NORMALIZE_H
#define QUELVAR_COMPARE_NORMALIZE_H

#include "separators.h"

#include <cstddef>

struct Normalized {
    std::size_t used;      // bytes of the text consumed
    std::size_t produced;  // canonical bytes written
};

// Writes the canonical form of `text`, whose blanks are the `separators`,
// to `out` until `limit` bytes are written or the text is used up.
// `afterBlank` tells whether the text follows a blank (or starts a file):
// its leading blanks are then dropped.
//
// Where the limit is reached, a vector kernel may have consumed more than a
// byte-at-a-time loop would: `used` may go on over blanks that follow the
// last byte written and that the form drops, never over any other byte.
// The form of what follows is the same either way, since a text that
// follows a blank has its leading blanks dropped; the comparison relies on
// that when it moves a stream on by `used`.
Normalized Normalize(Separators separators, const unsigned char* text, std::size_t size,
                     unsigned char* out, std::size_t limit, bool afterBlank);

#endif
