// Our own convention: the three files by name, and the verdict on the
// console or in the result file, with exit codes 0 to 3.
#include "conventions/convention.h"

#include "channels/result_file.h"
#include "platform/console.h"
#include "platform/platform.h"
#include "streams/streams.h"

#include <quelvar/quelvar.h>

namespace quelvar {

namespace {

// The count, the flag and the result file's name.
void ReadCommandLine(const std::vector<std::string>& args)
{
    std::size_t count = args.size();
    if (count < 3 || count > 5)
        ReportUsage();
    if (count == 5 && UpperAscii(args[4]) != "-APPES")
        ReportUsage();
    // An empty name names no file: the verdict would go nowhere that the
    // testing system reads, so the console tells the Fail.
    if (count >= 4 && args[3].empty())
        ReportVerdict(Fail, "Can not write to Result file");
    for (std::size_t i = 0; i < 3; ++i)
        streamFileNames[i] = args[i];
    PrepareResultFile(count >= 4 ? args[3] : "", count == 5);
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

// The console line, or the result file with a line end on the console.
int Tell(unsigned char code, std::string_view verdictText, const std::vector<CommentPiece>& comment)
{
    if (code == Fail)
        BeepOnce();
    WriteColored(VerdictColor(code), verdictText);
    // Extra output is told as a wrong output format, in its own colour.
    unsigned char recorded = code;
    if (recorded == ExtraOutput)
        recorded = PresentationError;
    if (!resultFileName.empty()) {
        const InStream* unread = nullptr;
        if (!WriteResultFile(recorded, verdictText, comment, unread)) {
            // A file cut short since the check: the Fail replaces the record.
            if (unread != nullptr)
                ReportUnreadable(*unread);
            ForgetResultFile();
            ReportVerdict(Fail, "Can not write to Result file");
        }
    }
    if (const InStream* unread = WriteCommentColored(plainColor, comment, " "))
        ReportUnreadable(*unread);
    platform::WriteStandardOutput("\r\n");
    if (code == Fail)
        return Fail;
    SetConsoleColor(plainColor);
    // With a result file named, the file carries the verdict and the exit
    // code is 0.
    return recorded == Accepted || !resultFileName.empty() ? 0 : recorded;
}

int TellOutOfMemory(std::string_view verdictText, std::string_view message)
{
    BeepOnce();
    // Written first, so that a file that cannot take it leaves the whole
    // line to the console, with no second report that would need memory.
    const InStream* unread = nullptr;
    if (!resultFileName.empty() &&
        !WriteResultFile(Fail, verdictText, {CommentPiece(message)}, unread))
        ForgetResultFile();
    WriteCommentColored(VerdictColor(Fail), {CommentPiece(verdictText)}, "");
    WriteCommentColored(plainColor, {CommentPiece(message)}, " ");
    platform::WriteStandardOutput("\r\n");
    return Fail;
}

}  // namespace

extern const ConventionRules quelvarConvention = {
    Convention::Quelvar,
    "<INPUT-FILE> <OUTPUT-FILE> <ANSWER-FILE> [<Result_File> [-appes]]",
    /*consoleForPeople=*/true,
    /*boundsComment=*/false,
    /*acceptedReadsToEnd=*/true,
    ContentEnd::AtFirstByte26,
    ReadCommandLine,
    OpenStreams,
    Tell,
    TellOutOfMemory,
    /*writeNextPass=*/nullptr,
    PartialResults::None,
};

}  // namespace quelvar
