// What the input validators' conventions share: the command line that is
// all the validator's own, the input on standard input, and one line that
// tells the verdict.
#ifndef QUELVAR_CONVENTION_INPUT_VALIDATOR_H
#define QUELVAR_CONVENTION_INPUT_VALIDATOR_H

#include "conventions/convention.h"

#include <string>
#include <string_view>
#include <vector>

namespace quelvar {

// Every argument is the validator's, in extraArguments.
void ReadInputCommandLine(const std::vector<std::string>& args, RunSettings& settings);

// The input, strict, on standard input; no output and no answer.
void OpenInputStreams(const RunSettings& settings);

// The exit codes of an input validator's three outcomes.
struct InputExitCodes {
    int valid;
    int invalid;
    int fail;
};

// The standard stream that takes the verdict line: its writer, false when
// the bytes were not taken whole, and its name for a message.
struct VerdictChannel {
    bool (*write)(std::string_view bytes);
    std::string_view name;
};

// Tells the verdict as one line, "valid ", "invalid " or "FAIL " and the
// comment. A verdict that did not reach the channel whole is refused; a
// Fail is told as far as it can be.
TellStatus TellInputVerdict(const VerdictRecord& verdict, const VerdictChannel& channel,
                            const InputExitCodes& codes);

// Tells the Fail of running out of memory so.
int TellInputOutOfMemory(std::string_view message, const VerdictChannel& channel,
                         const InputExitCodes& codes);

// The table of an input validator's convention that tells its verdict on
// `channel` with `codes`: all that sets one apart from the other.
template <const VerdictChannel& channel, const InputExitCodes& codes>
constexpr ConventionRules InputValidatorRules(Convention name)
{
    return {
        name,
        "[<ARGUMENT>...] < <INPUT-FILE>",
        /*consoleForPeople=*/false,
        /*boundsComment=*/true,
        /*acceptedReadsToEnd=*/false,
        // The input is read as the testing system hands it over: a byte 26
        // in a test is a byte of it.
        ContentEnd::AtEndOfFile,
        ReadInputCommandLine,
        OpenInputStreams,
        [](const VerdictRecord& verdict) { return TellInputVerdict(verdict, channel, codes); },
        [](std::string_view, std::string_view message) {
            return TellInputOutOfMemory(message, channel, codes);
        },
        /*writeNextPass=*/nullptr,
        PartialResults::None,
        /*judgesInput=*/true,
    };
}

}  // namespace quelvar

#endif
