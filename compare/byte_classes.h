// The two facts about a byte that all of the scanning code works from:
// whether it separates tokens, and its byte in the canonical form
// (normalize.h). Both come from the set of separators the kernels are built
// for: quelvar::Blanks, or the testing systems' whitespace.
#ifndef QUELVAR_COMPARE_BYTE_CLASSES_H
#define QUELVAR_COMPARE_BYTE_CLASSES_H

#include "blank_bytes.h"
#include "separators.h"
#include "system_whitespace.h"

#include <quelvar/quelvar.h>

#include <array>
#include <cstddef>

using quelvar::IsBlank;

constexpr const quelvar::CharSet& SeparatorSet(Separators separators)
{
    return separators == Separators::FourBlanks ? quelvar::Blanks : systemWhitespace;
}

// Whether `byte` separates tokens, by comparisons rather than by table, for
// the loops over a block's bytes, which the compiler can then run a vector
// of bytes at a time. The systems' whitespace beside the space is the run of
// bytes from the tab to the carriage return.
template <Separators separators> constexpr bool IsSeparator(unsigned char byte)
{
    if constexpr (separators == Separators::FourBlanks)
        return IsBlank(byte);
    else
        return byte == ' ' || static_cast<unsigned char>(byte - '\t') <= '\r' - '\t';
}

template <Separators separators> constexpr bool IsSeparatorTestsTheSet()
{
    for (int byte = 0; byte < 256; ++byte)
        if (IsSeparator<separators>(static_cast<unsigned char>(byte)) !=
            SeparatorSet(separators).Contains(static_cast<unsigned char>(byte)))
            return false;
    return true;
}

static_assert(IsSeparatorTestsTheSet<Separators::FourBlanks>() &&
                  IsSeparatorTestsTheSet<Separators::SystemWhitespace>(),
              "IsSeparator tests the bytes of each set");

constexpr std::size_t MemberCount(const quelvar::CharSet& set)
{
    std::size_t count = 0;
    for (int byte = 0; byte < 256; ++byte)
        count += set.Contains(static_cast<unsigned char>(byte));
    return count;
}

// A vector kernel may compare each byte with every blank in turn, so it is
// written for this many of them.
template <Separators separators>
inline constexpr std::size_t blankCount = MemberCount(SeparatorSet(separators));

static_assert(blankCount<Separators::FourBlanks> == 4 &&
                  blankCount<Separators::SystemWhitespace> == 6,
              "the scanning kernels test four blank bytes, or six");

template <Separators separators>
constexpr std::array<unsigned char, blankCount<separators>> MembersOf()
{
    std::array<unsigned char, blankCount<separators>> bytes{};
    std::size_t k = 0;
    for (int byte = 0; byte < 256; ++byte)
        if (IsSeparator<separators>(static_cast<unsigned char>(byte)) && k < bytes.size())
            bytes[k++] = static_cast<unsigned char>(byte);
    return bytes;
}

// The blank bytes in increasing order.
template <Separators separators> inline constexpr auto blankBytes = MembersOf<separators>();

// The byte of the canonical form for every byte: a capital for a letter a
// to z, a space for a blank, the byte itself otherwise.
template <Separators separators> struct CanonicalTable {
    unsigned char byte[256] = {};
    constexpr CanonicalTable()
    {
        for (int b = 0; b < 256; ++b)
            byte[b] = static_cast<unsigned char>(b >= 'a' && b <= 'z' ? b - ('a' - 'A') : b);
        for (unsigned char blank : blankBytes<separators>)
            byte[blank] = ' ';
    }
};

template <Separators separators> inline constexpr CanonicalTable<separators> canonicalTable{};

template <Separators separators> inline unsigned char CanonicalByte(unsigned char byte)
{
    return canonicalTable<separators>.byte[byte];
}

// The form's one separator must scan as a blank in CountTokenStarts and
// TrailingTokenLength, which run over forms as over plain bytes.
static_assert(IsSeparator<Separators::FourBlanks>(' ') &&
                  IsSeparator<Separators::SystemWhitespace>(' '),
              "the canonical separator is a blank");

#endif
