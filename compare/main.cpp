// compare: accepts an output that holds the answer's tokens, in order, with
// any blanks between them and letters in either case. Built once for each
// testing system's convention: COMPARE_CONVENTION names it, and COMPARE_NAME
// the name it is installed under. Under the ICPC package format and CMS it
// judges as the system's own default comparator does.
#include "about.h"
#include "compare_flags.h"
#include "compare_lines.h"
#include "compare_tokens.h"

#include <quelvar/quelvar.h>

#ifndef COMPARE_CONVENTION
#define COMPARE_CONVENTION Quelvar
#endif
#ifndef COMPARE_NAME
#define COMPARE_NAME "quelvar-compare"
#endif

namespace {

constexpr quelvar::Convention builtFor = quelvar::Convention::COMPARE_CONVENTION;

}  // namespace

int main(int argc, char* argv[])
{
    AnswerHelpOrVersion(argc, argv, builtFor, COMPARE_NAME);
    if constexpr (builtFor == quelvar::Convention::Icpc) {
        // The ICPC package format's default validator takes flags, and so
        // does compare-icpc. A bad one is the jury's mistake, decided before
        // any file is looked at.
        ValidatorFlags flags;
        quelvar::StartUp(argc, argv, builtFor,
                         [&flags] { flags = ParseValidatorFlags(quelvar::extraArguments); });
        if (!quelvar::extraArguments.empty())
            CompareWithFlags(flags);
        CompareTokens(Separators::SystemWhitespace);
    } else {
        // These rules have no settings: a problem that asks for some is not
        // ours, whatever its files hold.
        quelvar::StartUp(argc, argv, builtFor, quelvar::RefuseExtraArguments);
        if constexpr (builtFor == quelvar::Convention::Cms)
            CompareLines();
        else
            CompareTokens(Separators::FourBlanks);
    }
}
