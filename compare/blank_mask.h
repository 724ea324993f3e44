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
// 0xFF in each byte of `v` that is a blank, 0 in the others. The systems'
// whitespace is the space and the run from the tab to the carriage return:
// a byte is in the run when taking the tab away leaves at most four, which
// an unsigned minimum tells.
template <Separators separators> inline __m128i BlankMask(__m128i v)
{
    if constexpr (separators == Separators::FourBlanks) {
        auto is = [v](std::size_t k) {
            return _mm_cmpeq_epi8(v, _mm_set1_epi8(static_cast<char>(blankBytes<separators>[k])));
        };
        return _mm_or_si128(_mm_or_si128(is(0), is(1)), _mm_or_si128(is(2), is(3)));
    } else {
        __m128i fromTab = _mm_sub_epi8(v, _mm_set1_epi8('\t'));
        __m128i inRun = _mm_cmpeq_epi8(_mm_min_epu8(fromTab, _mm_set1_epi8('\r' - '\t')), fromTab);
        return _mm_or_si128(inRun, _mm_cmpeq_epi8(v, _mm_set1_epi8(' ')));
    }
}
#endif

#if defined(QUELVAR_HAVE_AVX2)
// For each value of a byte's low four bits, the blank that has them, or a
// byte that has other low bits and so matches no byte looked up there.
template <Separators separators> struct BlankByLowBits {
    unsigned char byte[16] = {};
    constexpr BlankByLowBits()
    {
        for (int low = 0; low < 16; ++low)
            byte[low] = static_cast<unsigned char>(low ^ 1);
        for (unsigned char blank : blankBytes<separators>)
            byte[blank & 15] = blank;
    }
};

template <Separators separators> inline constexpr BlankByLowBits<separators> blankByLowBits{};

template <Separators separators> constexpr bool BlanksDifferInLowBits()
{
    for (unsigned char blank : blankBytes<separators>)
        if (blankByLowBits<separators>.byte[blank & 15] != blank)
            return false;
    return true;
}

static_assert(BlanksDifferInLowBits<Separators::FourBlanks>() &&
                  BlanksDifferInLowBits<Separators::SystemWhitespace>(),
              "no two blanks share their low four bits");

// The same for 32 bytes, by one table lookup: a byte is a blank when it is
// the blank of its low four bits. The shuffle gives 0, no blank, for bytes
// of 128 and above, which are none either. Classifying bytes by a shuffle
// used as a table of sixteen entries is the technique of G. Langdale and
// D. Lemire, "Parsing Gigabytes of JSON per Second" (VLDB Journal, 2019).
template <Separators separators>
__attribute__((target("avx2"))) inline __m256i BlankMask256(__m256i v)
{
    const __m256i table = _mm256_broadcastsi128_si256(
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(blankByLowBits<separators>.byte)));
    return _mm256_cmpeq_epi8(v, _mm256_shuffle_epi8(table, v));
}
#endif

#endif
