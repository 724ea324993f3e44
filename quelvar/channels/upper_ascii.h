// Letters a to z as capitals, the one change of case the library makes.
#ifndef QUELVAR_UPPER_ASCII_H
#define QUELVAR_UPPER_ASCII_H

#include <cstddef>

namespace quelvar {

// UpperAscii in place, with no branch on the bytes, so that it runs at the
// speed of memory.
void UpperAsciiBytes(char* bytes, std::size_t size);

}  // namespace quelvar

#endif
