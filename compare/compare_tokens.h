#ifndef QUELVAR_COMPARE_COMPARE_TOKENS_H
#define QUELVAR_COMPARE_COMPARE_TOKENS_H

#include "separators.h"

// Compares the output with the answer token by token, letters a to z taken as
// capitals, and ends the run with the verdict.
[[noreturn]] void CompareTokens(Separators separators);

#endif
