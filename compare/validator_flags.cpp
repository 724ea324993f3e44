/*
 * Turns the argument list into a ValidatorFlags in one pass from left to right. The first bad
 * argument ends the run through Refuse, so a caller that gets flags back has had every argument
 * accepted.
 */
#include "validator_flags.h"

#include <quelvar/quelvar.h>

#include <cmath>
#include <optional>

namespace {

[[noreturn]] void Refuse(const std::string& problem)
{
    quelvar::ReportVerdict(quelvar::Fail,
                           problem + "\nProgram must be run with the following arguments: " +
                               std::string(flagUsageArguments));
}

// A tolerance: a real number of ours, finite and not negative.
double Tolerance(const std::string& flag, const std::vector<std::string>& arguments, std::size_t at)
{
    if (at >= arguments.size())
        Refuse("Missing value after " + flag);
    const std::string& text = arguments[at];
    std::optional<double> value = quelvar::ParseReal(text);
    // The finite test also stops NaN, which the sign test would let through, since NaN < 0 is
    // false.
    if (!value || !std::isfinite(*value) || *value < 0)
        Refuse("Bad value for " + flag + ": " + text);
    return *value;
}

}  // namespace

ValidatorFlags ParseValidatorFlags(const std::vector<std::string>& arguments)
{
    ValidatorFlags flags;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& flag = arguments[i];
        if (flag == "case_sensitive") {
            flags.caseSensitive = true;
        } else if (flag == "space_change_sensitive") {
            flags.spaceChangeSensitive = true;
        } else if (flag == "float_absolute_tolerance") {
            // Stepping i here makes the loop skip the value: with the flag at 0, the value is read
            // at 1 and the loop goes on at 2.
            flags.absolute = Tolerance(flag, arguments, ++i);
            flags.reals = true;
        } else if (flag == "float_relative_tolerance") {
            flags.relative = Tolerance(flag, arguments, ++i);
            flags.reals = true;
        } else if (flag == "float_tolerance") {
            // Sets both bounds, yet a later float_relative_tolerance still replaces the relative
            // one alone.
            flags.absolute = flags.relative = Tolerance(flag, arguments, ++i);
            flags.reals = true;
        } else {
            Refuse("Unknown argument: " + flag);
        }
    }
    return flags;
}
