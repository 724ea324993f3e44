// The bytes between tokens: our four blanks, or the testing systems'
// whitespace (system_whitespace.h), which adds the vertical tab and the form
// feed. The scanning kernels are built for each.
#ifndef QUELVAR_COMPARE_SEPARATORS_H
#define QUELVAR_COMPARE_SEPARATORS_H

enum class Separators { FourBlanks, SystemWhitespace };

// The number of kinds, for tables that hold something for each.
constexpr int separatorKinds = 2;

#endif
