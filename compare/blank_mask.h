// The blanks as the vector kernels test them: as a mask over a vector of
// bytes, built from the blank bytes of byte_classes.h.
#ifndef QUELVAR_COMPARE_BLANK_MASK_H
#define QUELVAR_COMPARE_BLANK_MASK_H

#include "byte_classes.h"
#include "scan_features.h"

#include <cstddef>

#if defined(QUELVAR_HAVE_AVX2)
#include <immintrin.h>
#elif defined(QUELVAR_HAVE_SSE2)
#include <emmintrin.h>
#endif

#if defined(QUELVAR_HAVE_SSE2)
// 0xFF in each byte of `v` that is a blank, 0 in the others.
inline __m128i BlankMask(__m128i v)
{
    auto is = [v](std::size_t k) {
        return _mm_cmpeq_epi8(v, _mm_set1_epi8(static_cast<char>(blankBytes[k])));
    };
    return _mm_or_si128(_mm_or_si128(is(0), is(1)), _mm_or_si128(is(2), is(3)));
}
#endif

#if defined(QUELVAR_HAVE_AVX2)
// For each value of a byte's low four bits, the blank that has them, or a
// byte that has other low bits and so matches no byte looked up there.
struct BlankByLowBits {
    unsigned char byte[16] = {};
    constexpr BlankByLowBits()
    {
        for (int low = 0; low < 16; ++low)
            byte[low] = static_cast<unsigned char>(low ^ 1);
        for (unsigned char blank : blankBytes)
            byte[blank & 15] = blank;
    }
};

inline constexpr BlankByLowBits blankByLowBits;

constexpr bool BlanksDifferInLowBits()
{
    for (std::size_t k = 0; k < blankCount; ++k)
        if (blankByLowBits.byte[blankBytes[k] & 15] != blankBytes[k])
            return false;
    return true;
}

static_assert(BlanksDifferInLowBits(), "no two blanks share their low four bits");

// The same for 32 bytes, by one table lookup: a byte is a blank when it is
// the blank of its low four bits. The shuffle gives 0, no blank, for bytes
// of 128 and above, which are none either. Classifying bytes by a shuffle
// used as a table of sixteen entries is the technique of G. Langdale and
// D. Lemire, "Parsing Gigabytes of JSON per Second" (VLDB Journal, 2019).
__attribute__((target("avx2"))) inline __m256i BlankMask256(__m256i v)
{
    const __m256i table = _mm256_broadcastsi128_si256(
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(blankByLowBits.byte)));
    return _mm256_cmpeq_epi8(v, _mm256_shuffle_epi8(table, v));
}
#endif

#endif
