// Letters a to z as capitals, in a string or in a block of a comment.
#include "channels/upper_ascii.h"

#include <quelvar/quelvar.h>

namespace quelvar {

void UpperAsciiBytes(char* bytes, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i) {
        unsigned char byte = static_cast<unsigned char>(bytes[i]);
        unsigned char lower = static_cast<unsigned char>(byte - 'a') < 26;
        bytes[i] = static_cast<char>(byte ^ (lower << 5));
    }
}

std::string UpperAscii(std::string text)
{
    UpperAsciiBytes(text.data(), text.size());
    return text;
}

}  // namespace quelvar
