// The interactor of the ICPC problem package format: the contestant's
// program on the other ends of standard input and standard output, the
// verdict told as to an output validator.
#include "conventions.h"
#include "interaction.h"

#include <quelvar/quelvar.h>

namespace quelvar {

namespace {

const std::string usage = "Program must be run with the following arguments: "
                          "<INPUT-FILE> <ANSWER-FILE> <FEEDBACK-DIR> [<ARGUMENT>...] "
                          "< <FROM-CONTESTANT> > <TO-CONTESTANT>";

}  // namespace

void StartUpIcpcInteractive(const std::vector<std::string>& args)
{
    if (args.size() < 3 || args[2].empty())
        ReportVerdict(Fail, usage);
    // Before any file opens: were standard output closed, the next file
    // opened would take its descriptor and receive the contestant's messages.
    toContestant.OpenStandardOutput("stdout");
    // Not a byte is read before the interactor asks: the contestant may be
    // waiting to be spoken to first.
    outputStream.ReadOnDemand();
    StartUpIcpc(args);
}

}  // namespace quelvar
