// What the conventions share: the choice, the extra arguments, and the
// hand-over from StartUp and ReportVerdict.
#include "conventions.h"

#include "platform.h"
#include <quelvar/quelvar.h>

#include <cstdio>

namespace quelvar {

Convention convention = Convention::Quelvar;
std::vector<std::string> extraArguments;

void KeepExtraArguments(int argc, char* argv[], int first)
{
    extraArguments.assign(argv + first, argv + argc);
}

void RefuseExtraArguments()
{
    if (extraArguments.empty())
        return;
    std::string message =
        extraArguments.size() == 1 ? "Unexpected extra argument:" : "Unexpected extra arguments:";
    for (const std::string& argument : extraArguments)
        message += " " + argument;
    ReportVerdict(Fail, message);
}

void StartUpByConvention(int argc, char* argv[])
{
    if (convention == Convention::Icpc)
        StartUpIcpc(argc, argv);
    else
        StartUpCms(argc, argv);
}

void ReportByConvention(unsigned char code, std::string_view verdictText, std::string_view comment)
{
    // Whatever the verifier printed itself goes out before the verdict.
    std::fflush(stdout);
    if (convention == Convention::Icpc)
        ReportIcpc(code, verdictText, comment);
    ReportCms(code, verdictText, comment);
}

bool SendComment(std::string_view comment, const ByteSink& sink)
{
    return sink(comment);
}

void CloseStreams()
{
    inputStream.Close();
    outputStream.Close();
    answerStream.Close();
}

}  // namespace quelvar
