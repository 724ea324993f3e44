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
    // For n digits after the 16: the factor that moves them from the low
    // bytes of a 32-bit word to its top, with zeros before them.
    std::uint32_t raises[4];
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
    for (int n = 0; n < 4; ++n) {
        tables.powers[n] = n == 0 ? 1 : tables.powers[n - 1] * 10;
        // No digits move out of the word altogether.
        tables.raises[n] = n == 0 ? 0 : std::uint32_t{1} << (32 - 8 * n);
    }
    return tables;
}

inline constexpr Tables tables = MakeTables();

// The 16 digit values of `values`, a byte each and the first the lowest,
// read as one number of 16 places. Pairs first: a 16-bit lane times 0x0A01
// has 10 times its low byte plus its high byte as its own high byte, as
// the low byte's product carries nothing; then pairs into fours, fours into
// eights, and the two eights into one in the vector too, which leaves the
// scalar registers to the caller.
inline std::uint64_t Places(__m128i values)
{
    __m128i tenAndOne = _mm_set1_epi16(0x0A01);
    // Opaque, the factor stays one multiplication, which the compiler would
    // trade for four shifts and additions.
    __asm__("" : "+x"(tenAndOne));
    const __m128i pairs = _mm_srli_epi16(_mm_mullo_epi16(values, tenAndOne), 8);
    const __m128i fours = _mm_madd_epi16(pairs, _mm_set1_epi32(0x00010064));
    const __m128i eights =
        _mm_madd_epi16(_mm_packs_epi32(fours, fours), _mm_set1_epi32(0x00012710));
    const __m128i sixteen = _mm_add_epi64(_mm_mul_epu32(eights, _mm_set1_epi64x(100000000)),
                                          _mm_srli_epi64(eights, 32));
    return static_cast<std::uint64_t>(_mm_cvtsi128_si64(sixteen));
}

// The value of a 32-bit word's four bytes, digit values each, the first the
// lowest: pairs, then the pairs' sum, as in Places.
constexpr std::uint32_t FourPlaces(std::uint32_t values)
{
    const std::uint32_t pairs = ((values * 0x0A01u) >> 8) & 0x00FF00FFu;
    return (pairs * 0x00640001u) >> 16;
}

// The digits that start at `bytes`, of which `reach` must be readable: their
// count, and in `value` what they make. 20 means 20 or more, whose value is
// not kept; up to 19, the value is exact.
inline std::uint64_t Digits(const unsigned char* bytes, std::uint64_t& value)
{
    const __m128i values =
        _mm_sub_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes)), _mm_set1_epi8('0'));
    // A byte is a digit when its value, taken unsigned, is at most 9.
    const __m128i digit = _mm_cmpeq_epi8(_mm_min_epu8(values, _mm_set1_epi8(9)), values);
    const auto digitBits = static_cast<unsigned>(_mm_movemask_epi8(digit));
    if (digitBits != 0xFFFF) {
        const int count = __builtin_ctz(~digitBits);
        const __m128i kept = _mm_and_si128(values, _mm_loadu_si128(reinterpret_cast<const __m128i*>(
                                                       tables.firstBytes + 16 - count)));
        // The 16 places, zeros after the digits: their value times
        // 10^(16 - count), divided exactly.
        value = (Places(kept) >> (16 - count)) * tables.inverses[16 - count];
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
    // The high bit of the first other byte is bit 8 * more + 7.
    const unsigned more = static_cast<unsigned>(__builtin_ctz(others)) >> 3;
    value = Places(values) * tables.powers[more] + FourPlaces(tail * tables.raises[more]);
    return 16 + more;
}

}  // namespace quelvar::sse2_digits

#endif
#endif
