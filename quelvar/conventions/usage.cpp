// The usage message of a bad command line, and the command line it shows,
// which a program's own --help shows too.
#include "conventions/convention.h"

#include "core/once_per_run.h"

#include <quelvar/quelvar.h>

namespace quelvar {

std::string_view UsageArguments(Convention chosen)
{
    return RulesOf(chosen).usageArguments;
}

namespace {

constexpr std::string_view anyArguments = "[<ARGUMENT>...]";

// The command line without the extra arguments, and without one of the
// blanks around them.
QUELVAR_ONCE_PER_RUN std::string WithoutExtraArguments(std::string_view usage)
{
    std::size_t start = usage.find(anyArguments);
    if (start == std::string_view::npos)
        return std::string(usage);
    std::size_t end = start + anyArguments.size();
    if (end < usage.size() && usage[end] == ' ')
        ++end;
    else if (start > 0 && usage[start - 1] == ' ')
        --start;
    return std::string(usage.substr(0, start)) + std::string(usage.substr(end));
}

}  // namespace

void ReportUsage()
{
    std::string_view usage = ChosenRules().usageArguments;
    ReportVerdict(Fail, "Program must be run with the following arguments: " +
                            (Settings().takesExtraArguments ? std::string(usage)
                                                            : WithoutExtraArguments(usage)));
}

}  // namespace quelvar
