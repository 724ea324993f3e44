// The verdict: the one way out of every run. What the verdict is gets
// decided here; the chosen convention tells it.
#include "core/verdict.h"

#include "channels/bounded_comment.h"
#include "channels/comment_pieces.h"
#include "conventions/convention.h"
#include "core/contestant_message.h"
#include "platform/platform.h"
#include "streams/interaction.h"
#include "streams/streams.h"

#include <quelvar/quelvar.h>

#include <algorithm>
#include <cstdio>

namespace quelvar {

namespace {

constexpr std::string_view verdictTexts[] = {
    "ok ",                   // Accepted
    "wrong answer ",         // WrongAnswer
    "wrong output format ",  // PresentationError
    "FAIL ",                 // Fail
    "wrong output format ",  // ExtraOutput
};

constexpr std::string_view extraOutputComment = "Extra information in output file";

bool HasStretch(const std::vector<CommentPiece>& comment)
{
    return std::any_of(comment.begin(), comment.end(),
                       [](const CommentPiece& piece) { return piece.stream != nullptr; });
}

// A stretch is read through before anything is told, so that a read error
// is the verdict, not the end of a verdict told in part. Each stretch costs
// one more read, from the system's cache.
void ReadEveryStretch(const std::vector<CommentPiece>& comment)
{
    if (HasStretch(comment))
        if (const InStream* unread = WriteCommentBlocks(comment, [](std::string_view) {}))
            ReportUnreadable(*unread);
}

}  // namespace

std::string_view VerdictText(unsigned char code)
{
    return verdictTexts[code];
}

void ReportUnreadable(const InStream& stream)
{
    stream.Report(Fail, "Read error" + stream.Name());
}

void ReportVerdict(unsigned char code, const std::string& comment)
{
    ReportVerdict(code, std::vector<CommentPiece>{CommentPiece(comment)});
}

void ReportVerdict(unsigned char code, const std::vector<CommentPiece>& comment)
{
    const ConventionRules& rules = ChosenRules();
    if (code == Accepted && rules.acceptedReadsToEnd && !outputStream.AtEndAfterBlanks())
        ReportVerdict(ExtraOutput, comment);
    if (code > ExtraOutput)
        ReportVerdict(Fail, "What is the code ??? ");
    // Extra output is the library's verdict, told with its own comment: a
    // message the verifier wrote the contestant for another would mislead.
    if (code == ExtraOutput)
        DropContestantMessage();

    const std::vector<CommentPiece> extraOutput{CommentPiece(extraOutputComment)};
    const std::vector<CommentPiece>& written = code == ExtraOutput ? extraOutput : comment;
    // Only what the convention tells is read.
    std::vector<CommentPiece> bounded;
    if (rules.boundsComment)
        bounded = BoundedComment(written);
    const std::vector<CommentPiece>& told = rules.boundsComment ? bounded : written;
    ReadEveryStretch(told);

    // Whatever the program printed itself comes before the verdict.
    std::fflush(stdout);
    // What an interactor wrote last, "correct" say, reaches the contestant
    // before the verdict is told; a Fail ends the run as it stands.
    if (code != Fail)
        SendLastMessages();
    int exitCode = rules.tell(code, verdictTexts[code], told);
    // A Fail leaves the files to the system.
    if (code != Fail)
        CloseStreams();
    platform::ExitProcess(exitCode);
}

}  // namespace quelvar
