// WriteXmlEscaped for a verifier's own C library streams.
#include "channels/xml_escape.h"

#include <quelvar/quelvar.h>

namespace quelvar {

void WriteXmlEscaped(std::FILE* file, std::string_view text)
{
    EscapeXml(text,
              [file](std::string_view piece) { std::fwrite(piece.data(), 1, piece.size(), file); });
}

}  // namespace quelvar
