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
// little-endian word can be loaded.
inline std::size_t SystemTokenLength(std::string_view bytes)
{
    const char* p = bytes.data();
    std::size_t size = bytes.size(), length = 0;
#if (defined(__GNUC__) || defined(__clang__)) && defined(__BYTE_ORDER__) &&                        \
    __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    constexpr std::uint64_t ones = 0x0101010101010101u, highs = 0x8080808080808080u;
    constexpr std::uint64_t low7 = ones * 0x7F;
    for (; length + 8 <= size; length += 8) {
        std::uint64_t word;
        std::memcpy(&word, p + length, sizeof word);
        // Each byte's low seven bits plus a constant below 0x80 set the top
        // bit of the byte exactly when they exceed 0x7F minus the constant,
        // and never carry into the next byte: so are the tab to the
        // carriage return (9 to 13) and the space told in every byte at
        // once. Bytes of 128 and above are none.
        std::uint64_t low = word & low7;
        std::uint64_t aboveBackspace = low + ones * (0x7F - '\b');
        std::uint64_t aboveReturn = low + ones * (0x7F - '\r');
        std::uint64_t otherThanSpace = (low ^ (ones * ' ')) + low7;
        std::uint64_t blanks = ((aboveBackspace & ~aboveReturn) | ~otherThanSpace) & ~word & highs;
        if (blanks != 0)
            return length + static_cast<std::size_t>(__builtin_ctzll(blanks) >> 3);
    }
#endif
    while (length < size && !IsSystemWhitespace(static_cast<unsigned char>(p[length])))
        ++length;
    return length;
}

#endif
