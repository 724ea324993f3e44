// Up to 19 decimal digits at once, with the SSE2 instructions that every
// x86-64 processor has: the first 16 bytes in one vector, the next ones as
// a word. Built on x86-64 with GCC or clang, as words of digits are
// (digit_words.h).
#ifndef QUELVAR_STREAMS_SSE2_DIGITS_H
#define QUELVAR_STREAMS_SSE2_DIGITS_H

#include "digit_words.h"

#if defined(QUELVAR_DIGIT_WORDS) && defined(__SSE2__) && defined(__x86_64__)
#define QUELVAR_SSE2_DIGITS 1

#include <emmintrin.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace quelvar::sse2_digits {

// The bytes from the first digit that Digits and its caller read: 16 and
// four more, and the byte after them.
constexpr std::ptrdiff_t reach = 21;

// The inverse of 5^k modulo 2^64, which divides a multiple of 5^k exactly by
// a product: Newton's step doubles the bits that are right, from the three
// that any odd number is right in as its own inverse.
constexpr std::uint64_t InverseOfPowerOfFive(int k)
{
    std::uint64_t power = 1;
    for (int i = 0; i < k; ++i)
        power *= 5;
    std::uint64_t inverse = power;
    for (int step = 0; step < 5; ++step)
        inverse *= 2 - power * inverse;
    return inverse;
}

struct Tables {
    std::uint64_t inverses[17];
    // For n digits after the 16, up to 3: 10^n.
    std::uint64_t powers[4];
    // 16 bytes 0xFF, then 16 zeros: the 16 from 16 - n keep the first n.
    unsigned char firstBytes[32];
};

constexpr Tables MakeTables()
{
    Tables tables{};
    for (int k = 0; k <= 16; ++k)
        tables.inverses[k] = InverseOfPowerOfFive(k);
    for (int i = 0; i < 16; ++i)
        tables.firstBytes[i] = 0xFF;
    for (int n = 0; n < 4; ++n)
        tables.powers[n] = n == 0 ? 1 : tables.powers[n - 1] * 10;
    return tables;
}

inline constexpr Tables tables = MakeTables();

// The digits that start at `bytes`, of which `reach` must be readable: their
// count, and in `value` what they make. 20 means 20 or more, whose value is
// not kept; up to 19, the value is exact.
inline std::uint64_t Digits(const unsigned char* bytes, std::uint64_t& value)
{
    const __m128i raw = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    const __m128i values = _mm_sub_epi8(raw, _mm_set1_epi8('0'));
    // A byte is a digit when its value, taken unsigned, is at most 9.
    const __m128i digit = _mm_cmpeq_epi8(_mm_min_epu8(values, _mm_set1_epi8(9)), values);
    // The bits above the 16 of the mask are set, so the count stops at 16.
    const int count = __builtin_ctz(~static_cast<unsigned>(_mm_movemask_epi8(digit)));
    const __m128i kept = _mm_and_si128(
        values, _mm_loadu_si128(reinterpret_cast<const __m128i*>(tables.firstBytes + 16 - count)));
    // Neighbouring digits into pairs, pairs into fours, fours into eights,
    // the first of each the higher.
    const __m128i pairs = _mm_add_epi16(
        _mm_mullo_epi16(_mm_and_si128(kept, _mm_set1_epi16(0xFF)), _mm_set1_epi16(10)),
        _mm_srli_epi16(kept, 8));
    const __m128i fours = _mm_madd_epi16(pairs, _mm_set_epi16(1, 100, 1, 100, 1, 100, 1, 100));
    const __m128i eights = _mm_madd_epi16(_mm_packs_epi32(fours, fours),
                                          _mm_set_epi16(1, 10000, 1, 10000, 1, 10000, 1, 10000));
    const auto both = static_cast<std::uint64_t>(_mm_cvtsi128_si64(eights));
    // The 16 places, zeros after the digits: their value times 10^(16 - count).
    const std::uint64_t places = (both & 0xFFFFFFFFu) * 100000000 + (both >> 32);
    if (count < 16) {
        value = (places >> (16 - count)) * tables.inverses[16 - count];
        return static_cast<std::uint64_t>(count);
    }
    // After 16 digits, up to three more fit; a fourth makes 20.
    std::uint32_t tail;
    std::memcpy(&tail, bytes + 16, sizeof tail);
    tail ^= 0x30303030u;
    const std::uint32_t others = (((tail & 0x7F7F7F7Fu) + 0x76767676u) | tail) & 0x80808080u;
    if (others == 0) {
        value = 0;
        return 20;
    }
    // The high bit of the first other byte is bit 8 * more + 7: the more
    // digits, moved to the top of three bytes, are the low byte a, then b,
    // then c. One product makes 10a + b in its second byte.
    const unsigned lowBit = static_cast<unsigned>(__builtin_ctz(others));
    const unsigned more = lowBit >> 3;
    const std::uint32_t moved = (tail << (31 - lowBit)) & 0xFFFFFFu;
    const std::uint32_t tens = ((moved * 0x0A01u) >> 8) & 0xFFu;
    value = places * tables.powers[more] + tens * 10 + (moved >> 16);
    return static_cast<std::uint64_t>(16 + more);
}

}  // namespace quelvar::sse2_digits

#endif
#endif
