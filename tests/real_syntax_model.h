// What a real number is, said as plainly as it can be, for tests and fuzz
// targets to hold the library's scanner to.
#ifndef QUELVAR_TESTS_REAL_SYNTAX_MODEL_H
#define QUELVAR_TESTS_REAL_SYNTAX_MODEL_H

#include <cstddef>
#include <string_view>

// Sign, digits, point, digits (one digit at least), then e, sign, digits
// (one at least), and nothing after.
inline bool IsRealSyntax(std::string_view token)
{
    std::size_t i = 0, n = token.size();
    auto digits = [&] {
        std::size_t start = i;
        while (i < n && token[i] >= '0' && token[i] <= '9')
            ++i;
        return i - start;
    };
    if (i < n && (token[i] == '+' || token[i] == '-'))
        ++i;
    std::size_t count = digits();
    if (i < n && token[i] == '.') {
        ++i;
        count += digits();
    }
    if (count == 0)
        return false;
    if (i < n && (token[i] == 'e' || token[i] == 'E')) {
        ++i;
        if (i < n && (token[i] == '+' || token[i] == '-'))
            ++i;
        if (digits() == 0)
            return false;
    }
    return i == n;
}

#endif
