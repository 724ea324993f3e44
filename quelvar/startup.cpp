// Start-up and shutdown: the command line, the run settings and the streams.
#include "comment.h"
#include "conventions.h"
#include "out_of_memory.h"
#include "platform.h"
#include "result_file.h"
#include "streams.h"

#include <quelvar/quelvar.h>

#include <cstdlib>
#include <functional>

namespace quelvar {

std::string resultFileName;
bool xmlResult = false;
std::string streamFileNames[3];

std::string UpperAscii(std::string text)
{
    UpperAsciiBytes(text.data(), text.size());
    return text;
}

namespace {

const std::string usage = "Program must be run with the following arguments: " +
                          std::string(UsageArguments(Convention::Quelvar));

// Our own command line: the count, the flag and the result file's name.
void ReadCommandLine(const std::vector<std::string>& args)
{
    std::size_t count = args.size();
    if (count < 3 || count > 5)
        ReportVerdict(Fail, usage);
    if (count == 5 && UpperAscii(args[4]) != "-APPES")
        ReportVerdict(Fail, usage);
    // An empty name names no file: the verdict would go nowhere that the
    // testing system reads, so the console tells the Fail.
    if (count >= 4 && args[3].empty())
        ReportVerdict(Fail, "Can not write to Result file");
    resultFileName = count >= 4 ? args[3] : "";
    xmlResult = count == 5;
    for (std::size_t i = 0; i < 3; ++i)
        streamFileNames[i] = args[i];
    if (!resultFileName.empty())
        PrepareResultFile(resultFileName);
}

// The contestant's program writes its output file itself, so it could
// leave there a link to the answer, which would then be judged against
// itself. An output that is a symbolic link, or the input or the answer
// under another name, is a fault of the sandbox that a person must see.
void RefuseLinkAsOutput(const std::string& output)
{
    std::string target;
    if (!platform::NamesOwnDescriptor(output) && platform::IsSymbolicLink(output, target))
        ReportVerdict(Fail, "Output file " + output + " is a symbolic link to " + target);
}

void RefuseJuryFileAsOutput(const std::vector<std::string>& args)
{
    platform::File file = FileOf(outputStream);
    if (platform::IsFileNamed(file, args[2]))
        ReportVerdict(Fail, "Output file " + args[1] + " is the answer file " + args[2]);
    if (platform::IsFileNamed(file, args[0]))
        ReportVerdict(Fail, "Output file " + args[1] + " is the input file " + args[0]);
}

void OpenStreams(const std::vector<std::string>& args)
{
    // The very same name given twice is the testing system's own choice,
    // as when it checks that the answer passes: compared as it stands.
    bool namedApart = args[1] != args[0] && args[1] != args[2];
    inputStream.Open(args[0], InputFile);
    if (namedApart)
        RefuseLinkAsOutput(args[1]);
    outputStream.Open(args[1], OutputFile);
    if (namedApart)
        RefuseJuryFileAsOutput(args);
    answerStream.Open(args[2], AnswerFile);
}

}  // namespace

void StartUp(int argc, char* argv[], Convention chosen, const std::function<void()>& checkArguments)
{
    static bool started = false;
    if (!started)
        std::atexit(ShutDown);
    started = true;
    platform::PrepareProcess();
    convention = chosen;
    HandleOutOfMemory();
    const std::vector<std::string> args = platform::Arguments(argc, argv);
    // The jury's mistakes on the command line decide before any file is
    // opened, whatever the files would have shown.
    bool ours = convention == Convention::Quelvar;
    if (ours)
        ReadCommandLine(args);
    else
        ReadCommandLineByConvention(args);
    if (checkArguments)
        checkArguments();
    if (ours)
        OpenStreams(args);
    else
        OpenStreamsByConvention(args);
}

void ShutDown()
{
    std::string().swap(resultFileName);
    for (std::string& name : streamFileNames)
        std::string().swap(name);
    std::vector<std::string>().swap(extraArguments);
}

}  // namespace quelvar
