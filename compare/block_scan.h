// Scanning blocks that output and answer hold alike: their identical bytes,
// or the canonical forms (normalize.h) that came out the same.
#ifndef QUELVAR_COMPARE_BLOCK_SCAN_H
#define QUELVAR_COMPARE_BLOCK_SCAN_H

#include "scan_features.h"

#include <cstddef>

// The length of the common prefix of the first `size` bytes of a and b.
std::size_t CommonPrefix(const unsigned char* a, const unsigned char* b, std::size_t size);

// The same where bytes match that have the same canonical byte (normalize.h):
// a letter, a to z, matches its other case and a blank any blank. Bytes that
// agree so hold the same tokens, blank for blank.
std::size_t AlikePrefix(const unsigned char* a, const unsigned char* b, std::size_t size);

// The length of the run of bytes other than blanks that ends the block.
std::size_t TrailingTokenLength(const unsigned char* block, std::size_t size);

// The number of tokens that start in the block: bytes other than the four
// blanks whose previous byte is a blank. `afterBlank` tells what the byte
// before the block was (true also at the start of a file).
std::size_t CountTokenStarts(const unsigned char* block, std::size_t size, bool afterBlank);

// The same, one implementation each, so that the tests can hold every one
// against a plain byte loop. Portable is the word-at-a-time one that runs
// where no vector path is built.
namespace token_starts {
std::size_t Portable(const unsigned char* block, std::size_t size, bool afterBlank);
#if defined(QUELVAR_HAVE_SSE2)
std::size_t Sse2(const unsigned char* block, std::size_t size, bool afterBlank);
#endif
#if defined(QUELVAR_HAVE_AVX2)
std::size_t Avx2(const unsigned char* block, std::size_t size, bool afterBlank);
#endif
}  // namespace token_starts

// AlikePrefix likewise: Portable goes a word at a time over equal bytes
// and a byte at a time elsewhere.
namespace alike_prefix {
std::size_t Portable(const unsigned char* a, const unsigned char* b, std::size_t size);
#if defined(QUELVAR_HAVE_SSE2)
std::size_t Sse2(const unsigned char* a, const unsigned char* b, std::size_t size);
#endif
#if defined(QUELVAR_HAVE_AVX2)
std::size_t Avx2(const unsigned char* a, const unsigned char* b, std::size_t size);
#endif
}  // namespace alike_prefix

// TrailingTokenLength likewise. A token of megabytes is walked back whole,
// so each kernel goes back a vector at a time and leaves the last few bytes
// to a narrower one.
namespace trailing_token {
std::size_t Portable(const unsigned char* block, std::size_t size);
#if defined(QUELVAR_HAVE_SSE2)
std::size_t Sse2(const unsigned char* block, std::size_t size);
#endif
#if defined(QUELVAR_HAVE_AVX2)
std::size_t Avx2(const unsigned char* block, std::size_t size);
#endif
}  // namespace trailing_token

#endif
