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

TellStatus Tell(const VerdictRecord& verdict)
{
    return TellInputVerdict(verdict, standardError, plainInputCodes);
}

int TellOutOfMemory(std::string_view, std::string_view message)
{
    return TellInputOutOfMemory(message, standardError, plainInputCodes);
}

}  // namespace

extern const ConventionRules plainInputConvention = {
    Convention::PlainInput,
    "[<ARGUMENT>...] < <INPUT-FILE>",
    /*consoleForPeople=*/false,
    /*boundsComment=*/true,
    /*acceptedReadsToEnd=*/false,
    // No byte ends the input early: a byte 26 in a test is a byte of it.
    ContentEnd::AtEndOfFile,
    ReadInputCommandLine,
    OpenInputStreams,
    Tell,
    TellOutOfMemory,
    /*writeNextPass=*/nullptr,
    PartialResults::None,
    /*judgesInput=*/true,
};

}  // namespace quelvar
