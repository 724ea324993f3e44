// The whitespace of the testing systems' own comparators, which compare-icpc
// and compare-cms follow: the four blanks, the vertical tab and the form
// feed, as the C library's isspace has them in the "C" locale.
#ifndef QUELVAR_COMPARE_SYSTEM_WHITESPACE_H
#define QUELVAR_COMPARE_SYSTEM_WHITESPACE_H

#include <quelvar/quelvar.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

inline constexpr quelvar::CharSet systemWhitespace{std::string_view(" \t\n\v\f\r")};

inline bool IsSystemWhitespace(unsigned char byte)
{
    return systemWhitespace.Contains(byte);
}

// The length of the token at the start of `bytes`: up to the first byte of
// that whitespace, or all of them. Eight bytes at a time where a
// little-endian word can be loaded, as quelvar::TokenLength goes.
inline std::size_t SystemTokenLength(std::string_view bytes)
{
    const char* p = bytes.data();
    std::size_t size = bytes.size(), length = 0;
#if (defined(__GNUC__) || defined(__clang__)) && defined(__BYTE_ORDER__) &&                        \
    __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    constexpr std::uint64_t ones = 0x0101010101010101u, highs = 0x8080808080808080u;
    for (; length + 8 <= size; length += 8) {
        std::uint64_t word;
        std::memcpy(&word, p + length, sizeof word);
        // The lowest byte flagged in each test is a byte equal to that one.
        auto equal = [&](unsigned char blank) {
            std::uint64_t x = word ^ (ones * blank);
            return (x - ones) & ~x & highs;
        };
        std::uint64_t blanks =
            equal(' ') | equal('\t') | equal('\n') | equal('\v') | equal('\f') | equal('\r');
        if (blanks != 0)
            return length + static_cast<std::size_t>(__builtin_ctzll(blanks) >> 3);
    }
#endif
    while (length < size && !IsSystemWhitespace(static_cast<unsigned char>(p[length])))
        ++length;
    return length;
}

#endif
