// Scanning blocks that output and answer hold alike: their identical bytes,
// or the canonical forms (normalize.h) that came out the same. The blanks
// are the `separators` given: our four, or the testing systems' six.
#ifndef QUELVAR_COMPARE_BLOCK_SCAN_H
#define QUELVAR_COMPARE_BLOCK_SCAN_H

#include "separators.h"

#include <cstddef>

// The length of the common prefix of the first `size` bytes of a and b.
std::size_t CommonPrefix(const unsigned char* a, const unsigned char* b, std::size_t size);

// The common prefix of a and b, as CommonPrefix gives it, and the tokens
// that start in it, as CountTokenStarts counts them: both in one pass, with
// both blocks' bytes in registers once, for files that agree byte for byte.
struct SameBytes {
    std::size_t size;
    std::size_t starts;
};
SameBytes CommonPrefixAndStarts(Separators separators, const unsigned char* a,
                                const unsigned char* b, std::size_t size, bool afterBlank);

// The same where bytes match that have the same canonical byte (byte_classes.h):
// a letter, a to z, matches its other case and a blank any blank. Bytes that
// agree so hold the same tokens, blank for blank.
std::size_t AlikePrefix(Separators separators, const unsigned char* a, const unsigned char* b,
                        std::size_t size);

// The length of the common prefix of the first `size` bytes of a and b that
// holds no blank: how far a token at the start of both goes on alike.
std::size_t CommonTokenLength(Separators separators, const unsigned char* a, const unsigned char* b,
                              std::size_t size);

// The length of the run of bytes other than blanks that ends the block.
std::size_t TrailingTokenLength(Separators separators, const unsigned char* block,
                                std::size_t size);

// The number of tokens that start in the block: bytes other than blanks
// whose previous byte is a blank. `afterBlank` tells what the byte before
// the block was (true also at the start of a file).
std::size_t CountTokenStarts(Separators separators, const unsigned char* block, std::size_t size,
                             bool afterBlank);

#endif
