#ifndef QUELVAR_COMPARE_COMPARE_FLAGS_H
#define QUELVAR_COMPARE_COMPARE_FLAGS_H

#include "validator_flags.h"

// Compares the output with the answer token by token under the validator
// flags, and ends the run with the verdict.
[[noreturn]] void CompareWithFlags(const ValidatorFlags& flags);

#endif
