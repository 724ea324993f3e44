// Scanning of blocks that agree, as identical bytes or as equal canonical
// forms, which is the whole work of a run whose output is right: SIMD where
// the processor has it, words elsewhere. scan_dispatch.cpp chooses.
#include "block_scan.h"

#include "blank_mask.h"
#include "blank_words.h"
#include "byte_classes.h"
#include "scan_kernels.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>

namespace {

int PopCount(std::uint64_t bits)
{
#if defined(__GNUC__) || defined(__clang__)
    return __builtin_popcountll(bits);
#else
    int count = 0;
    for (; bits != 0; bits &= bits - 1)
        ++count;
    return count;
#endif
}

#if defined(QUELVAR_HAVE_SSE2)
// The vector kernels' masks of matching bytes: where the first one fails.
int TrailingZeros(unsigned bits)
{
#if defined(__GNUC__) || defined(__clang__)
    return __builtin_ctz(bits);
#else
    int count = 0;
    for (; (bits & 1) == 0; bits >>= 1)
        ++count;
    return count;
#endif
}
#endif

// Bytes of the tail that no whole vector covers, one at a time.
template <Separators separators>
std::size_t CountBytes(const unsigned char* block, std::size_t size, bool afterBlank)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < size; ++i) {
        bool blank = IsSeparator<separators>(block[i]);
        count += afterBlank && !blank;
        afterBlank = blank;
    }
    return count;
}

}  // namespace

std::size_t CommonPrefix(const unsigned char* a, const unsigned char* b, std::size_t size)
{
    // memcmp must not be given a null pointer, even for no bytes.
    if (size == 0 || std::memcmp(a, b, size) == 0)
        return size;
    // Narrow down to the first differing piece, then to the byte. A page is
    // long enough for memcmp to run at full speed; a cache line leaves at
    // most 64 bytes to the byte loop.
    constexpr std::size_t page = 4096, cacheLine = 64;
    std::size_t done = 0;
    for (std::size_t piece : {page, cacheLine}) {
        while (size - done > piece && std::memcmp(a + done, b + done, piece) == 0)
            done += piece;
    }
    while (a[done] == b[done])
        ++done;
    return done;
}

template <Separators separators>
std::size_t AlikePrefixKernels<separators>::Portable(const unsigned char* a, const unsigned char* b,
                                                     std::size_t size)
{
    std::size_t i = 0;
    while (i < size) {
        if (size - i >= 8 && std::memcmp(a + i, b + i, 8) == 0)
            i += 8;
        else if (CanonicalByte<separators>(a[i]) == CanonicalByte<separators>(b[i]))
            ++i;
        else
            break;
    }
    return i;
}

// Two bytes match when they are equal, when both are blanks, or when they
// differ in the case bit alone and the first is a letter once that bit is
// set: then both are the same letter.
#if defined(QUELVAR_HAVE_SSE2)
template <Separators separators>
std::size_t AlikePrefixKernels<separators>::Sse2(const unsigned char* a, const unsigned char* b,
                                                 std::size_t size)
{
    const __m128i caseBit = _mm_set1_epi8(0x20);
    const __m128i beforeA = _mm_set1_epi8('a' - 1), afterZ = _mm_set1_epi8('z' + 1);
    std::size_t i = 0;
    for (; i + 16 <= size; i += 16) {
        __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
        __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        __m128i differ = _mm_xor_si128(va, vb);
        // Signed compares: bytes of 128 and above are negative, never letters.
        __m128i lower = _mm_or_si128(va, caseBit);
        __m128i letter =
            _mm_and_si128(_mm_cmpgt_epi8(lower, beforeA), _mm_cmpgt_epi8(afterZ, lower));
        __m128i match = _mm_or_si128(_mm_cmpeq_epi8(differ, _mm_setzero_si128()),
                                     _mm_and_si128(_mm_cmpeq_epi8(differ, caseBit), letter));
        match = _mm_or_si128(match,
                             _mm_and_si128(BlankMask<separators>(va), BlankMask<separators>(vb)));
        unsigned matches = static_cast<unsigned>(_mm_movemask_epi8(match));
        if (matches != 0xFFFFu)
            return i + static_cast<std::size_t>(TrailingZeros(~matches));
    }
    return i + Portable(a + i, b + i, size - i);
}
#endif

