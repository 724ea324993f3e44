// The manager of a CMS communication task: the contestant's program at the
// other ends of two named pipes, the test's input on standard input, the
// verdict told as by a CMS checker.
#include "conventions/cms.h"

#include "core/once_per_run.h"
#include "platform/channel.h"
#include "streams/interaction.h"
#include <quelvar/quelvar.h>

namespace quelvar {

namespace {

// Two pipes for each contestant process: more than one process is a task
// this manager was not written for.
QUELVAR_ONCE_PER_RUN void ReadCommandLine(const std::vector<std::string>& args,
                                          RunSettings& settings)
{
    if (args.size() > 2 && args.size() % 2 == 0)
        ReportVerdict(Fail, "One contestant process is supported, not " +
                                std::to_string(args.size() / 2));
    if (args.size() != 2)
        ReportUsage();
    settings.outputName = args[0];
    settings.toContestantName = args[1];
}

void OpenStreams(const RunSettings& settings)
{
    const std::string& fromContestant = settings.outputName;
    // Standard input first: were it closed, the next file opened would take
    // its descriptor and pass for the test's input.
    inputStream.OpenStandardInput("stdin", InputFile);
    // The contestant's side opens the pipe it reads first, then the one it
    // writes: each open waits for the other end, so the other order would
    // have both processes wait for ever.
    toContestant.Open(settings.toContestantName);
    // CMS makes both pipes: one that is not there is CMS's fault, never a
    // verdict on the contestant.
    if (!platform::IsFifo(fromContestant))
        ReportVerdict(Fail, "Can not open file " + fromContestant);
    outputStream.ReadOnDemand();
    outputStream.Open(fromContestant, OutputFile);
}

}  // namespace

extern const ConventionRules cmsCommunicationConvention = {
    Convention::CmsCommunication,
    "<FIFO-FROM-CONTESTANT> <FIFO-TO-CONTESTANT> < <INPUT-FILE>",
    /*consoleForPeople=*/false,
    /*boundsComment=*/true,
    /*acceptedReadsToEnd=*/false,
    ContentEnd::AtEndOfFile,
    ReadCommandLine,
    OpenStreams,
    TellCms,
    TellCmsOutOfMemory,
    /*writeNextPass=*/nullptr,
    PartialResults::Fractions,
};

}  // namespace quelvar
