// Pairs of plain decimals, one token of each file that compare-icpc
// compares, read sixteen bytes at a time with the SSE2 instructions that
// every x86-64 processor has: an optional sign, then digits with an
// optional point among them, one digit at least, up to a blank. Anything
// else is left to be read the long way.
//
// Both tokens are read in one pass: the last steps of summing the digits
// take both at once. A token's shape, where its point and its last digit
// are, comes of two bit scans of its masks, and all that follows from it
// (what to move, what to keep, the power of ten and the zeros to divide
// out) is one entry of a table, shared by the two tokens when they are
// written alike, as two numbers of a pair mostly are.
#ifndef QUELVAR_COMPARE_DECIMAL_PAIRS_H
#define QUELVAR_COMPARE_DECIMAL_PAIRS_H

#include "scan_features.h"

#include <cfloat>

#if defined(QUELVAR_HAVE_SSE2) && defined(__x86_64__) &&                                           \
    (defined(__GNUC__) || defined(__clang__)) && FLT_EVAL_METHOD == 0
#define QUELVAR_DECIMAL_PAIRS 1

#include <emmintrin.h>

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
struct Shape {
    // The inverse of 5^zeros modulo 2^64, which divides the integer of the
    // 16 places, a multiple of 10^zeros, exactly by 5^zeros.
    std::uint64_t inverse;
    double power;
    // The bytes from which firstBytes keeps the bytes moved and the
    // places kept.
    unsigned char moved;
    unsigned char kept;
    unsigned char zeros;
    // Whether there is a digit at all.
    unsigned char digits;
};

struct Tables {
    // 16 bytes 0xFF, then 16 zeros: the 16 from 16 - n keep the first n.
    unsigned char firstBytes[32];
    // By stop and end.
    Shape shapes[17][17];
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
    for (int stop = 0; stop <= 16; ++stop) {
        for (int end = stop; end <= 16; ++end) {
            const bool point = end > stop;
            const int zeros = 16 - end, fraction = point ? end - stop - 1 : 0;
            Shape& shape = tables.shapes[stop][end];
            std::uint64_t power = 1;
            for (int i = 0; i < zeros; ++i)
                power *= 5;
            // Newton's step doubles the bits that are right, from the three
            // that any odd number is right in as its own inverse.
            shape.inverse = power;
            for (int step = 0; step < 5; ++step)
                shape.inverse *= 2 - power * shape.inverse;
            shape.power = 1;
            for (int i = 0; i < fraction; ++i)
                shape.power *= 10;
            shape.moved = static_cast<unsigned char>(16 - (point ? stop + 1 : 0));
            shape.kept = static_cast<unsigned char>(16 - end);
            shape.zeros = static_cast<unsigned char>(zeros);
            shape.digits = end > static_cast<int>(point);
        }
    }
    for (int byte = 0; byte < 256; ++byte) {
        tables.signLength[byte] = byte == '-' || byte == '+';
        tables.signFactor[byte] = byte == '-' ? -1 : 1;
        tables.blank[byte] = byte == ' ' || byte == '\n' || byte == '\r' || byte == '\t';
    }
    return tables;
}

inline constexpr Tables tables = MakeTables();

inline __m128i Load(const unsigned char* bytes)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
}

inline __m128i FirstBytes(unsigned char from)
{
    return Load(tables.firstBytes + from);
}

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

// The first byte after the digits, and the token's shape.
struct Found {
    unsigned end;
    const Shape* shape;
};

inline Found ShapeOf(unsigned others, unsigned points)
{
    const unsigned stop = static_cast<unsigned>(__builtin_ctz(others));
    // The point, where the digits stop at one, is no end.
    const unsigned end =
        static_cast<unsigned>(__builtin_ctz(others ^ (others & (0u - others) & points)));
    return {end, &tables.shapes[stop][end]};
}

// The token's digits as values 0 to 9 in place of its bytes, the point
// taken out and zeros after the last.
inline __m128i Places(__m128i values, const Shape& shape)
{
    const __m128i moved = FirstBytes(shape.moved);
    const __m128i joined = _mm_or_si128(_mm_and_si128(moved, _mm_slli_si128(values, 1)),
                                        _mm_andnot_si128(moved, values));
    return _mm_and_si128(joined, FirstBytes(shape.kept));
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

// The token's value from the integer of its 16 places and its sign byte. A
// token with a point has at most 15 digits, so that the integer and the
// power of ten are exact doubles and one division rounds their quotient
// correctly (FLT_EVAL_METHOD 0); one without has up to 16, and its value is
// the integer rounded once. The sign is a product with 1 or -1, exact, and
// no branch on a sign that changes from token to token.
inline double Value(std::uint64_t places, const Shape& shape, unsigned char sign)
{
    const std::uint64_t integer = (places >> shape.zeros) * shape.inverse;
    return static_cast<double>(static_cast<std::int64_t>(integer)) / shape.power *
           tables.signFactor[sign];
}

// Plain decimals at `answer` and `output`, of which `reach` bytes each must
// be readable, each ending in a blank: true with both values, and in the
// ends the first byte after each, when both are such; false for anything
// else. The tests are joined into one, as a pair that fails them is rare.
inline bool Pair(const unsigned char* answer, const unsigned char* output,
                 const unsigned char*& answerEnd, const unsigned char*& outputEnd, double& expected,
                 double& found)
{
    const unsigned char* answerDigits = answer + tables.signLength[*answer];
    const unsigned char* outputDigits = output + tables.signLength[*output];
    const __m128i answerRaw = Load(answerDigits), outputRaw = Load(outputDigits);
    const __m128i answerValues = _mm_sub_epi8(answerRaw, _mm_set1_epi8('0'));
    const __m128i outputValues = _mm_sub_epi8(outputRaw, _mm_set1_epi8('0'));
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
    const __m128i eights = _mm_madd_epi16(_mm_packs_epi32(Fours(Places(answerValues, *a.shape)),
                                                          Fours(Places(outputValues, *o.shape))),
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
