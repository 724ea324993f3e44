// The usage message of a bad command line, and the command line it shows,
// which a program's own --help shows too.
#include "conventions/convention.h"

#include <quelvar/quelvar.h>

namespace quelvar {

std::string_view UsageArguments(Convention chosen)
{
    return RulesOf(chosen).usageArguments;
}

void ReportUsage()
{
    ReportVerdict(Fail, "Program must be run with the following arguments: " +
                            std::string(ChosenRules().usageArguments));
}

}  // namespace quelvar
