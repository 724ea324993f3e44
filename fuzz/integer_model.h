// What the fuzz targets of the readers hold an integer to: the blanks, the
// syntax spelled out, and the bounds they read integers within.
#ifndef QUELVAR_FUZZ_INTEGER_MODEL_H
#define QUELVAR_FUZZ_INTEGER_MODEL_H

#include <cstdint>
#include <limits>
#include <string_view>

namespace fuzz {

struct IntegerBounds {
    std::int64_t min, max;
};
inline const IntegerBounds integerBounds[4] = {
    {std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()},
    {-1000, 1000},
    {0, 9},
    {1, 1},
};

inline bool IsBlankByte(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

inline bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// An optional minus, then 0 or a digit 1 to 9 and more digits; no minus
// before a lone 0.
inline bool IsIntegerSyntax(std::string_view token)
{
    std::string_view digits = token.substr(!token.empty() && token[0] == '-');
    for (char c : digits)
        if (!IsDigit(c))
            return false;
    if (digits.empty() || (digits[0] == '0' && digits.size() > 1))
        return false;
    return !(digits == "0" && digits.size() != token.size());
}

}  // namespace fuzz

#endif
