// How far a token goes on alike in two blocks: the bytes both hold the same
// from their start, up to the first blank. Under the validator's flags a
// long token that agrees is passed so, a block at a time, in one pass that
// costs about what memcmp does, instead of a look for its end and a memcmp
// after it.
#include "blank_mask.h"
#include "blank_words.h"
#include "block_scan.h"
#include "byte_classes.h"
#include "scan_kernels.h"

#include <cstring>

// A word at a time while the words are equal and hold no blank, then a
// byte at a time up to the byte that stops the token.
template <Separators separators>
std::size_t CommonTokenKernels<separators>::Portable(const unsigned char* a, const unsigned char* b,
                                                     std::size_t size)
{
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8)
        if (std::memcmp(a + i, b + i, 8) != 0 ||
            BlankMarks<separators>(LittleEndianWord(a + i)) != 0)
            break;
    while (i < size && a[i] == b[i] && !IsSeparator<separators>(a[i]))
        ++i;
    return i;
}

// A vector that stops the token is left to the word-at-a-time kernel, which
// finds the byte within it.
#if defined(QUELVAR_HAVE_SSE2)
template <Separators separators>
std::size_t CommonTokenKernels<separators>::Sse2(const unsigned char* a, const unsigned char* b,
                                                 std::size_t size)
{
    std::size_t i = 0;
    for (; i + 16 <= size; i += 16) {
        __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
        __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        __m128i tokenAlike = _mm_andnot_si128(BlankMask<separators>(va), _mm_cmpeq_epi8(va, vb));
        if (_mm_movemask_epi8(tokenAlike) != 0xFFFF)
            break;
    }
    return i + Portable(a + i, b + i, size - i);
}
#endif

#if defined(QUELVAR_HAVE_AVX2)
__attribute__((target("avx2"))) inline __m256i Load256(const unsigned char* bytes)
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes));
}

// Each byte of a where b holds the same, and 0 where it differs.
__attribute__((target("avx2"))) inline __m256i AlikeOrZero(const unsigned char* a,
                                                           const unsigned char* b)
{
    __m256i va = Load256(a);
    return _mm256_min_epu8(va, _mm256_cmpeq_epi8(va, Load256(b)));
}

// Bytes that differ give 0, and no blank lies above the highest one, the
// space: 256 bytes whose least byte from AlikeOrZero lies above the space
// are all token and the same in both, which one minimum of them tells with
// fewer instructions than a mask of blanks. A round that may stop the
// token, as a byte below the space that is no blank may seem to, is looked
// at again by the narrower kernel.
template <Separators separators>
__attribute__((target("avx2"))) std::size_t
CommonTokenKernels<separators>::Avx2(const unsigned char* a, const unsigned char* b,
                                     std::size_t size)
{
    const __m256i highestBlank =
        _mm256_set1_epi8(static_cast<char>(blankBytes<separators>[blankCount<separators> - 1]));
    std::size_t i = 0;
    for (; i + 256 <= size; i += 256) {
        __m256i least = AlikeOrZero(a + i, b + i);
        for (std::size_t k = 32; k < 256; k += 32)
            least = _mm256_min_epu8(least, AlikeOrZero(a + i + k, b + i + k));
        __m256i mayStop = _mm256_cmpeq_epi8(_mm256_min_epu8(least, highestBlank), least);
        if (_mm256_testz_si256(mayStop, mayStop))
            continue;
        std::size_t alike = Sse2(a + i, b + i, 256);
        if (alike < 256)
            return i + alike;
    }
    return i + Sse2(a + i, b + i, size - i);
}
#endif

template struct CommonTokenKernels<Separators::FourBlanks>;
template struct CommonTokenKernels<Separators::SystemWhitespace>;
