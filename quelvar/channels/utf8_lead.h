// What UTF-8 asks of the bytes after a lead byte, for the channels that
// must tell a valid sequence from bytes that only look like one.
#ifndef QUELVAR_UTF8_LEAD_H
#define QUELVAR_UTF8_LEAD_H

#include <cstddef>

namespace quelvar {

struct Utf8Lead {
    // The bytes that must follow; 0 for a byte that leads no longer sequence.
    std::size_t following;
    // The range of the first of them; the others are 80 to BF.
    unsigned char low, high;
};

// The ranges of the second byte leave out overlong forms (E0, F0),
// surrogates (ED) and code points above U+10FFFF (F4); C0, C1 and F5 to FF
// lead none.
constexpr Utf8Lead Utf8LeadOf(unsigned char byte)
{
    if (byte < 0xC2 || byte > 0xF4)
        return {0, 0x80, 0xBF};
    std::size_t following = byte < 0xE0 ? 1 : byte < 0xF0 ? 2 : 3;
    unsigned char low = byte == 0xE0 ? 0xA0 : byte == 0xF0 ? 0x90 : 0x80;
    unsigned char high = byte == 0xED ? 0x9F : byte == 0xF4 ? 0x8F : 0xBF;
    return {following, low, high};
}

}  // namespace quelvar

#endif
