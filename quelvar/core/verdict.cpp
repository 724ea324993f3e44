// The verdict: the one way out of every run. What the verdict is gets
// decided here; the chosen convention tells it.
#include "core/verdict.h"

#include "channels/bounded_comment.h"
#include "channels/comment_pieces.h"
#include "conventions/convention.h"
#include "core/contestant_message.h"
#include "core/once_per_run.h"
#include "core/score.h"
#include "platform/platform.h"
#include "streams/interaction.h"
#include "streams/streams.h"

#include <quelvar/quelvar.h>

#include <cstdio>
#include <utility>

namespace quelvar {

namespace {

constexpr std::string_view extraOutputComment = "Extra information in output file";

// The score belongs to the Accepted that ReportScore or ReportPoints
// reports, and to no other verdict.
std::optional<Score> ScoreOf(unsigned char code)
{
    return code == Accepted ? ToldScore() : std::nullopt;
}

// Tells one verdict on the chosen convention's channels; refused when a
// stretch of the comment cannot be read, or a channel cannot take it.
QUELVAR_ONCE_PER_RUN TellStatus Tell(unsigned char code, const std::vector<CommentPiece>& comment)
{
    const ConventionRules& rules = ChosenRules();
    const std::vector<CommentPiece> extraOutput{CommentPiece(extraOutputComment)};
    const std::vector<CommentPiece>& written = code == ExtraOutput ? extraOutput : comment;
    // Only what the convention tells is read.
    std::vector<CommentPiece> bounded;
    if (rules.boundsComment)
        bounded = BoundedComment(written);
    const std::vector<CommentPiece>& told = rules.boundsComment ? bounded : written;
    // A stretch is read through before anything is told, so that a read
    // error is the verdict, not the end of a verdict told in part.
    if (!ReadEveryStretch(told))
        return RefusedForCutStretch(Fail, *CutStretch());

    // Whatever the program printed itself comes before the verdict.
    std::fflush(stdout);
    // What an interactor wrote last, "correct" say, reaches the contestant
    // before the verdict is told; a Fail ends the run as it stands.
    if (code != Fail)
        SendLastMessages();
    TellStatus status = rules.tell(
        VerdictRecord{code, VerdictText(code), told, ScoreOf(code), ContestantMessage()});
    // A Fail leaves the files to the system.
    if (code != Fail && !status.IsRefused())
        CloseStreams();
    return status;
}

}  // namespace

QUELVAR_ONCE_PER_RUN void ReportVerdict(unsigned char code, const std::string& comment)
{
    ReportVerdict(code, std::vector<CommentPiece>{CommentPiece(comment)});
}

// The one way out: the verdict judged, told, and at most one Fail told in
// its place, then the exit.
QUELVAR_ONCE_PER_RUN void ReportVerdict(unsigned char code,
                                        const std::vector<CommentPiece>& comment)
{
    // Looking past what was read may meet a read error, which that read
    // reports as the verdict instead, before anything is told.
    if (code == Accepted && ChosenRules().acceptedReadsToEnd && !outputStream.AtEndAfterBlanks())
        code = ExtraOutput;
    // An input that holds more than was read is no valid input, whether the
    // validator looked for its end or not.
    if (code == Accepted && ChosenRules().judgesInput)
        inputStream.ReadEndOfFile();
    // Extra output is the library's verdict, told with its own comment: a
    // message the verifier wrote the contestant for another would mislead.
    if (code == ExtraOutput)
        DropContestantMessage();
    TellStatus status = code > ExtraOutput ? TellStatus::Refused(Fail, "What is the code ??? ")
                                           : Tell(code, comment);
    if (status.IsRefused()) {
        // The comment is text alone, which no convention refuses.
        const std::string failure = std::move(status.failure);
        status = Tell(Fail, {CommentPiece(failure)});
    }
    platform::ExitProcess(status.exitCode);
}

}  // namespace quelvar
