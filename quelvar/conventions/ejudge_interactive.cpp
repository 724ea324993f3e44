// The interactor of an ejudge problem: the contestant's program on the
// other ends of standard input and standard output, as under the ICPC
// package format; the verdict in the exit code and on standard error, the
// judges' log; and the file OUTPUT, which ejudge gives to the problem's
// checker after an accepted run.
#include "channels/comment_pieces.h"
#include "channels/written_file.h"
#include "conventions/convention.h"
#include "core/once_per_run.h"
#include "platform/platform.h"
#include "streams/interaction.h"
#include "streams/streams.h"

#include <quelvar/quelvar.h>

#include <algorithm>
#include <utility>

namespace quelvar {

namespace {

// ejudge reads 1 and 5 as a wrong answer, 2 and 4 as a wrong output format,
// and any other code but 0 as a failure of the check: a jury's fault is
// never charged to the contestant.
constexpr int acceptedCode = 0;
constexpr int wrongAnswerCode = 1;
constexpr int presentationErrorCode = 2;
constexpr int failCode = 3;

WrittenFile checkerOutput;
std::string contentForChecker;
bool contentSet = false;

// ejudge passes the files by their full paths, which are never digits alone.
bool IsProcessId(const std::string& argument)
{
    return !argument.empty() && std::all_of(argument.begin(), argument.end(),
                                            [](char byte) { return byte >= '0' && byte <= '9'; });
}

// INPUT OUTPUT, then the answer when the problem has answer files, then the
// contestant's process id in one of ejudge's modes: an argument of digits
// alone is the process id, any other the answer.
QUELVAR_ONCE_PER_RUN void ReadCommandLine(const std::vector<std::string>& args,
                                          RunSettings& settings)
{
    std::size_t count = args.size();
    if (count < 2 || count > 4 || args[0].empty() || args[1].empty() ||
        (count >= 3 && args[2].empty()))
        ReportUsage();
    // After a process id nothing comes but an information file, which an
    // answer named by digits alone followed by a process id would look like.
    if (count == 4 && IsProcessId(args[2]))
        ReportVerdict(Fail, "Can not tell the answer file " + args[2] + " from a process id");
    // Two names and no process id: the information file of use_info.
    if (count == 4 && !IsProcessId(args[3]))
        ReportVerdict(Fail, "Unexpected extra argument: " + args[3]);
    settings.inputName = args[0];
    if (count >= 3 && !IsProcessId(args[2]))
        settings.answerName = args[2];
    AlsoReadByTheRun(platform::StandardInput());
    checkerOutput = WrittenFile(args[1]);
    checkerOutput.ClearStale();
}

void OpenStreams(const RunSettings& settings)
{
    // Before any file opens: were standard output closed, the next file
    // opened would take its descriptor and receive the contestant's messages.
    toContestant.OpenStandardOutput("stdout");
    // Not a byte is read before the interactor asks: the contestant may be
    // waiting to be spoken to first.
    outputStream.ReadOnDemand();
    outputStream.OpenStandardInput("stdin", OutputFile);
    OpenRequiredJuryFile(inputStream, settings.inputName, InputFile);
    if (!settings.answerName.empty())
        OpenRequiredJuryFile(answerStream, settings.answerName, AnswerFile);
}

int ExitCodeOf(unsigned char code)
{
    switch (code) {
    case Accepted:
        return acceptedCode;
    case WrongAnswer:
        return wrongAnswerCode;
    case PresentationError:
    case ExtraOutput:
        return presentationErrorCode;
    default:
        return failCode;
    }
}

// The verdict text, the comment and a line feed: on standard error for the
// judges, and in OUTPUT unless an accepted run gives the checker its own.
// False when a stretch of the comment was cut short (see CutStretch).
bool WriteVerdictLine(const ContentSink& sink, std::string_view verdictText,
                      const std::vector<CommentPiece>& comment)
{
    if (!sink(verdictText))
        return true;
    bool whole = WriteCommentBlocks(comment, sink);
    sink("\n");
    return whole;
}

bool WriteCheckerOutput(const VerdictRecord& verdict)
{
    return checkerOutput.Write([&](const ContentSink& sink) {
        if (verdict.code == Accepted && contentSet) {
            sink(contentForChecker);
            return true;
        }
        return WriteVerdictLine(sink, verdict.text, verdict.comment);
    });
}

QUELVAR_ONCE_PER_RUN TellStatus Tell(const VerdictRecord& verdict)
{
    auto toJudgesLog = [](std::string_view bytes) { return platform::WriteStandardError(bytes); };
    if (verdict.code == Fail) {
        // The judges' log first: it is there even when OUTPUT cannot be.
        WriteVerdictLine(toJudgesLog, verdict.text, verdict.comment);
        if (checkerOutput.IsNamed())
            WriteCheckerOutput(verdict);
        return TellStatus::Told(failCode);
    }
    // A rejection is told by the exit code, and ejudge runs no checker then;
    // an accepted run whose OUTPUT is not there would be checked on nothing.
    if (!WriteCheckerOutput(verdict) && verdict.code == Accepted) {
        // A file cut short since the interaction: its read error is the verdict.
        if (const InStream* cut = CutStretch())
            return RefusedForCutStretch(failCode, *cut);
        return TellStatus::Refused(failCode,
                                   "Can not write to output file " + checkerOutput.Name());
    }
    WriteVerdictLine(toJudgesLog, verdict.text, verdict.comment);
    return TellStatus::Told(ExitCodeOf(verdict.code));
}

QUELVAR_ONCE_PER_RUN int TellOutOfMemory(std::string_view verdictText, std::string_view message)
{
    const std::vector<CommentPiece> comment{CommentPiece(message)};
    return Tell(VerdictRecord{Fail, verdictText, comment, {}, {}}).exitCode;
}

}  // namespace

void SetOutputForChecker(std::string content)
{
    contentForChecker = std::move(content);
    contentSet = true;
}

extern const ConventionRules ejudgeInteractiveConvention = {
    Convention::EjudgeInteractive,
    "<INPUT-FILE> <OUTPUT-FILE> [<ANSWER-FILE>] [<PROCESS-ID>] "
    "< <FROM-CONTESTANT> > <TO-CONTESTANT>",
    /*consoleForPeople=*/false,
    /*boundsComment=*/true,
    /*acceptedReadsToEnd=*/false,
    // ejudge's own checkers read a byte 26 as any other byte.
    ContentEnd::AtEndOfFile,
    ReadCommandLine,
    OpenStreams,
    Tell,
    TellOutOfMemory,
    /*writeNextPass=*/nullptr,
    // ejudge takes a score from the problem's checker, run on OUTPUT.
    PartialResults::None,
};

}  // namespace quelvar
