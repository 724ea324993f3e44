// Where a token that starts at the first byte ends: the one measure that
// the readers and compare take of a token in a buffer.
#ifndef QUELVAR_TOKEN_LENGTH_H
#define QUELVAR_TOKEN_LENGTH_H

#include "blank_bytes.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace quelvar {

// The length of the token at the start of `bytes`: up to the first blank,
// or all of them. Eight bytes at a time where a little-endian word can be
// loaded.
inline std::size_t TokenLength(std::string_view bytes)
{
    const char* p = bytes.data();
    std::size_t size = bytes.size(), length = 0;
#if (defined(__GNUC__) || defined(__clang__)) && defined(__BYTE_ORDER__) &&                        \
    __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    constexpr std::uint64_t ones = 0x0101010101010101u, highs = 0x8080808080808080u;
    for (; length + 8 <= size; length += 8) {
        std::uint64_t word;
        std::memcpy(&word, p + length, sizeof word);
        // The lowest byte flagged in each test is a byte equal to that blank.
        auto equal = [&](unsigned char blank) {
            std::uint64_t x = word ^ (ones * blank);
            return (x - ones) & ~x & highs;
        };
        std::uint64_t blanks = equal(' ') | equal('\n') | equal('\r') | equal('\t');
        if (blanks != 0)
            return length + static_cast<std::size_t>(__builtin_ctzll(blanks) >> 3);
    }
#endif
    while (length < size && !IsBlank(static_cast<unsigned char>(p[length])))
        ++length;
    return length;
}

}  // namespace quelvar

#endif
