// ReadIntegers' widest way: a window of 64 bytes classified at once into
// masks of digits, blanks and minus signs with a few AVX2 compares, then
// walked a token at a time through the set bits. Built where the SSE2 way
// is (x86-64, GCC or clang), whose target attribute lets these functions
// use AVX2 while the rest of the library stays baseline; taken only where
// the processor runs it, the SSE2 way elsewhere.
#ifndef QUELVAR_STREAMS_AVX2_INTEGERS_H
#define QUELVAR_STREAMS_AVX2_INTEGERS_H

#include "streams/sse2_digits.h"

#ifdef QUELVAR_SSE2_DIGITS
#define QUELVAR_AVX2_INTEGERS 1

#include <cstddef>
#include <cstdint>

namespace quelvar::avx2_integers {

// The bytes a window reads from where it starts; and those before it that
// a token's conversion may read, from the end of its digits backwards.
constexpr std::ptrdiff_t windowSize = 64;
constexpr std::ptrdiff_t behind = 32;

// True where the processor has AVX2, BMI1 and BMI2.
bool RunsHere();

// Takes usual tokens from `at`, the current character, into `values`, up to
// `count` of them, while a whole window of bytes up to `end` holds each;
// `at` is left at the blank after the last one taken. Returns how many.
// `behind` bytes before `at` must be readable. Before each token, any
// blanks (Loose); on a strict stream exactly one space, and none before the
// batch's first token (`first`).
std::size_t TakeLoose(const unsigned char*& at, const unsigned char* end, std::int64_t* values,
                      std::size_t count, std::int64_t min, std::int64_t max);
std::size_t TakeStrict(const unsigned char*& at, const unsigned char* end, std::int64_t* values,
                       std::size_t count, std::int64_t min, std::int64_t max, bool first);

}  // namespace quelvar::avx2_integers

#endif
#endif
