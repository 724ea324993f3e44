// Start-up and shutdown: the command line, the run settings and the streams.
#include "comment.h"
#include "conventions.h"
#include "out_of_memory.h"
#include "platform.h"
#include "streams.h"

#include <quelvar/quelvar.h>

#include <cstdlib>

namespace quelvar {

std::string resultFileName;
bool xmlResult = false;
std::string streamFileNames[3];

namespace {

const std::string usage = "Program must be run with the following arguments: " +
                          std::string(UsageArguments(Convention::Quelvar));

}  // namespace

std::string UpperAscii(std::string text)
{
    UpperAsciiBytes(text.data(), text.size());
    return text;
}

void StartUp(int argc, char* argv[], Convention chosen)
{
    static bool started = false;
    if (!started)
        std::atexit(ShutDown);
    started = true;
    platform::PrepareProcess();
    convention = chosen;
    HandleOutOfMemory();
    const std::vector<std::string> args = platform::Arguments(argc, argv);
    if (convention != Convention::Quelvar) {
        StartUpByConvention(args);
        return;
    }

    std::size_t count = args.size();
    if (count < 3 || count > 5)
        ReportVerdict(Fail, usage);
    if (count == 5 && UpperAscii(args[4]) != "-APPES")
        ReportVerdict(Fail, usage);
    resultFileName = count >= 4 ? args[3] : "";
    xmlResult = count == 5;
    for (int i = 0; i < 3; ++i)
        streamFileNames[i] = args[static_cast<std::size_t>(i)];

    inputStream.Open(args[0], InputFile);
    outputStream.Open(args[1], OutputFile);
    answerStream.Open(args[2], AnswerFile);
}

void ShutDown()
{
    std::string().swap(resultFileName);
    for (std::string& name : streamFileNames)
        std::string().swap(name);
    std::vector<std::string>().swap(extraArguments);
}

}  // namespace quelvar
