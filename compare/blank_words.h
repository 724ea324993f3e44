// The blanks as the word-at-a-time kernels test them: eight bytes at a time
// in one 64-bit word (SWAR, SIMD within a register), where a byte's top bit
// marks it blank, without carries between bytes, so that the marks of
// neighbours can be lined up by a shift.
#ifndef QUELVAR_COMPARE_BLANK_WORDS_H
#define QUELVAR_COMPARE_BLANK_WORDS_H

#include "byte_classes.h"

#include <cstdint>

// Eight bytes, little-endian whatever the machine, so that byte k is bits
// 8k to 8k+7; compilers make this one load where that is the native order.
inline std::uint64_t LittleEndianWord(const unsigned char* bytes)
{
    std::uint64_t word = 0;
    for (int k = 7; k >= 0; --k)
        word = (word << 8) | bytes[k];
    return word;
}

// The top bit of each byte of `word` that is a blank, and no other bit.
template <Separators separators> inline std::uint64_t BlankMarks(std::uint64_t word)
{
    constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7Full;
    constexpr std::uint64_t high = 0x8080808080808080ull;
    constexpr std::uint64_t everyByte = 0x0101010101010101ull;
    // The "has zero byte" test, in the exact form of H. S. Warren, Hacker's
    // Delight (2nd ed., section 6-1, "Find First 0-Byte"): the xor makes each
    // byte equal to the pattern's zero, and adding 0x7F to its low seven bits
    // carries into the top bit of every byte that is not zero, never into the
    // next byte. The shorter (x - 0x01..) & ~x form also marks some bytes
    // after a zero one, which would miscount here.
    auto marks = [](std::uint64_t bytes, std::uint64_t pattern) {
        std::uint64_t t = bytes ^ pattern;
        return ~(((t & low7) + low7) | t) & high;
    };
    std::uint64_t blanks = 0;
    for (unsigned char blank : blankBytes<separators>)
        blanks |= marks(word, everyByte * blank);
    return blanks;
}

#endif
