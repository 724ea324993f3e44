// The output validator of the ICPC problem package format: the contestant's
// output on standard input, the verdict in files of a feedback directory
// that only the judges read, and the outcome in the exit code.
#include "conventions/icpc.h"

#include "channels/comment_pieces.h"
#include "channels/written_file.h"
#include "platform/platform.h"
#include "streams/streams.h"
#include <quelvar/quelvar.h>

namespace quelvar {

namespace {

constexpr int acceptedCode = 42;
constexpr int rejectedCode = 43;
// Any code but 42 and 43 is a judge error; 1 is what a crash would not give.
constexpr int failCode = 1;

// Unnamed until the command line has named the directory: a usage failure
// has no directory to write to.
WrittenFile judgeMessage;
WrittenFile judgeError;
// The input of the next pass, and whether this run has written it.
WrittenFile nextPass;
bool nextPassWritten = false;

// Writes the verdict text, the comment and a line feed in place of the
// feedback file. False when it is refused or cannot be written whole.
bool WriteFeedback(WrittenFile& file, std::string_view verdictText,
                   const std::vector<CommentPiece>& comment)
{
    return file.Write([&](const ContentSink& sink) {
        if (!sink(verdictText))
            return true;
        bool whole = WriteCommentBlocks(comment, sink);
        sink("\n");
        return whole;
    });
}

std::string FeedbackRefusal()
{
    return "Can not write to feedback directory " + Settings().feedbackDirectory;
}

}  // namespace

void ReadIcpcCommandLine(const std::vector<std::string>& args, RunSettings& settings)
{
    if (args.size() < 3 || args[2].empty())
        ReportUsage();
    settings.inputName = args[0];
    settings.answerName = args[1];
    settings.feedbackDirectory = args[2];
    KeepExtraArguments(args, 3, settings);
    // Named now, so that even running out of memory builds no path, and
    // what an earlier run left there is gone before anything can go wrong.
    AlsoReadByTheRun(platform::StandardInput());
    // The feedback directory is new for a test's first pass: a judge message
    // found there is an earlier pass's, which the judges are to see as well.
    const std::string& directory = settings.feedbackDirectory;
    judgeMessage =
        WrittenFile(platform::PathInDirectory(directory, "judgemessage.txt"), Earlier::Extended);
    judgeError = WrittenFile(platform::PathInDirectory(directory, "judgeerror.txt"));
    nextPass = WrittenFile(platform::PathInDirectory(directory, "nextpass.in"));
    judgeError.ClearStale();
    nextPass.ClearStale();
}

void OpenIcpcStreams(const RunSettings& settings)
{
    // Standard input first: were it closed, the next file opened would
    // take its descriptor and pass for the contestant's output.
    outputStream.OpenStandardInput("stdin", OutputFile);
    OpenRequiredJuryFile(inputStream, settings.inputName, InputFile);
    OpenRequiredJuryFile(answerStream, settings.answerName, AnswerFile);
}

TellStatus TellIcpc(const VerdictRecord& verdict)
{
    // The testing system would run a next pass for no accepted one.
    if (verdict.code != Accepted && nextPassWritten)
        nextPass.Withdraw();
    if (verdict.code == Fail) {
        // Standard error first: it is there even when the directory is not.
        WriteFailToStandardError(verdict.text, verdict.comment);
        if (judgeError.IsNamed())
            WriteFeedback(judgeError, verdict.text, verdict.comment);
        return TellStatus::Told(failCode);
    }
    // An accepted run whose verdict cannot be recorded is no accepted run.
    if (!WriteFeedback(judgeMessage, verdict.text, verdict.comment)) {
        // A file cut short since the comparison: its read error is the verdict.
        if (const InStream* cut = CutStretch())
            return RefusedForCutStretch(failCode, *cut);
        return TellStatus::Refused(failCode, FeedbackRefusal());
    }
    return TellStatus::Told(verdict.code == Accepted ? acceptedCode : rejectedCode);
}

int TellIcpcOutOfMemory(std::string_view verdictText, std::string_view message)
{
    const std::vector<CommentPiece> comment{CommentPiece(message)};
    return TellIcpc(VerdictRecord{Fail, verdictText, comment, {}, {}}).exitCode;
}

void WriteIcpcNextPass(std::string_view nextInput)
{
    // Not a feedback file for people: the input whole, never cut to a
    // bound, and with the line feed that ends a text file's last line.
    bool written = nextPass.Write([nextInput](const ContentSink& sink) {
        if (sink(nextInput) && (nextInput.empty() || nextInput.back() != '\n'))
            sink("\n");
        return true;
    });
    if (!written)
        ReportVerdict(Fail, FeedbackRefusal());
    nextPassWritten = true;
}

extern const ConventionRules icpcConvention = {
    Convention::Icpc,
    "<INPUT-FILE> <ANSWER-FILE> <FEEDBACK-DIR> [<ARGUMENT>...] < <OUTPUT-FILE>",
    /*consoleForPeople=*/false,
    /*boundsComment=*/true,
    /*acceptedReadsToEnd=*/true,
    ReadIcpcCommandLine,
    OpenIcpcStreams,
    TellIcpc,
    TellIcpcOutOfMemory,
    WriteIcpcNextPass,
};

}  // namespace quelvar
