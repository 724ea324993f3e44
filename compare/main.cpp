// compare: accepts an output that holds the answer's tokens, in order, with
// any blanks between them and letters in either case. Built once for each
// testing system's convention: COMPARE_CONVENTION names it, and COMPARE_NAME
// the name it is installed under.
#include "about.h"
#include "compare_tokens.h"

#include <quelvar/quelvar.h>

#ifndef COMPARE_CONVENTION
#define COMPARE_CONVENTION Quelvar
#endif
#ifndef COMPARE_NAME
#define COMPARE_NAME "quelvar-compare"
#endif

int main(int argc, char* argv[])
{
    AnswerHelpOrVersion(argc, argv, quelvar::Convention::COMPARE_CONVENTION, COMPARE_NAME);
    // The rules have no settings: a problem that asks for some is not ours,
    // whatever its files hold.
    quelvar::StartUp(argc, argv, quelvar::Convention::COMPARE_CONVENTION,
                     quelvar::RefuseExtraArguments);
    CompareTokens();
}
