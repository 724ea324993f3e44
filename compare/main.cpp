// compare: accepts an output that holds the answer's tokens, in order, with
// any blanks between them and letters in either case. Built once for each
// testing system's convention: COMPARE_CONVENTION names it.
#include "compare_flags.h"
#include "compare_tokens.h"

#include <quelvar/quelvar.h>

#ifndef COMPARE_CONVENTION
#define COMPARE_CONVENTION Quelvar
#endif

int main(int argc, char* argv[])
{
    quelvar::StartUp(argc, argv, quelvar::Convention::COMPARE_CONVENTION);
    // The ICPC package format's default validator takes flags, which
    // compare-icpc takes too; they are checked once the streams are open.
    if (quelvar::convention == quelvar::Convention::Icpc && !quelvar::extraArguments.empty())
        CompareWithFlags(ParseValidatorFlags(quelvar::extraArguments));
    // Elsewhere the rules have no settings: a problem that asks for some is
    // not ours.
    quelvar::RefuseExtraArguments();
    CompareTokens();
}
