// The blanks as the scanning kernels test them: one byte at a time, or as a
// mask over a vector of bytes. All of them come from quelvar::Blanks.
#ifndef QUELVAR_COMPARE_BLANK_MASK_H
#define QUELVAR_COMPARE_BLANK_MASK_H

#include "scan_features.h"

#include <quelvar/quelvar.h>

#include <array>
#include <cstddef>

#if defined(QUELVAR_HAVE_AVX2)
#include <immintrin.h>
#elif defined(QUELVAR_HAVE_SSE2)
#include <emmintrin.h>
#endif

inline bool IsBlank(unsigned char byte)
{
    return quelvar::Blanks.Contains(byte);
}

// A vector kernel compares each byte with every blank in turn, so it is
// written for this many of them.
constexpr std::size_t blankCount = 4;

constexpr std::size_t MemberCount(const quelvar::CharSet& set)
{
    std::size_t count = 0;
    for (int byte = 0; byte < 256; ++byte)
        count += set.Contains(static_cast<unsigned char>(byte));
    return count;
}

static_assert(MemberCount(quelvar::Blanks) == blankCount,
              "the scanning kernels test exactly four blank bytes");

constexpr std::array<unsigned char, blankCount> MembersOfBlanks()
{
    std::array<unsigned char, blankCount> bytes{};
    std::size_t k = 0;
    for (int byte = 0; byte < 256; ++byte)
        if (quelvar::Blanks.Contains(static_cast<unsigned char>(byte)) && k < blankCount)
            bytes[k++] = static_cast<unsigned char>(byte);
    return bytes;
}

// The blank bytes in increasing order.
inline constexpr std::array<unsigned char, blankCount> blankBytes = MembersOfBlanks();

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
// The same for 32 bytes. No lambda here: it would not inherit the target.
__attribute__((target("avx2"))) inline __m256i BlankMask256(__m256i v)
{
    __m256i b0 = _mm256_cmpeq_epi8(v, _mm256_set1_epi8(static_cast<char>(blankBytes[0])));
    __m256i b1 = _mm256_cmpeq_epi8(v, _mm256_set1_epi8(static_cast<char>(blankBytes[1])));
    __m256i b2 = _mm256_cmpeq_epi8(v, _mm256_set1_epi8(static_cast<char>(blankBytes[2])));
    __m256i b3 = _mm256_cmpeq_epi8(v, _mm256_set1_epi8(static_cast<char>(blankBytes[3])));
    return _mm256_or_si256(_mm256_or_si256(b0, b1), _mm256_or_si256(b2, b3));
}
#endif

#endif
