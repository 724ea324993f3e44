// An input validator for any other system and for scripts: the test's input
// on standard input, the verdict in the exit code as ours gives it, and why
// on standard error, apart from anything the validator prints.
#include "conventions/input_validator.h"

#include "platform/platform.h"
#include <quelvar/quelvar.h>

namespace quelvar {

namespace {

constexpr InputExitCodes plainInputCodes{0, 1, 3};
constexpr VerdictChannel standardError{platform::WriteStandardError, "standard error"};

}  // namespace

extern const ConventionRules plainInputConvention =
    InputValidatorRules<standardError, plainInputCodes>(Convention::PlainInput);

}  // namespace quelvar
