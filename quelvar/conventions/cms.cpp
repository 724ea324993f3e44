// The checker of CMS: the outcome as a number on standard output, a line for
// the contestant and one for the administrators on standard error.
#include "conventions/cms.h"

#include "channels/cms_contestant_line.h"
#include "channels/comment_pieces.h"
#include "core/once_per_run.h"
#include "core/score.h"
#include "platform/platform.h"
#include "streams/streams.h"
#include <quelvar/quelvar.h>

#include <optional>
#include <string>
#include <utility>

namespace quelvar {

namespace {

// CMS takes any other exit code for an evaluation that failed.
constexpr int verdictCode = 0;
constexpr int failCode = 1;

// The administrators' line as CMS takes it. CMS refuses, as an evaluation
// error, text that is not UTF-8 or holds a control character or one of
// U+007F to U+00BF, so only printable ASCII passes and every other byte
// becomes "?". The line is for a glance, not for the tokens themselves: a
// run of more than maxRun bytes without a space keeps its first and its
// last bytes around "...", and the whole stops at maxText bytes.
class AdminText {
public:
    void Feed(std::string_view bytes)
    {
        for (char byte : bytes)
            Put(Shown(static_cast<unsigned char>(byte)));
    }

    std::string Finish()
    {
        EndRun();
        if (text_.size() > maxText)
            text_.replace(maxText - ellipsis.size(), std::string::npos, ellipsis);
        return std::move(text_);
    }

private:
    static constexpr std::size_t maxRun = 40;
    static constexpr std::size_t tailSize = 9;
    static constexpr std::size_t maxText = 400;
    static constexpr std::string_view ellipsis = "...";

    static char Shown(unsigned char byte)
    {
        return byte >= 32 && byte < 127 ? static_cast<char>(byte) : '?';
    }

    void Put(char byte)
    {
        if (byte == ' ') {
            EndRun();
            Append(" ");
        } else if (!cut_) {
            run_ += byte;
            if (run_.size() > maxRun) {
                Append(std::string_view(run_).substr(0, maxRun - ellipsis.size() - tailSize));
                run_.erase(0, run_.size() - tailSize);
                cut_ = true;
            }
        } else {
            // run_ now holds the last tailSize bytes of the run.
            run_.erase(0, 1);
            run_ += byte;
        }
    }

    void EndRun()
    {
        if (cut_)
            Append(ellipsis);
        Append(run_);
        run_.clear();
        cut_ = false;
    }

    // Past maxText nothing more is shown, so a comment of any size costs
    // no more than this.
    void Append(std::string_view bytes)
    {
        if (text_.size() <= maxText)
            text_ += bytes;
    }

    std::string text_;
    std::string run_;
    bool cut_ = false;
};

// An Accepted without a score is worth the whole test.
double ScoreOf(const std::optional<Score>& score)
{
    return score ? score->value : 1.0;
}

std::string ContestantLine(double score, std::optional<std::string_view> message)
{
    if (message)
        return CmsContestantLine(*message);
    return score == 1.0   ? "translate:success"
           : score == 0.0 ? "translate:wrong"
                          : "translate:partial";
}

QUELVAR_ONCE_PER_RUN void ReadCommandLine(const std::vector<std::string>& args,
                                          RunSettings& settings)
{
    if (args.size() < 3)
        ReportUsage();
    settings.inputName = args[0];
    settings.answerName = args[1];
    settings.outputName = args[2];
    KeepExtraArguments(args, 3, settings);
}

void OpenStreams(const RunSettings& settings)
{
    // The jury's files first: a broken package is told as the judge error
    // it is, never scored as a missing output.
    OpenRequiredJuryFile(inputStream, settings.inputName, InputFile);
    OpenRequiredJuryFile(answerStream, settings.answerName, AnswerFile);
    outputStream.Open(settings.outputName, OutputFile);
}

}  // namespace

QUELVAR_ONCE_PER_RUN TellStatus TellCms(const VerdictRecord& verdict)
{
    if (verdict.code == Fail) {
        WriteFailToStandardError(verdict.text, verdict.comment);
        return TellStatus::Told(failCode);
    }
    bool accepted = verdict.code == Accepted;
    AdminText admin;
    admin.Feed(verdict.text);
    // A file cut short since the comparison is its read error, told before
    // any of this verdict.
    if (!WriteCommentBlocks(verdict.comment,
                            [&admin](std::string_view bytes) { admin.Feed(bytes); }))
        return RefusedForCutStretch(failCode, *CutStretch());
    double score = accepted ? ScoreOf(verdict.score) : 0.0;
    // The score and the messages are one verdict: without the channel of
    // the messages, no score is given either.
    if (!platform::StartedWith(platform::Standard::Error))
        return TellStatus::Refused(failCode, "Can not write the messages to standard error");
    // CMS takes whatever reached standard output for the score: a score
    // that did not get there whole is no verdict.
    if (!platform::WriteStandardOutput(ScoreDecimal(score) + "\n"))
        return TellStatus::Refused(failCode, "Can not write the score to standard output");
    // The contestant sees the first line: the verifier's own message, or
    // CMS's words for the outcome, so that nothing of the jury's answer
    // reaches them unasked.
    bool told =
        platform::WriteStandardError(ContestantLine(score, verdict.contestantMessage) + "\n") &&
        platform::WriteStandardError("ADMIN_MESSAGE: " + admin.Finish() + "\n");
    if (!told)
        return TellStatus::Refused(failCode, "Can not write the messages to standard error");
    return TellStatus::Told(verdictCode);
}

int TellCmsOutOfMemory(std::string_view verdictText, std::string_view message)
{
    const std::vector<CommentPiece> comment{CommentPiece(message)};
    return TellCms(VerdictRecord{Fail, verdictText, comment, {}, {}}).exitCode;
}

extern const ConventionRules cmsConvention = {
    Convention::Cms,
    "<INPUT-FILE> <ANSWER-FILE> <OUTPUT-FILE> [<ARGUMENT>...]",
    /*consoleForPeople=*/false,
    /*boundsComment=*/true,
    /*acceptedReadsToEnd=*/true,
    ContentEnd::AtEndOfFile,
    ReadCommandLine,
    OpenStreams,
    TellCms,
    TellCmsOutOfMemory,
    /*writeNextPass=*/nullptr,
    PartialResults::Fractions,
};

}  // namespace quelvar
