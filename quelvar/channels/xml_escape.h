// The escaping of a text for an XML element's content, for any writer.
#ifndef QUELVAR_XML_ESCAPE_H
#define QUELVAR_XML_ESCAPE_H

#include <string_view>

namespace quelvar {

// Passes `text` to `write` in pieces: bytes below 32 become ".", "&"
// becomes "&amp;", "<" becomes "&lt;", bytes of 128 or more become "?".
// A run of bytes that stay as they are goes out as one piece.
template <typename Write> void EscapeXml(std::string_view text, Write&& write)
{
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned char byte = static_cast<unsigned char>(text[i]);
        std::string_view replacement;
        if (byte < 32)
            replacement = ".";
        else if (byte == '&')
            replacement = "&amp;";
        else if (byte == '<')
            replacement = "&lt;";
        else if (byte >= 128)
            replacement = "?";
        else
            continue;
        if (i > start)
            write(text.substr(start, i - start));
        write(replacement);
        start = i + 1;
    }
    if (start < text.size())
        write(text.substr(start));
}

}  // namespace quelvar

#endif
