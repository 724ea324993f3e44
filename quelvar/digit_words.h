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

// The value of the word's first `count` bytes, digits all, 1 to 8 of them.
inline std::uint64_t Value(std::uint64_t word, int count)
{
    std::uint64_t values = (word ^ Each('0')) << (8 * (8 - count));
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
        value = count == 0 ? 0 : Value(first, count);
        return count;
    }
    std::uint64_t second = Load(bytes + 8);
    int more = LeadingDigits(second);
    value = Value(first, 8) * powers[more] + (more == 0 ? 0 : Value(second, more));
    return 8 + more;
}

// The bytes 2 + 16 + 1 + 16 from `bytes` that PlainDecimal may read.
constexpr int plainDecimalReach = 35;

// A decimal of up to 15 digits from `bytes`: an optional sign, digits and
// an optional point with digits after it, one digit at least. True with its
// value, and in `end` the first byte after it, when there is one; false
// for anything else, to be read the long way. The digits and their power
// of ten are exact doubles and one division rounds their quotient
// correctly, where doubles are computed as doubles (FLT_EVAL_METHOD 0).
inline bool PlainDecimal(const unsigned char* bytes, const unsigned char*& end, double& value)
{
    static constexpr double powers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const unsigned char* digits = bytes + (*bytes == '-' || *bytes == '+');
    std::uint64_t whole = 0, fraction = 0;
    int wholeDigits = Digits(digits, whole);
    const unsigned char* at = digits + wholeDigits;
    int fractionDigits = 0;
    if (*at == '.') {
        fractionDigits = Digits(at + 1, fraction);
        at += 1 + fractionDigits;
    }
    int count = wholeDigits + fractionDigits;
    if (count == 0 || count > 15)
        return false;
    double scale = powers[fractionDigits];
    // The sign by a product with 1 or -1, exact, and no branch on a sign
    // that changes from token to token.
    static constexpr double signs[] = {1, -1};
    value = static_cast<double>(whole * static_cast<std::uint64_t>(scale) + fraction) / scale *
            signs[*bytes == '-'];
    end = at;
    return true;
}

}  // namespace quelvar::digit_words

#endif
#endif
