// The checker of an ejudge problem with use_corr = 1 and use_info = 0: the
// three files by name, the verdict in the exit code, which ejudge reads as
// ours, and on standard error, the judges' log; and for a scoring checker
// the points, in both of the forms that ejudge's checker modes read.
#include "channels/comment_pieces.h"
#include "conventions/named_files.h"
#include "core/once_per_run.h"
#include "core/score.h"
#include "platform/platform.h"

#include <quelvar/quelvar.h>

namespace quelvar {

namespace {

// Our own convention's codes; ejudge also reads 4 as 2 and 5 as 1.
constexpr int exitCodes[] = {0, 1, 2, 3, 2};

// ejudge passes the answer only under use_corr = 1, and the test's
// information file after it under use_info = 1: a checker that is never
// given the answer, or one that would take the jury's file for something of
// its own, can judge nothing.
QUELVAR_ONCE_PER_RUN void ReadCommandLine(const std::vector<std::string>& args,
                                          RunSettings& settings)
{
    if (args.size() == 4)
        ReportVerdict(Fail, "Unexpected extra argument: " + args[3]);
    if (args.size() != 3)
        ReportUsage();
    settings.inputName = args[0];
    settings.outputName = args[1];
    settings.answerName = args[2];
}

// False when a stretch of the comment was cut short (see CutStretch).
bool WriteVerdictLine(std::string_view verdictText, const std::vector<CommentPiece>& comment)
{
    if (!platform::WriteStandardError(verdictText))
        return true;
    bool whole = WriteCommentBlocks(
        comment, [](std::string_view bytes) { return platform::WriteStandardError(bytes); });
    platform::WriteStandardError("\n");
    return whole;
}

// ejudge's scores are whole numbers, which ReportPoints has checked.
std::string WholePoints(double points)
{
    return std::to_string(static_cast<long long>(points));
}

QUELVAR_ONCE_PER_RUN TellStatus Tell(const VerdictRecord& verdict)
{
    if (verdict.code == Accepted && verdict.score) {
        // One mode reads standard output, the other a line of standard
        // error: each logs what the other reads.
        std::string points = WholePoints(verdict.score->value);
        if (!platform::WriteStandardOutput(points + "\n") ||
            !platform::WriteStandardError("points " + points + "\n"))
            return TellStatus::Refused(exitCodes[Fail], "Can not write the score");
    }
    // The log is the judges' alone: a verdict is told by its exit code.
    if (!WriteVerdictLine(verdict.text, verdict.comment) && verdict.code != Fail)
        return RefusedForCutStretch(exitCodes[Fail], *CutStretch());
    return TellStatus::Told(exitCodes[verdict.code]);
}

QUELVAR_ONCE_PER_RUN int TellOutOfMemory(std::string_view verdictText, std::string_view message)
{
    WriteVerdictLine(verdictText, {CommentPiece(message)});
    return exitCodes[Fail];
}

}  // namespace

extern const ConventionRules ejudgeConvention = {
    Convention::Ejudge,
    "<INPUT-FILE> <OUTPUT-FILE> <ANSWER-FILE>",
    /*consoleForPeople=*/false,
    /*boundsComment=*/true,
    /*acceptedReadsToEnd=*/true,
    // ejudge's own checkers read a byte 26 as any other byte.
    ContentEnd::AtEndOfFile,
    ReadCommandLine,
    OpenNamedStreams,
    Tell,
    TellOutOfMemory,
    /*writeNextPass=*/nullptr,
    PartialResults::WholePoints,
};

}  // namespace quelvar
