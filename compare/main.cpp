// compare: accepts an output that holds the answer's tokens, in order, with
// any blanks between them and letters in either case. Built once for each
// testing system's convention: COMPARE_CONVENTION names it.
#include "compare_tokens.h"

#include <quelvar/quelvar.h>

#ifndef COMPARE_CONVENTION
#define COMPARE_CONVENTION Quelvar
#endif

int main(int argc, char* argv[])
{
    // The rules have no settings: a problem that asks for some is not ours,
    // whatever its files hold.
    quelvar::StartUp(argc, argv, quelvar::Convention::COMPARE_CONVENTION,
                     quelvar::RefuseExtraArguments);
    CompareTokens();
}
