#ifndef QUELVAR_COMPARE_COMPARE_LINES_H
#define QUELVAR_COMPARE_COMPARE_LINES_H

// Compares the output with the answer line by line, as CMS's white-diff
// does, and ends the run with the verdict: two lines agree when they hold
// the same tokens, letters exact, whatever whitespace lies between them;
// after the last line of either file the other may hold only whitespace.
[[noreturn]] void CompareLines();

#endif
