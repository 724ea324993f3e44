// The interactor of the ICPC problem package format: the contestant's
// program on the other ends of standard input and standard output, the
// verdict told as to an output validator.
#include "conventions/icpc.h"

#include "streams/interaction.h"
#include <quelvar/quelvar.h>

namespace quelvar {

namespace {

void OpenStreams(const RunSettings& settings)
{
    // Before any file opens: were standard output closed, the next file
    // opened would take its descriptor and receive the contestant's messages.
    toContestant.OpenStandardOutput("stdout");
    // Not a byte is read before the interactor asks: the contestant may be
    // waiting to be spoken to first.
    outputStream.ReadOnDemand();
    OpenIcpcStreams(settings);
}

}  // namespace

extern const ConventionRules icpcInteractiveConvention = {
    Convention::IcpcInteractive,
    "<INPUT-FILE> <ANSWER-FILE> <FEEDBACK-DIR> [<ARGUMENT>...] "
    "< <FROM-CONTESTANT> > <TO-CONTESTANT>",
    /*consoleForPeople=*/false,
    /*boundsComment=*/true,
    /*acceptedReadsToEnd=*/false,
    ContentEnd::AtEndOfFile,
    ReadIcpcCommandLine,
    OpenStreams,
    TellIcpc,
    TellIcpcOutOfMemory,
    WriteIcpcNextPass,
    PartialResults::PointsOrMultiplier,
};

}  // namespace quelvar
