// What the library's own files know of the verdicts beyond the public header.
#ifndef QUELVAR_VERDICT_H
#define QUELVAR_VERDICT_H

#include <string_view>

namespace quelvar {

// Our text for the verdict of `code`, from Accepted to ExtraOutput: "ok ",
// "wrong answer ", ...
std::string_view VerdictText(unsigned char code);

}  // namespace quelvar

#endif
