// The input validator of the ICPC problem package format: the test's input
// on standard input, the verdict in the exit code, and why on standard
// output, which the package tools show the setter.
#include "conventions/input_validator.h"

#include "platform/platform.h"
#include <quelvar/quelvar.h>

namespace quelvar {

namespace {

// Any code but 42 and 43 is a fault of the validator; 1 is what a crash
// would not give.
constexpr InputExitCodes icpcInputCodes{42, 43, 1};
constexpr VerdictChannel standardOutput{platform::WriteStandardOutput, "standard output"};

}  // namespace

extern const ConventionRules icpcInputConvention =
    InputValidatorRules<standardOutput, icpcInputCodes>(Convention::IcpcInput);

}  // namespace quelvar
