// The whitespace of the testing systems' own comparators, which compare-icpc
// and compare-cms follow: the four blanks, the vertical tab and the form
// feed, as the C library's isspace has them in the "C" locale.
#ifndef QUELVAR_COMPARE_SYSTEM_WHITESPACE_H
#define QUELVAR_COMPARE_SYSTEM_WHITESPACE_H

#include <quelvar/quelvar.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

inline constexpr quelvar::CharSet systemWhitespace{std::string_view(" \t\n\v\f\r")};

inline bool IsSystemWhitespace(unsigned char byte)
{
    return systemWhitespace.Contains(byte);
}

// The scanning kernels know the four blanks alone. Within the stretch of a
// block that holds no vertical tab and no form feed the four are all the
// whitespace there is, so the kernels serve the systems' rules there; the
// two others are met one at a time at the head of a stream.
class FourBlankWindow {
public:
    // The head of the stream's Peek before its first vertical tab or form
    // feed; empty when it starts with one, or at the end. Each byte of a
    // block is searched once however often this is asked.
    std::string_view Of(const quelvar::InStream& stream);

private:
    // The block searched, by the offset of its end in the file: a block
    // read into the same buffer may end at the same address.
    std::uint64_t blockEnd_ = 0;
    const char* nextTab_ = nullptr;
    const char* nextFeed_ = nullptr;
};

#endif
