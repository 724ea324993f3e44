// Every implementation of the scanning functions that have more than one,
// by the instructions it needs: a class for each function of block_scan.h
// and normalize.h, whose kernels all do what that function promises
// (CommonPrefix, memcmp at heart, has one), built for each set of
// separators. scan_dispatch.cpp alone chooses among them.
#ifndef QUELVAR_COMPARE_SCAN_KERNELS_H
#define QUELVAR_COMPARE_SCAN_KERNELS_H

#include "block_scan.h"
#include "line_scan.h"
#include "normalize.h"
#include "scan_features.h"
#include "separators.h"

#include <cstddef>

// Portable is the word-at-a-time one that runs where no vector path is
// built. The wider kernels leave the last few bytes to a narrower one.
template <Separators separators> struct TokenStartKernels {
    static std::size_t Portable(const unsigned char* block, std::size_t size, bool afterBlank);
#if defined(QUELVAR_HAVE_SSE2)
    static std::size_t Sse2(const unsigned char* block, std::size_t size, bool afterBlank);
#endif
#if defined(QUELVAR_HAVE_AVX2)
    __attribute__((target("avx2"))) static std::size_t Avx2(const unsigned char* block,
                                                            std::size_t size, bool afterBlank);
#endif
};

// CommonPrefix and CountTokenStarts in one pass. Portable goes a word at a
// time.
template <Separators separators> struct SameBytesKernels {
    static SameBytes Portable(const unsigned char* a, const unsigned char* b, std::size_t size,
                              bool afterBlank);
#if defined(QUELVAR_HAVE_SSE2)
    static SameBytes Sse2(const unsigned char* a, const unsigned char* b, std::size_t size,
                          bool afterBlank);
#endif
#if defined(QUELVAR_HAVE_AVX2)
    __attribute__((target("avx2"))) static SameBytes
    Avx2(const unsigned char* a, const unsigned char* b, std::size_t size, bool afterBlank);
#endif
};

// Portable goes a word at a time over equal bytes and a byte at a time
// elsewhere.
template <Separators separators> struct AlikePrefixKernels {
    static std::size_t Portable(const unsigned char* a, const unsigned char* b, std::size_t size);
#if defined(QUELVAR_HAVE_SSE2)
    static std::size_t Sse2(const unsigned char* a, const unsigned char* b, std::size_t size);
#endif
#if defined(QUELVAR_HAVE_AVX2)
    __attribute__((target("avx2"))) static std::size_t
    Avx2(const unsigned char* a, const unsigned char* b, std::size_t size);
#endif
};

// A token of megabytes is walked back whole, so each kernel goes back a
// vector at a time.
template <Separators separators> struct TrailingTokenKernels {
    static std::size_t Portable(const unsigned char* block, std::size_t size);
#if defined(QUELVAR_HAVE_SSE2)
    static std::size_t Sse2(const unsigned char* block, std::size_t size);
#endif
#if defined(QUELVAR_HAVE_AVX2)
    __attribute__((target("avx2"))) static std::size_t Avx2(const unsigned char* block,
                                                            std::size_t size);
#endif
};

// How far a and b agree within a token (common_token.cpp).
template <Separators separators> struct CommonTokenKernels {
    static std::size_t Portable(const unsigned char* a, const unsigned char* b, std::size_t size);
#if defined(QUELVAR_HAVE_SSE2)
    static std::size_t Sse2(const unsigned char* a, const unsigned char* b, std::size_t size);
#endif
#if defined(QUELVAR_HAVE_AVX2)
    __attribute__((target("avx2"))) static std::size_t
    Avx2(const unsigned char* a, const unsigned char* b, std::size_t size);
#endif
};

// Packing bytes takes a shuffle, which SSE2 lacks: below SSSE3 the form is
// written a byte at a time, without a branch on the data.
template <Separators separators> struct NormalizeKernels {
    static Normalized Portable(const unsigned char* text, std::size_t size, unsigned char* out,
                               std::size_t limit, bool afterBlank);
#if defined(QUELVAR_HAVE_SSSE3)
    __attribute__((target("ssse3,popcnt"))) static Normalized
    Ssse3(const unsigned char* text, std::size_t size, unsigned char* out, std::size_t limit,
          bool afterBlank);
#endif
#if defined(QUELVAR_HAVE_AVX2)
    __attribute__((target("avx2,popcnt"))) static Normalized
    Avx2(const unsigned char* text, std::size_t size, unsigned char* out, std::size_t limit,
         bool afterBlank);
#endif
};

// Each kernel class is built, in its own file, for these two sets alone.
extern template struct TokenStartKernels<Separators::FourBlanks>;
extern template struct TokenStartKernels<Separators::SystemWhitespace>;
extern template struct SameBytesKernels<Separators::FourBlanks>;
extern template struct SameBytesKernels<Separators::SystemWhitespace>;
extern template struct AlikePrefixKernels<Separators::FourBlanks>;
extern template struct AlikePrefixKernels<Separators::SystemWhitespace>;
extern template struct TrailingTokenKernels<Separators::FourBlanks>;
extern template struct TrailingTokenKernels<Separators::SystemWhitespace>;
extern template struct CommonTokenKernels<Separators::FourBlanks>;
extern template struct CommonTokenKernels<Separators::SystemWhitespace>;
extern template struct NormalizeKernels<Separators::FourBlanks>;
extern template struct NormalizeKernels<Separators::SystemWhitespace>;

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
