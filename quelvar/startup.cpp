// Start-up and shutdown: the command line, the run settings and the streams.
#include "comment.h"
#include "platform.h"
#include <quelvar/quelvar.h>

#include <cstdlib>

namespace quelvar {

std::string resultFileName;
bool xmlResult = false;

namespace {

const std::string usage = "Program must be run with the following arguments: "
                          "<INPUT-FILE> <OUTPUT-FILE> <ANSWER-FILE> [<Result_File> [-appes]]";

}  // namespace

std::string UpperAscii(std::string text)
{
    UpperAsciiBytes(text.data(), text.size());
    return text;
}

void StartUp(int argc, char* argv[])
{
    static bool started = false;
    if (!started)
        std::atexit(ShutDown);
    started = true;
    platform::PrepareProcess();

    int count = argc - 1;
    if (count < 3 || count > 5)
        ReportVerdict(Fail, usage);
    if (count == 5 && UpperAscii(argv[5]) != "-APPES")
        ReportVerdict(Fail, usage);
    resultFileName = count >= 4 ? argv[4] : "";
    xmlResult = count == 5;

    inputStream.Open(argv[1], InputFile);
    outputStream.Open(argv[2], OutputFile);
    answerStream.Open(argv[3], AnswerFile);
}

void ShutDown()
{
    std::string().swap(resultFileName);
    for (InStream* stream : {&inputStream, &outputStream, &answerStream})
        stream->ReleaseMemory();
}

}  // namespace quelvar
