// What an integer token is, stated once for every way the readers take
// through one: each way only gathers the token's sign, its digits' count,
// its first digit and the value they make, and asks these.
#ifndef QUELVAR_STREAMS_INTEGER_SYNTAX_H
#define QUELVAR_STREAMS_INTEGER_SYNTAX_H

#include "blank_bytes.h"

#include <cstdint>

namespace quelvar::integer_syntax {

// An optional minus, then digits, at least one, the first of which is a 0
// only when it stands alone and unsigned: no "+", no leading zeros, no
// "-0". Computed without a branch, for the ways that take the usual tokens
// with none.
constexpr bool IsInteger(bool negative, std::uint64_t digitCount, unsigned char firstDigit)
{
    return (digitCount != 0) & ((firstDigit != '0') | ((digitCount == 1) & !negative));
}

// The most digits whose value is exact in `magnitude`: 19 always fit in 64
// bits, 20 never do.
constexpr std::uint64_t exactDigits = 19;

// The token's value, when it is one of 64 bits within [min, max]; its digits
// make `magnitude`, which is exact for up to exactDigits of them.
constexpr bool InRange(bool negative, std::uint64_t magnitude, std::uint64_t digitCount,
                       std::int64_t min, std::int64_t max, std::int64_t& value)
{
    constexpr std::uint64_t limit = std::uint64_t{1} << 63;
    if ((digitCount > exactDigits) | (magnitude > (negative ? limit : limit - 1)))
        return false;
    value =
        negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
    return (value >= min) & (value <= max);
}

// Whether `value` is in [min, min + span], by one comparison: below min,
// value - min wraps past any span.
constexpr bool WithinSpan(std::int64_t value, std::int64_t min, std::uint64_t span)
{
    return static_cast<std::uint64_t>(value) - static_cast<std::uint64_t>(min) <= span;
}

// InRange where min <= max, given as min and the span max - min, and for a
// token that IsInteger takes (no "-0"), with no branch on the sign, which a
// run of tokens of random signs would mispredict: the value is the
// magnitude's two's complement when negative, and fits when the magnitude,
// less 1 when negative, is below 2^63.
constexpr bool InSpan(bool negative, std::uint64_t magnitude, std::uint64_t digitCount,
                      std::int64_t min, std::uint64_t span, std::int64_t& value)
{
    value = static_cast<std::int64_t>((magnitude ^ (0 - std::uint64_t{negative})) + negative);
    return (digitCount <= exactDigits) & ((magnitude - negative) >> 63 == 0) &
           WithinSpan(value, min, span);
}

// True for the usual token, which a way through the buffer takes: `count`
// digits from `digits`, making `magnitude`, that a blank ends before `end`,
// and an integer in [min, max], with its value.
inline bool IsUsual(const unsigned char* digits, std::uint64_t count, const unsigned char* end,
                    bool negative, std::uint64_t magnitude, std::int64_t min, std::int64_t max,
                    std::int64_t& value)
{
    const unsigned char* stop = digits + count;
    // A first digit other than 0 needs no more of IsInteger than the count,
    // and is most tokens' first: tested alone, it costs a comparison.
    return stop < end && IsBlank(*stop) &&
           (*digits != '0' ? count != 0 : IsInteger(negative, count, *digits)) &&
           InRange(negative, magnitude, count, min, max, value);
}

// IsBlank as a table, where one byte is tested alone and a table costs no
// branch: 1 for a blank, 0 for any other byte.
struct BlankBytes {
    unsigned char of[256];
};

constexpr BlankBytes MakeBlankBytes()
{
    BlankBytes blanks{};
    for (int byte = 0; byte < 256; ++byte)
        blanks.of[byte] = IsBlank(static_cast<unsigned char>(byte));
    return blanks;
}

inline constexpr BlankBytes blankBytes = MakeBlankBytes();

// IsUsual where the byte after the digits is known to be readable, as it is
// wherever a way has read past them, by fewer tests: 1 to 19 digits in one
// comparison, and the magnitude's fit in 64 bits only as the sign needs.
inline bool IsUsualWithin(const unsigned char* digits, std::uint64_t count, bool negative,
                          std::uint64_t magnitude, std::int64_t min, std::int64_t max,
                          std::int64_t& value)
{
    if (!blankBytes.of[digits[count]] || count - 1 >= exactDigits ||
        (*digits == '0' && (count != 1 || negative)))
        return false;
    // Up to 18 digits always fit; 19 fit below 2^63, or at it when negative.
    value = static_cast<std::int64_t>((magnitude ^ (0 - std::uint64_t{negative})) + negative);
    return (magnitude - negative) >> 63 == 0 && value >= min && value <= max;
}

}  // namespace quelvar::integer_syntax

#endif
