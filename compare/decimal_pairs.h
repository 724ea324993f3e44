// Pairs of plain decimals, one token of each file that compare-icpc
// compares, read sixteen bytes at a time: an optional sign, then digits
// with an optional point among them, one digit at least, up to a blank.
// Anything else is left to be read the long way.
//
// Both tokens are read in one pass: the last steps of summing the digits
// take both at once. A token's shape, where its point and its last digit
// are, comes of two bit scans of its masks, and all that follows from it
// (the bytes to move over the point and to keep, the zeros after the last
// digit, the divisor) is one entry of a table, shared by the two tokens
// when they are written alike, as two numbers of a pair mostly are.
//
// The SSE2 instructions that every x86-64 processor has do it all
// (Sse2Digits); where AVX2 runs, a shuffle of bytes takes the point out
// and pairs of digits are summed in one instruction (Avx2Digits).
#ifndef QUELVAR_COMPARE_DECIMAL_PAIRS_H
#define QUELVAR_COMPARE_DECIMAL_PAIRS_H

#include "scan_features.h"

#include <cfloat>

#if defined(QUELVAR_HAVE_SSE2) && defined(__x86_64__) &&                                           \
    (defined(__GNUC__) || defined(__clang__)) && FLT_EVAL_METHOD == 0
#define QUELVAR_DECIMAL_PAIRS 1

#include <emmintrin.h>
#if defined(QUELVAR_HAVE_AVX2)
#include <immintrin.h>
#endif

#include <cstddef>
#include <cstdint>

namespace decimal_pairs {

// The bytes from a token's first that may be read: a sign, 16 bytes, and
// the byte after them.
constexpr std::ptrdiff_t reach = 18;

// Where a token's digits are, from its first byte that is not a digit
// (`stop`) and the first byte after its digits (`end`): a point at the
// stop when the digits go on after it. The point is taken out by moving
// the bytes up to it one place on, the first a zero, which leaves the
// places of the digits the first `end`, and the value their integer times
// 10^-fraction.
struct alignas(64) Shape {
    // The bytes moved, and the places kept, as masks of bytes; and both as
    // one shuffle of bytes, which leaves a zero where its byte has the high
    // bit set.
    unsigned char moved[16];
    unsigned char kept[16];
    unsigned char shuffle[16];
    // The integer of the 16 places is the digits' times 10^zeros; shifted
    // by the zeros, times 5^zeros. These divide it by 10^fraction 5^zeros,
    // for a plus and for a minus: the fraction and the zeros are at most
    // 15 together, so each is an exact double.
    double divisors[2];
    unsigned char zeros;
    // Whether there is a digit at all.
    unsigned char digits;
};

struct Tables {
    // Vectors of one byte, loaded rather than made in the loop.
    unsigned char zeros[16], nines[16], points[16];
    // By stop and end.
    Shape shapes[17 * 17];
    // For each byte: 1 for a minus; 1 for each of the four blanks.
    unsigned char minus[256];
    unsigned char blank[256];
};

constexpr Tables MakeTables()
{
    Tables tables{};
    for (int i = 0; i < 16; ++i) {
        tables.zeros[i] = '0';
        tables.nines[i] = 9;
        tables.points[i] = '.';
    }
    for (int stop = 0; stop <= 16; ++stop) {
        for (int end = stop; end <= 16; ++end) {
            const bool point = end > stop;
            const int zeros = 16 - end, fraction = point ? end - stop - 1 : 0;
            Shape& shape = tables.shapes[stop * 17 + end];
            double divisor = 1;
            for (int i = 0; i < zeros; ++i)
                divisor *= 5;
            for (int i = 0; i < fraction; ++i)
                divisor *= 10;
            shape.divisors[0] = divisor;
            shape.divisors[1] = -divisor;
            for (int place = 0; place < 16; ++place) {
                const bool moved = point && place <= stop;
                shape.moved[place] = moved ? 0xFF : 0;
                shape.kept[place] = place < end ? 0xFF : 0;
                shape.shuffle[place] = static_cast<unsigned char>(
                    place >= end || (moved && place == 0) ? 0x80 : place - moved);
            }
            shape.zeros = static_cast<unsigned char>(zeros);
            shape.digits = end > static_cast<int>(point);
        }
    }
    for (int byte = 0; byte < 256; ++byte) {
        tables.minus[byte] = byte == '-';
        tables.blank[byte] = byte == ' ' || byte == '\n' || byte == '\r' || byte == '\t';
    }
    return tables;
}

inline constexpr Tables tables = MakeTables();

inline __m128i Load(const unsigned char* bytes)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
}

inline unsigned Others(__m128i values)
{
    // A byte is a digit when its value, taken unsigned, is at most 9. The
    // bits from 16 on are set: bit 16 stands for the byte after the vector,
    // which ends the digits there or is read with them as too many.
    const __m128i isDigit = _mm_cmpeq_epi8(_mm_min_epu8(values, Load(tables.nines)), values);
    return ~static_cast<unsigned>(_mm_movemask_epi8(isDigit));
}

inline unsigned Points(__m128i raw)
{
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(raw, Load(tables.points))));
}

// The first byte after the digits, and the token's shape.
struct Found {
    std::size_t end;
    const Shape* shape;
};

inline Found ShapeOf(unsigned others, unsigned points)
{
    const auto stop = static_cast<std::size_t>(__builtin_ctz(others));
    // The point, where the digits stop at one, is no end.
    const auto end =
        static_cast<std::size_t>(__builtin_ctz(others ^ (others & (0u - others) & points)));
    return {end, &tables.shapes[stop * 17 + end]};
}

