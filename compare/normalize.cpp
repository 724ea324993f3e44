// The canonical form of tokens, written byte by byte, or sixteen or
// thirty-two bytes at a time where the processor can pack bytes with one
// shuffle. scan_dispatch.cpp chooses.
#include "normalize.h"

#include "blank_mask.h"
#include "byte_classes.h"
#include "pack_table.h"
#include "scan_kernels.h"

#include <cstdint>
#include <cstring>

#if defined(QUELVAR_HAVE_SSSE3)
#include <immintrin.h>
#endif

// The vector kernels make blanks spaces by an unsigned maximum.
static_assert(blankBytes<Separators::FourBlanks>.back() == ' ' &&
                  blankBytes<Separators::SystemWhitespace>.back() == ' ',
              "no blank lies above the space");

#if defined(QUELVAR_HAVE_SSSE3)
template <Separators separators>
__attribute__((target("ssse3,popcnt"))) Normalized
NormalizeKernels<separators>::Ssse3(const unsigned char* text, std::size_t size, unsigned char* out,
                                    std::size_t limit, bool afterBlank)
{
    const __m128i space = _mm_set1_epi8(' ');
    const __m128i beforeA = _mm_set1_epi8('a' - 1), afterZ = _mm_set1_epi8('z' + 1);
    const __m128i caseBit = _mm_set1_epi8(0x20), highHalf = _mm_set1_epi8(8);
    std::size_t i = 0, j = 0;
    unsigned carry = afterBlank;
    for (; i + 16 <= size && j + 16 <= limit; i += 16) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        // Signed compares: bytes of 128 and above are negative, never letters.
        __m128i lower = _mm_and_si128(_mm_cmpgt_epi8(v, beforeA), _mm_cmpgt_epi8(afterZ, v));
        __m128i blank = BlankMask<separators>(v);
        __m128i c = _mm_sub_epi8(v, _mm_and_si128(lower, caseBit));
        // Every blank lies at or below the space, and the case fold leaves
        // it as it is: the greater of the byte and a space in its place
        // makes each blank the space.
        c = _mm_max_epu8(c, _mm_and_si128(blank, space));

        unsigned blanks = static_cast<unsigned>(_mm_movemask_epi8(blank));
        // A blank whose previous byte is a blank is dropped.
        unsigned keep = ~(blanks & ((blanks << 1) | carry)) & 0xFFFFu;
        carry = blanks >> 15;
        // Text with single blanks, as an answer mostly is, keeps every byte.
        if (keep == 0xFFFFu) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + j), c);
            j += 16;
            continue;
        }
        unsigned keepLow = keep & 0xFFu, keepHigh = keep >> 8;
        __m128i order = _mm_set_epi64x(static_cast<long long>(packTable.shuffle[keepHigh]),
                                       static_cast<long long>(packTable.shuffle[keepLow]));
        // The table counts from the start of a half; the high half's bytes
        // are 8 to 15 of the vector.
        order = _mm_add_epi8(order, _mm_unpacklo_epi64(_mm_setzero_si128(), highHalf));
        __m128i packed = _mm_shuffle_epi8(c, order);
        // Each half is stored whole, eight bytes, and the next one written
        // over its unkept tail: the loop's bound leaves room for both.
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + j), packed);
        j += static_cast<std::size_t>(_mm_popcnt_u32(keepLow));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + j), _mm_unpackhi_epi64(packed, packed));
        j += static_cast<std::size_t>(_mm_popcnt_u32(keepHigh));
    }
    Normalized tail =
        Portable(text + i, size - i, out + j, limit - j, i == 0 ? afterBlank : carry != 0);
    return {i + tail.used, j + tail.produced};
}

#endif

