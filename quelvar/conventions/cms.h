// What the CMS conventions share: the verdict told as a CMS checker tells
// it, whether the checker compares files or manages a communication.
#ifndef QUELVAR_CONVENTION_CMS_H
#define QUELVAR_CONVENTION_CMS_H

#include "conventions/convention.h"

#include <string_view>
#include <vector>

namespace quelvar {

// The score on standard output, the contestant's line and the
// administrators' line on standard error; a Fail on standard error alone.
// The entries tell and tellOutOfMemory of a CMS table.
TellStatus TellCms(const VerdictRecord& verdict);
int TellCmsOutOfMemory(std::string_view verdictText, std::string_view message);

}  // namespace quelvar

#endif