#if defined(QUELVAR_HAVE_AVX2)
template <Separators separators>
__attribute__((target("avx2"))) std::size_t
AlikePrefixKernels<separators>::Avx2(const unsigned char* a, const unsigned char* b,
                                     std::size_t size)
{
    const __m256i caseBit = _mm256_set1_epi8(0x20);
    const __m256i beforeA = _mm256_set1_epi8('a' - 1), afterZ = _mm256_set1_epi8('z' + 1);
    std::size_t i = 0;
    for (; i + 32 <= size; i += 32) {
        __m256i va = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + i));
        __m256i vb = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + i));
        __m256i differ = _mm256_xor_si256(va, vb);
        // Equal bytes, the usual case, skip the letter and blank tests.
        if (_mm256_testz_si256(differ, differ))
            continue;
        __m256i lower = _mm256_or_si256(va, caseBit);
        __m256i letter =
            _mm256_and_si256(_mm256_cmpgt_epi8(lower, beforeA), _mm256_cmpgt_epi8(afterZ, lower));
        __m256i match =
            _mm256_or_si256(_mm256_cmpeq_epi8(differ, _mm256_setzero_si256()),
                            _mm256_and_si256(_mm256_cmpeq_epi8(differ, caseBit), letter));
        match = _mm256_or_si256(
            match, _mm256_and_si256(BlankMask256<separators>(va), BlankMask256<separators>(vb)));
        auto matches = static_cast<std::uint32_t>(_mm256_movemask_epi8(match));
        if (matches != 0xFFFFFFFFu)
            return i + static_cast<std::size_t>(TrailingZeros(~matches));
    }
    return i + Sse2(a + i, b + i, size - i);
}
#endif

template <Separators separators>
std::size_t TrailingTokenKernels<separators>::Portable(const unsigned char* block, std::size_t size)
{
    std::size_t start = size;
    while (start > 0 && !IsSeparator<separators>(block[start - 1]))
        --start;
    return size - start;
}

#if defined(QUELVAR_HAVE_SSE2)
template <Separators separators>
std::size_t TrailingTokenKernels<separators>::Sse2(const unsigned char* block, std::size_t size)
{
    std::size_t end = size;
    while (end >= 16) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + end - 16));
        if (_mm_movemask_epi8(BlankMask<separators>(v)) != 0)
            break;
        end -= 16;
    }
    return size - end + Portable(block, end);
}
#endif

#if defined(QUELVAR_HAVE_AVX2)
template <Separators separators>
__attribute__((target("avx2"))) std::size_t
TrailingTokenKernels<separators>::Avx2(const unsigned char* block, std::size_t size)
{
    std::size_t end = size;
    while (end >= 32) {
        __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + end - 32));
        if (_mm256_movemask_epi8(BlankMask256<separators>(v)) != 0)
            break;
        end -= 32;
    }
    return size - end + Sse2(block, end);
}
#endif

// Eight bytes at a time, their blanks marked as blank_words.h marks them.
template <Separators separators>
std::size_t TokenStartKernels<separators>::Portable(const unsigned char* block, std::size_t size,
                                                    bool afterBlank)
{
    constexpr std::uint64_t high = 0x8080808080808080ull;
    std::size_t count = 0;
    std::size_t i = 0;
    std::uint64_t previous = afterBlank ? high : 0;  // the mark of the byte before
    for (; i + 8 <= size; i += 8) {
        std::uint64_t blanks = BlankMarks<separators>(LittleEndianWord(block + i));
        std::uint64_t before = (blanks << 8) | (previous >> 56);
        count += static_cast<std::size_t>(PopCount(~blanks & before & high));
        previous = blanks;
    }
    bool lastBlank = i == 0 ? afterBlank : (previous >> 63) != 0;
    return count + CountBytes<separators>(block + i, size - i, lastBlank);
}

#if defined(QUELVAR_HAVE_SSE2)
template <Separators separators>
std::size_t TokenStartKernels<separators>::Sse2(const unsigned char* block, std::size_t size,
                                                bool afterBlank)
{
    std::size_t count = 0;
    std::size_t i = 0;
    unsigned carry = afterBlank ? 1 : 0;
    for (; i + 16 <= size; i += 16) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + i));
        unsigned blanks = static_cast<unsigned>(_mm_movemask_epi8(BlankMask<separators>(v)));
        unsigned before = (blanks << 1) | carry;
        count += static_cast<std::size_t>(PopCount(~blanks & before & 0xFFFFu));
        carry = blanks >> 15;
    }
    return count + CountBytes<separators>(block + i, size - i, i == 0 ? afterBlank : carry != 0);
}
#endif

#if defined(QUELVAR_HAVE_AVX2)
// The mask of the blanks among 32 bytes.
template <Separators separators>
__attribute__((target("avx2"))) inline std::uint64_t BlankBits256(const unsigned char* bytes)
{
    __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes));
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(BlankMask256<separators>(v)));
}

// Sixty-four bytes a round, as two vectors whose masks join in one word:
// the count of a round then costs one shift, one popcount.
template <Separators separators>
__attribute__((target("avx2"))) std::size_t
TokenStartKernels<separators>::Avx2(const unsigned char* block, std::size_t size, bool afterBlank)
{
    std::size_t count = 0;
    std::size_t i = 0;
    std::uint64_t carry = afterBlank ? 1 : 0;
    for (; i + 64 <= size; i += 64) {
        std::uint64_t blanks =
            BlankBits256<separators>(block + i) | BlankBits256<separators>(block + i + 32) << 32;
        std::uint64_t before = (blanks << 1) | carry;
        count += static_cast<std::size_t>(__builtin_popcountll(~blanks & before));
        carry = blanks >> 63;
    }
    return count + Sse2(block + i, size - i, i == 0 ? afterBlank : carry != 0);
}
#endif

