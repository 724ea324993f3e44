// How an interactor ends: when nothing more may follow, and when the
// testing system is to run another pass.
#include "interaction.h"

#include <quelvar/quelvar.h>

namespace quelvar {

bool IsInteraction()
{
    return convention == Convention::IcpcInteractive || convention == Convention::CmsCommunication;
}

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
    if (convention != Convention::Icpc && convention != Convention::IcpcInteractive)
        ReportVerdict(Fail, "Another pass asked for, which only the ICPC conventions run");
    // Decided before the file is written: a rejected pass leaves no input
    // for a pass that will not come.
    if (!IsInteraction() && !outputStream.AtEndAfterBlanks())
        ReportVerdict(ExtraOutput, comment);
    WriteNextPassInput(nextInput);
    ReportVerdict(Accepted, comment);
}

}  // namespace quelvar
