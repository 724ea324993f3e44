// A double as the library and compare write it for people and for the
// testing systems: the shortest decimal that reads back as the same value.
#ifndef QUELVAR_SHORTEST_DECIMAL_H
#define QUELVAR_SHORTEST_DECIMAL_H

#include <charconv>
#include <string>
#include <system_error>

namespace quelvar {

// "0.1", "1e+300", "-inf", "nan": as std::to_chars writes it, in no locale.
inline std::string ShortestDecimal(double value)
{
    // The longest shortest form, "-2.2250738585072014e-308", has 24 bytes.
    char text[32];
    auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc() ? std::string(text, end) : std::string("?");
}

}  // namespace quelvar

#endif
