// The flags of the ICPC problem package format's default output validator,
// given after compare-icpc's feedback directory.
#ifndef QUELVAR_COMPARE_VALIDATOR_FLAGS_H
#define QUELVAR_COMPARE_VALIDATOR_FLAGS_H

#include <string>
#include <string_view>
#include <vector>

// compare-icpc's command line with the flags, as its usage message and its
// --help show it.
inline constexpr std::string_view flagUsageArguments =
    "<INPUT-FILE> <ANSWER-FILE> <FEEDBACK-DIR> [case_sensitive] [space_change_sensitive] "
    "[float_absolute_tolerance <E>] [float_relative_tolerance <E>] [float_tolerance <E>] "
    "< <OUTPUT-FILE>";

struct ValidatorFlags {
    // case_sensitive: letters compare exactly.
    bool caseSensitive = false;
    // space_change_sensitive: the output holds the answer's blanks exactly.
    bool spaceChangeSensitive = false;
    // Any float_..._tolerance: where the answer's token is a real number,
    // the output's must be one within the tolerances.
    bool reals = false;
    double absolute = 0;
    double relative = 0;
};

// Reads the flags, in any order, a later one overriding an earlier one.
// An unknown argument, or a tolerance that is missing, malformed or
// negative, ends the run with Fail, naming it, and the usage.
ValidatorFlags ParseValidatorFlags(const std::vector<std::string>& arguments);

#endif
