// The run's settings, and the public read-only views of them.
#include "core/run_settings.h"

#include "core/once_per_run.h"

#include <quelvar/quelvar.h>

#include <new>

namespace quelvar {

namespace {

RunSettings settings;

}  // namespace

const std::string& resultFileName = settings.resultName;
const bool& xmlResult = settings.xmlResult;
const std::vector<std::string>& extraArguments = settings.extraArguments;

const RunSettings& Settings()
{
    return settings;
}

RunSettings& NewSettings()
{
    ReleaseSettings();
    return settings;
}

QUELVAR_ONCE_PER_RUN void ReleaseSettings()
{
    // Made anew in place rather than cleared, so that the strings' memory
    // goes too; and not assigned a new one, whose member-by-member move of
    // seven strings and a vector every checker would compile. The views
    // above then refer to the new object's members.
    settings.~RunSettings();
    ::new (&settings) RunSettings();
}

}  // namespace quelvar
