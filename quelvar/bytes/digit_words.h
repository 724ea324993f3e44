// Decimal digits eight at a time, in 64-bit words loaded from the bytes in
// memory order: the first byte is the word's lowest. Where a word cannot be
// taken so (no GCC or clang, or a big-endian processor), the readers go a
// byte at a time instead.
#ifndef QUELVAR_DIGIT_WORDS_H
#define QUELVAR_DIGIT_WORDS_H

#include <cstdint>
#include <cstring>

#if (defined(__GNUC__) || defined(__clang__)) && defined(__BYTE_ORDER__) &&                        \
    __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
#define QUELVAR_DIGIT_WORDS 1

namespace quelvar::digit_words {

inline std::uint64_t Load(const unsigned char* bytes)
{
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

constexpr std::uint64_t Each(unsigned char byte)
{
    return 0x0101010101010101u * byte;
}

// How many of the word's first bytes are digits, 0 to 8.
inline int LeadingDigits(std::uint64_t word)
{
    std::uint64_t values = word ^ Each('0');
    // A byte is no digit when its value, 0 to 9 for a digit, is 10 or more:
    // adding 118 sets its top bit then, and never carries into the next.
    std::uint64_t other = (((values & Each(0x7F)) + Each(118)) | values) & Each(0x80);
    return other == 0 ? 8 : __builtin_ctzll(other) >> 3;
}

// The value of the word's first `count` bytes, digits all, 0 to 8 of them.
inline std::uint64_t Value(std::uint64_t word, int count)
{
    // Two shifts, as one of 64 bits for no digits is undefined.
    std::uint64_t values = (word ^ Each('0')) << (4 * (8 - count)) << (4 * (8 - count));
    // Neighbouring digits into pairs, pairs into fours, fours into eight.
    values = (values * 10) + (values >> 8);
    values = (((values & 0x000000FF000000FFu) * (100 + (1000000ull << 32))) +
              (((values >> 16) & 0x000000FF000000FFu) * (1 + (10000ull << 32)))) >>
             32;
    return values & 0xFFFFFFFFu;
}

// Up to 16 digits from `bytes`, of which 16 must be readable: their count,
// and in `value` what they make. 16 means there may be more.
inline int Digits(const unsigned char* bytes, std::uint64_t& value)
{
    static constexpr std::uint64_t powers[] = {1,      10,      100,      1000,     10000,
                                               100000, 1000000, 10000000, 100000000};
    std::uint64_t first = Load(bytes);
    int count = LeadingDigits(first);
    if (count < 8) {
        value = Value(first, count);
        return count;
    }
    std::uint64_t second = Load(bytes + 8);
    int more = LeadingDigits(second);
    value = Value(first, 8) * powers[more] + Value(second, more);
    return 8 + more;
}

// The high bit of each byte of the word that is no digit.
inline std::uint64_t NonDigits(std::uint64_t word)
{
    std::uint64_t values = word ^ Each('0');
    return (((values & Each(0x7F)) + Each(118)) | values) & Each(0x80);
}

// The first `count` bytes of the word, 0 to 7, and the bytes after them
// each moved down one place: the byte at `count` is dropped, and the top
// byte is `above`.
inline std::uint64_t Drop(std::uint64_t word, int count, std::uint64_t above)
{
    std::uint64_t below = (std::uint64_t{1} << (8 * count)) - 1;
    return (word & below) | ((word >> 8) & ~below) | (above << 56);
}

// The bytes 1 + 17 from `bytes` that PlainDecimal may read.
constexpr int plainDecimalReach = 18;

// A decimal of up to 15 digits from `bytes`: an optional sign, digits and
// an optional point with digits after it, one digit at least. True with its
// value, and in `end` the first byte after it, when there is one; false
// for anything else, to be read the long way. The 16 bytes after the sign
// are taken as two words, the point dropped from them, and the digits left
// read as one integer. That integer and the power of ten are exact doubles
// and one division rounds their quotient correctly, where doubles are
// computed as doubles (FLT_EVAL_METHOD 0).
inline bool PlainDecimal(const unsigned char* bytes, const unsigned char*& end, double& value)
{
    static constexpr double powers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    static constexpr std::uint64_t wholePowers[] = {1,      10,      100,      1000,     10000,
                                                    100000, 1000000, 10000000, 100000000};
    const unsigned char* digits = bytes + ((*bytes == '-') | (*bytes == '+'));
    std::uint64_t low = Load(digits), high = Load(digits + 8);
    std::uint64_t lowOther = NonDigits(low), highOther = NonDigits(high);
    // Where the digits first stop, 0 to 16.
    int stop = lowOther != 0    ? __builtin_ctzll(lowOther) >> 3
               : highOther != 0 ? 8 + (__builtin_ctzll(highOther) >> 3)
                                : 16;
    int count = stop, fractionDigits = 0;
    if (stop < 16 && digits[stop] == '.') {
        // The digits after the point, up to the next byte that is none:
        // it is in the two words, or the byte after them.
        if (stop < 8)
            lowOther &= lowOther - 1;
        else
            highOther &= highOther - 1;
        int next = lowOther != 0    ? __builtin_ctzll(lowOther) >> 3
                   : highOther != 0 ? 8 + (__builtin_ctzll(highOther) >> 3)
                   : static_cast<unsigned>(digits[16] - '0') >= 10 ? 16
                                                                   : 17;
        if (next > 16)
            return false;
        fractionDigits = next - stop - 1;
        count = next - 1;
        // The point out of the words: the digits are their first `count`
        // bytes.
        if (stop < 8) {
            low = Drop(low, stop, high);
            high >>= 8;
        } else {
            high = Drop(high, stop - 8, 0);
        }
        stop = next;
    }
    if (count == 0 || count > 15)
        return false;
    std::uint64_t mantissa = count <= 8
                                 ? Value(low, count)
                                 : Value(low, 8) * wholePowers[count - 8] + Value(high, count - 8);
    // The sign by a product with 1 or -1, exact, and no branch on a sign
    // that changes from token to token.
    static constexpr double signs[] = {1, -1};
    value = static_cast<double>(static_cast<std::int64_t>(mantissa)) / powers[fractionDigits] *
            signs[*bytes == '-'];
    end = digits + stop;
    return true;
}

}  // namespace quelvar::digit_words

#endif
#endif
