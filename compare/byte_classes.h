// The two facts about a byte that all of the scanning code works from:
// whether it is a blank, and its byte in the canonical form (normalize.h).
// Both come from quelvar::Blanks.
#ifndef QUELVAR_COMPARE_BYTE_CLASSES_H
#define QUELVAR_COMPARE_BYTE_CLASSES_H

#include "blank_bytes.h"

#include <quelvar/quelvar.h>

#include <array>
#include <cstddef>

using quelvar::IsBlank;

// A vector kernel compares each byte with every blank in turn, so it is
// written for this many of them.
constexpr std::size_t blankCount = 4;

constexpr std::size_t MemberCount(const quelvar::CharSet& set)
{
    std::size_t count = 0;
    for (int byte = 0; byte < 256; ++byte)
        count += set.Contains(static_cast<unsigned char>(byte));
    return count;
}

static_assert(MemberCount(quelvar::Blanks) == blankCount,
              "the scanning kernels test exactly four blank bytes");

constexpr std::array<unsigned char, blankCount> MembersOfBlanks()
{
    std::array<unsigned char, blankCount> bytes{};
    std::size_t k = 0;
    for (int byte = 0; byte < 256; ++byte)
        if (quelvar::Blanks.Contains(static_cast<unsigned char>(byte)) && k < blankCount)
            bytes[k++] = static_cast<unsigned char>(byte);
    return bytes;
}

// The blank bytes in increasing order.
inline constexpr std::array<unsigned char, blankCount> blankBytes = MembersOfBlanks();

// The byte of the canonical form for every byte: a capital for a letter a
// to z, a space for a blank, the byte itself otherwise.
struct CanonicalTable {
    unsigned char byte[256] = {};
    constexpr CanonicalTable()
    {
        for (int b = 0; b < 256; ++b)
            byte[b] = static_cast<unsigned char>(b >= 'a' && b <= 'z' ? b - ('a' - 'A') : b);
        for (unsigned char blank : blankBytes)
            byte[blank] = ' ';
    }
};

inline constexpr CanonicalTable canonicalTable;

inline unsigned char CanonicalByte(unsigned char byte)
{
    return canonicalTable.byte[byte];
}

// The form's one separator must scan as a blank in CountTokenStarts and
// TrailingTokenLength, which run over forms as over plain bytes.
static_assert(quelvar::Blanks.Contains(' '), "the canonical separator is a blank");

#endif
