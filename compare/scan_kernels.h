// Every implementation of the scanning functions that have more than one,
// by the instructions it needs: a namespace for each function of
// block_scan.h and normalize.h, whose kernels all do what that function
// promises (CommonPrefix, memcmp at heart, has one). scan_dispatch.cpp alone
// chooses among them.
#ifndef QUELVAR_COMPARE_SCAN_KERNELS_H
#define QUELVAR_COMPARE_SCAN_KERNELS_H

#include "block_scan.h"
#include "line_scan.h"
#include "normalize.h"
#include "scan_features.h"

#include <cstddef>

// Portable is the word-at-a-time one that runs where no vector path is
// built. The wider kernels leave the last few bytes to a narrower one.
namespace token_starts {
std::size_t Portable(const unsigned char* block, std::size_t size, bool afterBlank);
#if defined(QUELVAR_HAVE_SSE2)
std::size_t Sse2(const unsigned char* block, std::size_t size, bool afterBlank);
#endif
#if defined(QUELVAR_HAVE_AVX2)
std::size_t Avx2(const unsigned char* block, std::size_t size, bool afterBlank);
#endif
}  // namespace token_starts

// CommonPrefix and CountTokenStarts in one pass. Portable goes a word at a
// time.
namespace same_bytes {
SameBytes Portable(const unsigned char* a, const unsigned char* b, std::size_t size,
                   bool afterBlank);
#if defined(QUELVAR_HAVE_SSE2)
SameBytes Sse2(const unsigned char* a, const unsigned char* b, std::size_t size, bool afterBlank);
#endif
#if defined(QUELVAR_HAVE_AVX2)
SameBytes Avx2(const unsigned char* a, const unsigned char* b, std::size_t size, bool afterBlank);
#endif
}  // namespace same_bytes

// Portable goes a word at a time over equal bytes and a byte at a time
// elsewhere.
namespace alike_prefix {
std::size_t Portable(const unsigned char* a, const unsigned char* b, std::size_t size);
#if defined(QUELVAR_HAVE_SSE2)
std::size_t Sse2(const unsigned char* a, const unsigned char* b, std::size_t size);
#endif
#if defined(QUELVAR_HAVE_AVX2)
std::size_t Avx2(const unsigned char* a, const unsigned char* b, std::size_t size);
#endif
}  // namespace alike_prefix

// A token of megabytes is walked back whole, so each kernel goes back a
// vector at a time.
namespace trailing_token {
std::size_t Portable(const unsigned char* block, std::size_t size);
#if defined(QUELVAR_HAVE_SSE2)
std::size_t Sse2(const unsigned char* block, std::size_t size);
#endif
#if defined(QUELVAR_HAVE_AVX2)
std::size_t Avx2(const unsigned char* block, std::size_t size);
#endif
}  // namespace trailing_token

// Packing bytes takes a shuffle, which SSE2 lacks: below SSSE3 the form is
// written a byte at a time, without a branch on the data.
namespace normalize {
Normalized Portable(const unsigned char* text, std::size_t size, unsigned char* out,
                    std::size_t limit, bool afterBlank);
#if defined(QUELVAR_HAVE_SSSE3)
Normalized Ssse3(const unsigned char* text, std::size_t size, unsigned char* out, std::size_t limit,
                 bool afterBlank);
#endif
#if defined(QUELVAR_HAVE_AVX2)
Normalized Avx2(const unsigned char* text, std::size_t size, unsigned char* out, std::size_t limit,
                bool afterBlank);
#endif
}  // namespace normalize

// The masks of a chunk come from vectors from SSE2 on; its form is packed
// by shuffles from SSSE3 on, and written a byte at a time below.
namespace line_form {
LineForm Portable(const unsigned char* text, std::size_t size, unsigned char* out,
                  LineChunk* chunks, std::size_t limit);
#if defined(QUELVAR_HAVE_SSE2)
LineForm Sse2(const unsigned char* text, std::size_t size, unsigned char* out, LineChunk* chunks,
              std::size_t limit);
#endif
#if defined(QUELVAR_HAVE_SSSE3)
LineForm Ssse3(const unsigned char* text, std::size_t size, unsigned char* out, LineChunk* chunks,
               std::size_t limit);
#endif
#if defined(QUELVAR_HAVE_AVX2)
LineForm Avx2(const unsigned char* text, std::size_t size, unsigned char* out, LineChunk* chunks,
              std::size_t limit);
#endif
}  // namespace line_form

// Portable goes a byte at a time.
namespace line_feeds {
LineFeeds Portable(const unsigned char* bytes, std::size_t size);
#if defined(QUELVAR_HAVE_SSE2)
LineFeeds Sse2(const unsigned char* bytes, std::size_t size);
#endif
#if defined(QUELVAR_HAVE_AVX2)
LineFeeds Avx2(const unsigned char* bytes, std::size_t size);
#endif
}  // namespace line_feeds

#endif
