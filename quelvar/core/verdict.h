// What the library's own files know of the verdicts beyond the public header.
#ifndef QUELVAR_VERDICT_H
#define QUELVAR_VERDICT_H

#include "platform/console.h"

#include <cstdint>
#include <string_view>

namespace quelvar {

// How our own convention shows each verdict, from Accepted to ExtraOutput.
struct OutcomeLook {
    std::string_view text;  // "ok ", "wrong answer ", ...
    std::uint16_t color;    // of the text on the console
};

inline constexpr OutcomeLook outcomeLooks[] = {
    {"ok ", greenColor},                  // Accepted
    {"wrong answer ", redColor},          // WrongAnswer
    {"wrong output format ", redColor},   // PresentationError
    {"FAIL ", redColor},                  // Fail
    {"wrong output format ", cyanColor},  // ExtraOutput
};

// Our text for the verdict of `code`, from Accepted to ExtraOutput.
inline std::string_view VerdictText(unsigned char code)
{
    return outcomeLooks[code].text;
}

// The colour of the verdict text of `code`, from Accepted to ExtraOutput.
inline std::uint16_t VerdictColor(unsigned char code)
{
    return outcomeLooks[code].color;
}

}  // namespace quelvar

#endif
