// What compare says of itself when a person asks: --help and --version.
#ifndef COMPARE_ABOUT_H
#define COMPARE_ABOUT_H

#include <quelvar/quelvar.h>

// With --help or --version as the only argument, prints the usage or the
// version of the program `name` built for `chosen` on standard output and
// ends the process, with exit code 0 (1 when standard output cannot be
// written). Returns for every other command line, which the convention
// judges: no testing system starts a verifier with one argument.
void AnswerHelpOrVersion(int argc, char* argv[], quelvar::Convention chosen, const char* name);

#endif
