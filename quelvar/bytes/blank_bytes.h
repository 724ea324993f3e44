// The four bytes of Blanks by comparison rather than by table, for the loops
// over a block's bytes, which the compiler can then run a vector of bytes at
// a time.
#ifndef QUELVAR_BLANK_BYTES_H
#define QUELVAR_BLANK_BYTES_H

#include <quelvar/quelvar.h>

namespace quelvar {

constexpr bool IsBlank(unsigned char byte)
{
    return byte == ' ' || byte == '\n' || byte == '\r' || byte == '\t';
}

namespace blank_bytes {

constexpr bool AreBlanks()
{
    for (int byte = 0; byte < 256; ++byte)
        if (IsBlank(static_cast<unsigned char>(byte)) !=
            Blanks.Contains(static_cast<unsigned char>(byte)))
            return false;
    return true;
}

}  // namespace blank_bytes

static_assert(blank_bytes::AreBlanks(), "IsBlank tests the bytes of Blanks");

}  // namespace quelvar

#endif
