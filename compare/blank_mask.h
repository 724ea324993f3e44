// Which of sixteen bytes are blanks, for the SSE2 scanning loops.
#ifndef QUELVAR_COMPARE_BLANK_MASK_H
#define QUELVAR_COMPARE_BLANK_MASK_H

#if defined(__x86_64__) || defined(_M_X64)
#include <emmintrin.h>

// 0xFF in each byte of `v` that is a tab, line feed, carriage return or space.
inline __m128i BlankMask(__m128i v)
{
    __m128i space = _mm_cmpeq_epi8(v, _mm_set1_epi8(' '));
    __m128i lf = _mm_cmpeq_epi8(v, _mm_set1_epi8('\n'));
    __m128i cr = _mm_cmpeq_epi8(v, _mm_set1_epi8('\r'));
    __m128i tab = _mm_cmpeq_epi8(v, _mm_set1_epi8('\t'));
    return _mm_or_si128(_mm_or_si128(space, lf), _mm_or_si128(cr, tab));
}
#endif

#endif
