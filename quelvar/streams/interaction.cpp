// How an interactor ends: when nothing more may follow, and when the
// testing system is to run another pass.
#include "streams/interaction.h"
#include "conventions/convention.h"

#include <quelvar/quelvar.h>

namespace quelvar {

void ExpectEndOfOutput()
{
    // A contestant may read until the verifier's messages end.
    if (toContestant.IsOpen())
        toContestant.Close();
    if (!outputStream.AtEndAfterBlanks())
        ReportVerdict(ExtraOutput, "");
}

void ReportNextPass(std::string_view nextInput, const std::string& comment)
{
    const ConventionRules& rules = ChosenRules();
    if (rules.writeNextPass == nullptr)
        ReportVerdict(Fail, "Another pass asked for, which only the ICPC conventions run");
    // Decided before the file is written: a rejected pass leaves no input
    // for a pass that will not come.
    if (rules.acceptedReadsToEnd && !outputStream.AtEndAfterBlanks())
        ReportVerdict(ExtraOutput, comment);
    rules.writeNextPass(nextInput);
    ReportVerdict(Accepted, comment);
}

}  // namespace quelvar
