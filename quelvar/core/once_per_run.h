// Marks a function that runs at most once in a run: start-up, the verdict,
// the result file, the report of a bad token. Under GCC such a function is
// optimized at -O1 only: a checker built from the one header compiles all
// of this code on every build, where the full -O2 pipeline with its larger
// inlining budget costs a tenth of the judge's wait for the compile and
// buys nothing measurable for a few calls. A build without optimization, or
// optimized for size, keeps its own choice.
#ifndef QUELVAR_ONCE_PER_RUN_H
#define QUELVAR_ONCE_PER_RUN_H

#if defined(__GNUC__) && !defined(__clang__) && defined(__OPTIMIZE__) && !defined(__OPTIMIZE_SIZE__)
#define QUELVAR_ONCE_PER_RUN __attribute__((optimize("O1")))
#else
#define QUELVAR_ONCE_PER_RUN
#endif

#endif