// The token's digits as values 0 to 9 in place of its bytes, the point
// taken out and zeros after the last.
inline __m128i Places(__m128i values, const Shape& shape)
{
    const __m128i moved = _mm_load_si128(reinterpret_cast<const __m128i*>(shape.moved));
    const __m128i joined = _mm_or_si128(_mm_and_si128(moved, _mm_slli_si128(values, 1)),
                                        _mm_andnot_si128(moved, values));
    return _mm_and_si128(joined, _mm_load_si128(reinterpret_cast<const __m128i*>(shape.kept)));
}

// The sums of a token's eight pairs of places into its four sums of four,
// from its digits as values 0 to 9 in place of its bytes, with SSE2 alone.
struct Sse2Digits {
    static __m128i Fours(__m128i values, const Shape& shape)
    {
        // Neighbouring digits into pairs, pairs into fours, the first of
        // each the higher. A pair d + 256e times 1 + 2560 is d + 256(10d +
        // e) modulo 2^16, as 2560 * 256 e is a multiple of it.
        const __m128i pairs =
            _mm_srli_epi16(_mm_mullo_epi16(Places(values, shape), _mm_set1_epi16(2561)), 8);
        return _mm_madd_epi16(pairs, _mm_set_epi16(1, 100, 1, 100, 1, 100, 1, 100));
    }
};

#if defined(QUELVAR_HAVE_AVX2)
// The places of a token in one shuffle of bytes, and pairs of them summed
// in one instruction, both of SSSE3, which every AVX2 processor has: the
// bytes times 10 and 1, pairs added.
struct Avx2Digits {
    __attribute__((target("avx2"))) static __m128i Fours(__m128i values, const Shape& shape)
    {
        const __m128i places = _mm_shuffle_epi8(
            values, _mm_load_si128(reinterpret_cast<const __m128i*>(shape.shuffle)));
        return _mm_madd_epi16(_mm_maddubs_epi16(places, _mm_set1_epi16(0x010A)),
                              _mm_set_epi16(1, 100, 1, 100, 1, 100, 1, 100));
    }
};
#endif

// The token's value from the integer of its 16 places and its sign byte.
// Shifted by the zeros, the integer is below 2^53, an exact double: a token
// with a point has at most 15 digits, and one without as many as fill the
// 16 places has no zeros after them, times 5^zeros, or up to 16 digits and
// no zeros. One division by an exact divisor then rounds the quotient
// correctly (FLT_EVAL_METHOD 0), or the integer alone is rounded once. The
// sign is the divisor's, exact, and no branch on a sign that changes from
// token to token.
inline double Value(std::uint64_t places, const Shape& shape, unsigned char sign)
{
    const std::uint64_t integer = places >> shape.zeros;
    return static_cast<double>(static_cast<std::int64_t>(integer)) /
           shape.divisors[tables.minus[sign]];
}

// The digits of a token after its sign, if any: a plus and a minus are the
// two bytes 2 apart from '+'. Compared rather than looked up, as the next
// token waits for it.
inline const unsigned char* AfterSign(const unsigned char* token)
{
    return token + ((static_cast<unsigned>(*token - '+') & ~2u) == 0);
}

// Plain decimals at `answer` and `output`, of which `reach` bytes each must
// be readable, each ending in a blank: true with both values, and in the
// ends the first byte after each, when both are such; false for anything
// else. The tests are joined into one, as a pair that fails them is rare.
// Digits::Fours sums the places, with the instructions that the caller
// runs.
template <class Digits>
inline bool Pair(const unsigned char* answer, const unsigned char* output,
                 const unsigned char*& answerEnd, const unsigned char*& outputEnd, double& expected,
                 double& found)
{
    const unsigned char* answerDigits = AfterSign(answer);
    const unsigned char* outputDigits = AfterSign(output);
    const __m128i answerRaw = Load(answerDigits), outputRaw = Load(outputDigits);
    const __m128i answerValues = _mm_sub_epi8(answerRaw, Load(tables.zeros));
    const __m128i outputValues = _mm_sub_epi8(outputRaw, Load(tables.zeros));
    const unsigned answerOthers = Others(answerValues), outputOthers = Others(outputValues);
    const unsigned answerPoints = Points(answerRaw), outputPoints = Points(outputRaw);
    const Found a = ShapeOf(answerOthers, answerPoints);
    // Two numbers of a pair are mostly written alike, and then the shape of
    // one is the other's.
    Found o = a;
    if (outputOthers != answerOthers || outputPoints != answerPoints)
        o = ShapeOf(outputOthers, outputPoints);
    // The fours of both tokens side by side, into eights, and into the 16
    // places of each, all at once.
    const __m128i eights = _mm_madd_epi16(_mm_packs_epi32(Digits::Fours(answerValues, *a.shape),
                                                          Digits::Fours(outputValues, *o.shape)),
                                          _mm_set_epi16(1, 10000, 1, 10000, 1, 10000, 1, 10000));
    const __m128i places = _mm_add_epi64(_mm_mul_epu32(eights, _mm_set1_epi64x(100000000)),
                                         _mm_srli_epi64(eights, 32));
    answerEnd = answerDigits + a.end;
    outputEnd = outputDigits + o.end;
    if (!(a.shape->digits & o.shape->digits & tables.blank[*answerEnd] & tables.blank[*outputEnd]))
        return false;
    expected = Value(static_cast<std::uint64_t>(_mm_cvtsi128_si64(places)), *a.shape, *answer);
    found = Value(static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(places, places))),
                  *o.shape, *output);
    return true;
}

}  // namespace decimal_pairs

#endif
#endif