// A word at a time while the words are equal, then the bytes of the word
// that differs up to its first difference.
template <Separators separators>
SameBytes SameBytesKernels<separators>::Portable(const unsigned char* a, const unsigned char* b,
                                                 std::size_t size, bool afterBlank)
{
    std::size_t i = 0, starts = 0;
    for (; i + 8 <= size && std::memcmp(a + i, b + i, 8) == 0; i += 8) {
        starts += TokenStartKernels<separators>::Portable(a + i, 8, afterBlank);
        afterBlank = IsSeparator<separators>(a[i + 7]);
    }
    std::size_t tail = i;
    while (tail < size && a[tail] == b[tail])
        ++tail;
    return {tail, starts + CountBytes<separators>(a + i, tail - i, afterBlank)};
}

#if defined(QUELVAR_HAVE_SSE2)
template <Separators separators>
SameBytes SameBytesKernels<separators>::Sse2(const unsigned char* a, const unsigned char* b,
                                             std::size_t size, bool afterBlank)
{
    std::size_t count = 0;
    std::size_t i = 0;
    unsigned carry = afterBlank ? 1 : 0;
    for (; i + 16 <= size; i += 16) {
        __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
        __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        unsigned equal = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(va, vb)));
        unsigned blanks = static_cast<unsigned>(_mm_movemask_epi8(BlankMask<separators>(va)));
        unsigned starts = ~blanks & ((blanks << 1) | carry) & 0xFFFFu;
        if (equal != 0xFFFFu) {
            // The starts before the first byte that differs.
            unsigned same = static_cast<unsigned>(TrailingZeros(~equal));
            count += static_cast<std::size_t>(PopCount(starts & ((1u << same) - 1)));
            return {i + same, count};
        }
        count += static_cast<std::size_t>(PopCount(starts));
        carry = blanks >> 15;
    }
    SameBytes rest = Portable(a + i, b + i, size - i, i == 0 ? afterBlank : carry != 0);
    return {i + rest.size, count + rest.starts};
}
#endif

#if defined(QUELVAR_HAVE_AVX2)
// The masks of the bytes alike and of the blanks of a, over 32 bytes.
template <Separators separators>
__attribute__((target("avx2"))) inline void Masks256(const unsigned char* a, const unsigned char* b,
                                                     std::uint64_t& equal, std::uint64_t& blanks)
{
    __m256i va = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a));
    __m256i vb = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b));
    equal = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(va, vb)));
    blanks = static_cast<std::uint32_t>(_mm256_movemask_epi8(BlankMask256<separators>(va)));
}

// Sixty-four bytes a round, as two vectors whose masks join in one word.
template <Separators separators>
__attribute__((target("avx2"))) SameBytes
SameBytesKernels<separators>::Avx2(const unsigned char* a, const unsigned char* b, std::size_t size,
                                   bool afterBlank)
{
    std::size_t count = 0;
    std::size_t i = 0;
    std::uint64_t carry = afterBlank ? 1 : 0;
    for (; i + 64 <= size; i += 64) {
        std::uint64_t equalLow, blanksLow, equalHigh, blanksHigh;
        Masks256<separators>(a + i, b + i, equalLow, blanksLow);
        Masks256<separators>(a + i + 32, b + i + 32, equalHigh, blanksHigh);
        std::uint64_t equal = equalLow | equalHigh << 32;
        std::uint64_t blanks = blanksLow | blanksHigh << 32;
        std::uint64_t starts = ~blanks & ((blanks << 1) | carry);
        if (equal != ~std::uint64_t{0}) {
            int same = __builtin_ctzll(~equal);
            count += static_cast<std::size_t>(
                __builtin_popcountll(starts & ((std::uint64_t{1} << same) - 1)));
            return {i + static_cast<std::size_t>(same), count};
        }
        count += static_cast<std::size_t>(__builtin_popcountll(starts));
        carry = blanks >> 63;
    }
    SameBytes rest = Sse2(a + i, b + i, size - i, i == 0 ? afterBlank : carry != 0);
    return {i + rest.size, count + rest.starts};
}
#endif

template struct AlikePrefixKernels<Separators::FourBlanks>;
template struct AlikePrefixKernels<Separators::SystemWhitespace>;
template struct TrailingTokenKernels<Separators::FourBlanks>;
template struct TrailingTokenKernels<Separators::SystemWhitespace>;
template struct TokenStartKernels<Separators::FourBlanks>;
template struct TokenStartKernels<Separators::SystemWhitespace>;
template struct SameBytesKernels<Separators::FourBlanks>;
template struct SameBytesKernels<Separators::SystemWhitespace>;
