// Plain decimals sixteen bytes at a time, with the SSE2 instructions that
// every x86-64 processor has: an optional sign, then digits with an optional
// point among them, one digit at least, up to the next byte that is neither.
// The point is taken out of the vector by moving the digits before it one
// place on, and the digits are summed up as one integer. A token with a
// point has at most 15 digits in the vector, so that integer and the power
// of ten are exact doubles and one division rounds their quotient correctly
// (FLT_EVAL_METHOD 0); one without has up to 16, and its value is the
// integer rounded once. Anything else is left to be read the long way.
#ifndef QUELVAR_DECIMAL_VECTORS_H
#define QUELVAR_DECIMAL_VECTORS_H

#include "digit_words.h"

#include <cfloat>

#if defined(QUELVAR_DIGIT_WORDS) && defined(__SSE2__) && defined(__x86_64__) && FLT_EVAL_METHOD == 0
#define QUELVAR_DECIMAL_VECTORS 1

#include <emmintrin.h>

#include <cstddef>
#include <cstdint>

namespace quelvar::decimal_vectors {

// The bytes from a token's first that may be read: a sign, 16 bytes, and
// the byte after them.
constexpr std::ptrdiff_t reach = 18;

struct Tables {
    // 16 bytes 0xFF, then 16 zeros: the 16 from 16 - n keep the first n.
    unsigned char firstBytes[32];
    // The inverse of 5^k modulo 2^64, which divides a multiple of 5^k
    // exactly by a product.
    std::uint64_t inverses[17];
    // For each byte: 1 for a sign, which a token may start with, and the
    // factor, 1 or -1, it gives the value; 1 for each of the four blanks.
    unsigned char signLength[256];
    double signFactor[256];
    unsigned char blank[256];
};

constexpr Tables MakeTables()
{
    Tables tables{};
    for (int i = 0; i < 16; ++i)
        tables.firstBytes[i] = 0xFF;
    std::uint64_t power = 1;
    for (int k = 0; k <= 16; ++k, power *= 5) {
        // Newton's step doubles the bits that are right, from the three
        // that any odd number is right in as its own inverse.
        std::uint64_t inverse = power;
        for (int step = 0; step < 5; ++step)
            inverse *= 2 - power * inverse;
        tables.inverses[k] = inverse;
    }
    for (int byte = 0; byte < 256; ++byte) {
        tables.signLength[byte] = byte == '-' || byte == '+';
        tables.signFactor[byte] = byte == '-' ? -1 : 1;
        tables.blank[byte] = byte == ' ' || byte == '\n' || byte == '\r' || byte == '\t';
    }
    return tables;
}

inline constexpr Tables tables = MakeTables();

inline __m128i FirstBytes(int count)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(tables.firstBytes + 16 - count));
}

// Where a token's digits stop, from the bytes of its vector that are no
// digits and those that are points: the first byte after the digits, and
// how the point is taken out of them.
struct Shape {
    int end;
    // The first bytes that take the byte before them, the point among
    // them: none without a point.
    int moved;
    int fractionDigits;
    // Whether there is a digit at all.
    bool digits;
};

inline unsigned Others(__m128i values)
{
    // A byte is a digit when its value, taken unsigned, is at most 9. The
    // bits from 16 on are set: bit 16 stands for the byte after the vector,
    // which ends the digits there or is read with them as too many.
    const __m128i isDigit = _mm_cmpeq_epi8(_mm_min_epu8(values, _mm_set1_epi8(9)), values);
    return ~static_cast<unsigned>(_mm_movemask_epi8(isDigit));
}

inline unsigned Points(__m128i raw)
{
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(raw, _mm_set1_epi8('.'))));
}

inline Shape ShapeOf(unsigned others, unsigned points)
{
    const int stop = __builtin_ctz(others);
    // The point, where the digits stop at one, is no end.
    const unsigned point = others & (0u - others) & points;
    const int end = __builtin_ctz(others ^ point);
    const int withPoint = -static_cast<int>(point != 0);
    return {end, (stop + 1) & withPoint, (end - stop - 1) & withPoint, end > (point != 0)};
}

// The token's digits as values 0 to 9 in place of its bytes, the point
// taken out and zeros after the last, so that they make its integer times
// 10^(16 - end). The bytes up to the point take the ones before them, the
// first a zero, which leaves the value as it is.
inline __m128i Places(__m128i values, __m128i moved, __m128i kept)
{
    const __m128i joined = _mm_or_si128(_mm_and_si128(moved, _mm_slli_si128(values, 1)),
                                        _mm_andnot_si128(moved, values));
    return _mm_and_si128(joined, kept);
}

// The sums of the token's eight pairs of places into its four sums of four.
inline __m128i Fours(__m128i places)
{
    // Neighbouring digits into pairs, pairs into fours, the first of each
    // the higher. A pair d + 256e times 1 + 2560 is d + 256(10d + e) modulo
    // 2^16, as 2560 * 256 e is a multiple of it.
    const __m128i pairs = _mm_srli_epi16(_mm_mullo_epi16(places, _mm_set1_epi16(2561)), 8);
    return _mm_madd_epi16(pairs, _mm_set_epi16(1, 100, 1, 100, 1, 100, 1, 100));
}

// The integer of a token's digits, from its 16 places.
inline std::uint64_t Integer(std::uint64_t places, const Shape& shape)
{
    const int zeros = 16 - shape.end;
    return (places >> zeros) * tables.inverses[zeros];
}

// The token's value from its integer and its sign byte.
inline double Value(std::uint64_t integer, unsigned char sign, const Shape& shape)
{
    static constexpr double powers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    // The sign by a product with 1 or -1, exact, and no branch on a sign
    // that changes from token to token.
    return static_cast<double>(static_cast<std::int64_t>(integer)) / powers[shape.fractionDigits] *
           tables.signFactor[sign];
}

inline const unsigned char* AfterSign(const unsigned char* bytes)
{
    return bytes + tables.signLength[*bytes];
}

inline __m128i Load(const unsigned char* bytes)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
}

// A plain decimal at `bytes`, of which `reach` must be readable, that ends
// in a blank: true with its value, and in `end` the blank; false for
// anything else.
inline bool One(const unsigned char* bytes, const unsigned char*& end, double& value)
{
    const unsigned char* digits = AfterSign(bytes);
    const __m128i raw = Load(digits);
    const __m128i values = _mm_sub_epi8(raw, _mm_set1_epi8('0'));
    const Shape shape = ShapeOf(Others(values), Points(raw));
    if (!(shape.digits & tables.blank[digits[shape.end]]))
        return false;
    const __m128i fours = Fours(Places(values, FirstBytes(shape.moved), FirstBytes(shape.end)));
    const __m128i eights = _mm_madd_epi16(_mm_packs_epi32(fours, fours),
                                          _mm_set_epi16(1, 10000, 1, 10000, 1, 10000, 1, 10000));
    const __m128i places = _mm_add_epi64(_mm_mul_epu32(eights, _mm_set1_epi64x(100000000)),
                                         _mm_srli_epi64(eights, 32));
    value =
        Value(Integer(static_cast<std::uint64_t>(_mm_cvtsi128_si64(places)), shape), *bytes, shape);
    end = digits + shape.end;
    return true;
}

}  // namespace quelvar::decimal_vectors

#endif
#endif
