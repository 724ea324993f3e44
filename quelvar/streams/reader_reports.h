// What the readers say of a token they refuse, or of a byte where another
// was due: what was expected, what was found and where.
#ifndef QUELVAR_READER_REPORTS_H
#define QUELVAR_READER_REPORTS_H

#include "token_head.h"

#include <quelvar/quelvar.h>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace quelvar {

// " (line 3, token 7)" for what starts at `offset`; on a strict stream
// " (line 3, column 12)".
std::string PlaceText(const InStream& stream, const Place& place);

// "n: expected an integer, found "12a" (line 3, token 7)", for the token
// whose head is `head` and which starts at `start`.
[[noreturn]] void ReportMalformed(const InStream& stream, std::uint64_t start,
                                  std::string_view what, std::string_view kind,
                                  const TokenHead& head);

// Whether a real that a reader has read lies within [min, max]: a number
// beyond the largest double is out of range whatever the bounds.
inline bool WithinBounds(double value, double min, double max)
{
    constexpr double largest = std::numeric_limits<double>::max();
    return value >= -largest && value <= largest && value >= min && value <= max;
}

// "x[4] = 1.5 is outside [0, 1] (line 2, token 5)"
[[noreturn]] void ReportOutside(const InStream& stream, std::uint64_t start, std::string_view what,
                                const TokenHead& head, const std::string& min,
                                const std::string& max);

// "n: expected an integer, found a space (line 1, column 3)", for the
// current byte, or the token that starts there; at the end, "found the end
// of the file".
[[noreturn]] void ReportFound(InStream& stream, std::string_view what, std::string_view kind);

// Where a token of `kind` was due, the end of the content, or on a strict
// stream a blank: at the end of a stream that is not strict, "Unexpected
// end-of-file: expected an integer for n (line 4, token 8)".
[[noreturn]] void ReportNoToken(InStream& stream, std::string_view kind, std::string_view what);

}  // namespace quelvar

#endif
