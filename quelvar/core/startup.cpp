// Start-up and shutdown: the convention's command line, the run settings and
// the streams.
#include "conventions/convention.h"
#include "core/once_per_run.h"
#include "core/out_of_memory.h"
#include "core/run_settings.h"
#include "platform/platform.h"
#include "streams/streams.h"

#include <quelvar/quelvar.h>

#include <cstdlib>
#include <initializer_list>

namespace quelvar {

namespace {

// Releases the strings of the run settings; runs at process exit, before
// the three streams are destroyed, which gives back their files and buffers.
// Not for a verifier to call: a run that went on after it would tell its
// verdict on the console instead of in the result file.
void ShutDown()
{
    ReleaseSettings();
}

QUELVAR_ONCE_PER_RUN void StartUpUnder(const ConventionRules& chosen, int argc, char* argv[],
                                       ArgumentCheck checkArguments)
{
    static bool started = false;
    if (!started)
        std::atexit(ShutDown);
    started = true;
    platform::PrepareProcess();
    ChooseConvention(chosen);
    HandleOutOfMemory();
    const std::vector<std::string> args = platform::Arguments(argc, argv);
    // The jury's mistakes on the command line decide before any file is
    // opened, whatever the files would have shown.
    const ConventionRules& rules = ChosenRules();
    RunSettings& settings = NewSettings();
    settings.takesExtraArguments = !checkArguments.RefersTo(RefuseExtraArguments);
    rules.readCommandLine(args, settings);
    for (InStream* stream : {&inputStream, &outputStream, &answerStream})
        stream->SetContentEnd(rules.contentEnd);
    if (checkArguments)
        checkArguments();
    rules.openStreams(Settings());
}

}  // namespace

// The table is looked up here, apart from the rest of the start-up, so that
// where StartUp is inlined into a verifier's main (as from the one header)
// the constant convention picks its table at compile time and no other
// convention's code is compiled.
void StartUp(int argc, char* argv[], Convention chosen, ArgumentCheck checkArguments)
{
    StartUpUnder(RulesOf(chosen), argc, argv, checkArguments);
}

}  // namespace quelvar