#if defined(QUELVAR_HAVE_AVX2)
// The SSSE3 kernel's steps on both lanes at once. The shuffle moves bytes
// only within a lane, so the four quarters are packed and stored as the
// SSSE3 kernel's two halves are.
template <Separators separators>
__attribute__((target("avx2,popcnt"))) Normalized
NormalizeKernels<separators>::Avx2(const unsigned char* text, std::size_t size, unsigned char* out,
                                   std::size_t limit, bool afterBlank)
{
    const __m256i space = _mm256_set1_epi8(' ');
    const __m256i beforeA = _mm256_set1_epi8('a' - 1), afterZ = _mm256_set1_epi8('z' + 1);
    const __m256i caseBit = _mm256_set1_epi8(0x20);
    // The second quarter of each lane starts at byte 8 of the lane.
    const __m256i quarterStart = _mm256_set_epi64x(0x0808080808080808, 0, 0x0808080808080808, 0);
    std::size_t i = 0, j = 0;
    std::uint32_t carry = afterBlank;
    for (; i + 32 <= size && j + 32 <= limit; i += 32) {
        __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + i));
        // Signed compares: bytes of 128 and above are negative, never letters.
        __m256i lower =
            _mm256_and_si256(_mm256_cmpgt_epi8(v, beforeA), _mm256_cmpgt_epi8(afterZ, v));
        __m256i blank = BlankMask256<separators>(v);
        __m256i c = _mm256_sub_epi8(v, _mm256_and_si256(lower, caseBit));
        // Not _mm256_blendv_epi8: GCC 12 folds it as a test of char values
        // below zero, which -funsigned-char makes never true. The greater
        // of each byte and a space where it is a blank, as in the SSSE3
        // kernel.
        c = _mm256_max_epu8(c, _mm256_and_si256(blank, space));

        auto blanks = static_cast<std::uint32_t>(_mm256_movemask_epi8(blank));
        std::uint32_t keep = ~(blanks & ((blanks << 1) | carry));
        carry = blanks >> 31;
        // Text with single blanks, as an answer mostly is, keeps every byte.
        if (keep == 0xFFFFFFFFu) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + j), c);
            j += 32;
            continue;
        }
        unsigned quarter[4];
        for (int q = 0; q < 4; ++q)
            quarter[q] = (keep >> (8 * q)) & 0xFFu;
        __m256i order = _mm256_set_epi64x(static_cast<long long>(packTable.shuffle[quarter[3]]),
                                          static_cast<long long>(packTable.shuffle[quarter[2]]),
                                          static_cast<long long>(packTable.shuffle[quarter[1]]),
                                          static_cast<long long>(packTable.shuffle[quarter[0]]));
        __m256i packed = _mm256_shuffle_epi8(c, _mm256_add_epi8(order, quarterStart));
        __m128i low = _mm256_castsi256_si128(packed), high = _mm256_extracti128_si256(packed, 1);
        // Each quarter is stored whole, eight bytes, and the next one written
        // over its unkept tail: the loop's bound leaves room for all four.
        const __m128i pieces[4] = {low, _mm_unpackhi_epi64(low, low), high,
                                   _mm_unpackhi_epi64(high, high)};
        for (int q = 0; q < 4; ++q) {
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out + j), pieces[q]);
            j += static_cast<std::size_t>(_mm_popcnt_u32(quarter[q]));
        }
    }
    Normalized tail =
        Ssse3(text + i, size - i, out + j, limit - j, i == 0 ? afterBlank : carry != 0);
    return {i + tail.used, j + tail.produced};
}
#endif

template <Separators separators>
Normalized NormalizeKernels<separators>::Portable(const unsigned char* text, std::size_t size,
                                                  unsigned char* out, std::size_t limit,
                                                  bool afterBlank)
{
    // Every byte is stored; a blank that follows a blank is then overwritten
    // by the next byte. No branch depends on the data.
    std::size_t i = 0, j = 0;
    unsigned previousBlank = afterBlank;
    for (; i < size && j < limit; ++i) {
        unsigned char c = CanonicalByte<separators>(text[i]);
        unsigned blank = c == ' ';
        out[j] = c;
        j += !(blank & previousBlank);
        previousBlank = blank;
    }
    return {i, j};
}

template struct NormalizeKernels<Separators::FourBlanks>;
template struct NormalizeKernels<Separators::SystemWhitespace>;
