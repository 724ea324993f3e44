// Our own convention: the three files by name, and the verdict on the
// console or in the result file, with exit codes 0 to 3.
#include "conventions/named_files.h"

#include "channels/comment_pieces.h"
#include "channels/result_file.h"
#include "core/once_per_run.h"
#include "core/verdict.h"
#include "platform/console.h"
#include "platform/platform.h"
#include "streams/streams.h"

#include <quelvar/quelvar.h>

namespace quelvar {

namespace {

// The count, the flag and the result file's name.
QUELVAR_ONCE_PER_RUN void ReadCommandLine(const std::vector<std::string>& args,
                                          RunSettings& settings)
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
    settings.inputName = args[0];
    settings.outputName = args[1];
    settings.answerName = args[2];
    if (count >= 4)
        settings.resultName = args[3];
    settings.xmlResult = count == 5;
    PrepareResultFile(settings);
}

// The contestant's program writes its output file itself, so it could
// leave there a link to the answer, which would then be judged against
// itself. An output that is a symbolic link, or the input or the answer
// under another name, is a fault of the sandbox that a person must see.
QUELVAR_ONCE_PER_RUN void RefuseLinkAsOutput(const std::string& output)
{
    std::string target;
    if (!platform::NamesOwnDescriptor(output) && platform::IsSymbolicLink(output, target))
        ReportVerdict(Fail, "Output file " + output + " is a symbolic link to " + target);
}

QUELVAR_ONCE_PER_RUN void RefuseJuryFileAsOutput(const RunSettings& settings)
{
    platform::File file = FileOf(outputStream);
    if (platform::IsFileNamed(file, settings.answerName))
        ReportVerdict(Fail, "Output file " + settings.outputName + " is the answer file " +
                                settings.answerName);
    if (platform::IsFileNamed(file, settings.inputName))
        ReportVerdict(Fail, "Output file " + settings.outputName + " is the input file " +
                                settings.inputName);
}

const std::string resultFileRefused = "Can not write to Result file";

// The result file with a line end on the console, or the console line. With
// a result file the exit code is 0 for every verdict but a Fail.
QUELVAR_ONCE_PER_RUN TellStatus Tell(const VerdictRecord& verdict)
{
    if (verdict.code == Fail)
        BeepOnce();
    WriteColored(VerdictColor(verdict.code), verdict.text);
    // Extra output is told as a wrong output format, in its own colour.
    unsigned char recorded = verdict.code;
    if (recorded == ExtraOutput)
        recorded = PresentationError;
    const std::vector<CommentPiece> refusal{CommentPiece(resultFileRefused)};
    const std::vector<CommentPiece>* comment = &verdict.comment;
    if (ResultFileCarriesVerdict() && !WriteResultFile(recorded, verdict.text, verdict.comment)) {
        // A file cut short since the check: the Fail replaces the record.
        if (const InStream* cut = CutStretch())
            return RefusedForCutStretch(Fail, *cut);
        GiveUpResultFile();
        if (verdict.code != Fail)
            return TellStatus::Refused(Fail, resultFileRefused);
        // A Fail is the last verdict: the console tells it, and why the
        // file holds none.
        WriteColored(VerdictColor(Fail), verdict.text);
        comment = &refusal;
    }
    if (!WriteCommentColored(plainColor, *comment, " "))
        return RefusedForCutStretch(Fail, *CutStretch());
    platform::WriteStandardOutput("\r\n");
    if (verdict.code == Fail)
        return TellStatus::Told(Fail);
    SetConsoleColor(plainColor);
    return TellStatus::Told(recorded == Accepted || ResultFileCarriesVerdict() ? 0 : recorded);
}

QUELVAR_ONCE_PER_RUN int TellOutOfMemory(std::string_view verdictText, std::string_view message)
{
    BeepOnce();
    // Written first, so that a file that cannot take it leaves the whole
    // line to the console, with no second report that would need memory.
    if (ResultFileCarriesVerdict() && !WriteResultFile(Fail, verdictText, {CommentPiece(message)}))
        GiveUpResultFile();
    WriteCommentColored(VerdictColor(Fail), {CommentPiece(verdictText)}, "");
    WriteCommentColored(plainColor, {CommentPiece(message)}, " ");
    platform::WriteStandardOutput("\r\n");
    return Fail;
}

}  // namespace

QUELVAR_ONCE_PER_RUN void OpenNamedStreams(const RunSettings& settings)
{
    // The very same name given twice is the testing system's own choice,
    // as when it checks that the answer passes: compared as it stands.
    bool namedApart =
        settings.outputName != settings.inputName && settings.outputName != settings.answerName;
    inputStream.Open(settings.inputName, InputFile);
    if (namedApart)
        RefuseLinkAsOutput(settings.outputName);
    outputStream.Open(settings.outputName, OutputFile);
    if (namedApart)
        RefuseJuryFileAsOutput(settings);
    answerStream.Open(settings.answerName, AnswerFile);
}

extern const ConventionRules quelvarConvention = {
    Convention::Quelvar,
    "<INPUT-FILE> <OUTPUT-FILE> <ANSWER-FILE> [<Result_File> [-appes]]",
    /*consoleForPeople=*/true,
    /*boundsComment=*/false,
    /*acceptedReadsToEnd=*/true,
    ContentEnd::AtFirstByte26,
    ReadCommandLine,
    OpenNamedStreams,
    Tell,
    TellOutOfMemory,
    /*writeNextPass=*/nullptr,
    PartialResults::None,
};

}  // namespace quelvar
