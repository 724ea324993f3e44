// What an interaction asks beyond the two streams: the messages sent before
// a read may wait and before a verdict, how an interactor ends when nothing
// more may follow, and when the testing system is to run another pass.
#include "streams/interaction.h"
#include "conventions/convention.h"
#include "platform/channel.h"

#include <quelvar/quelvar.h>

namespace quelvar {

void SendMessagesBeforeWaiting()
{
    if (toContestant.IsOpen())
        toContestant.Flush();
}

// The verdict's last send bypasses the stream's own reports of failure: it
// runs while the verdict is being told.
struct detail::OutStreamAccess {
    static void SendLeftOver(OutStream& stream)
    {
        if (stream.IsOpen() && !stream.buffer_.empty())
            platform::WriteToChannel(stream.file_, stream.buffer_);
        stream.buffer_.clear();
    }
};

void SendLastMessages()
{
    detail::OutStreamAccess::SendLeftOver(toContestant);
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
