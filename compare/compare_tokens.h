#ifndef QUELVAR_COMPARE_COMPARE_TOKENS_H
#define QUELVAR_COMPARE_COMPARE_TOKENS_H

// The bytes between tokens: our four blanks, or the testing systems'
// whitespace (system_whitespace.h).
enum class Separators { FourBlanks, SystemWhitespace };

// Compares the output with the answer token by token, letters a to z taken as
// capitals, and ends the run with the verdict.
[[noreturn]] void CompareTokens(Separators separators);

#endif
