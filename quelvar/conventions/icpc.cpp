// The output validator of the ICPC problem package format: the contestant's
// output on standard input, the verdict in files of a feedback directory
// that only the judges read, and the outcome in the exit code.
#include "conventions/icpc.h"

#include "channels/comment_pieces.h"
#include "channels/written_file.h"
#include "core/once_per_run.h"
#include "core/score.h"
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
// What only an accepted run leaves: the input of the next pass and a
// score, each with whether this run has written it.
WrittenFile nextPass;
bool nextPassWritten = false;
WrittenFile scoreFile;
WrittenFile multiplierFile;
const WrittenFile* scoreWritten = nullptr;
// The message for the team, which a rejection carries too.
WrittenFile teamMessage;
bool teamMessageWritten = false;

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

// Writes `text` in place of the file, with the line feed that ends a text
// file's last line added when it has none.
bool WriteText(WrittenFile& file, std::string_view text)
{
    return file.Write([text](const ContentSink& sink) {
        if (sink(text) && (text.empty() || text.back() != '\n'))
            sink("\n");
        return true;
    });
}

// The score of an Accepted in the file that its kind names: score.txt for
// points, score_multiplier.txt for a fraction. True when there is none.
bool WriteScore(const std::optional<Score>& score)
{
    if (!score)
        return true;
    WrittenFile& file = score->kind == Score::Kind::Points ? scoreFile : multiplierFile;
    if (!WriteText(file, ScoreDecimal(score->value)))
        return false;
    scoreWritten = &file;
    return true;
}

bool WriteTeamMessage(std::optional<std::string_view> message)
{
    if (!message)
        return true;
    teamMessageWritten = WriteText(teamMessage, *message);
    return teamMessageWritten;
}

// Takes back what this run wrote for a verdict that is not the one told:
// a next pass or a score for no accepted run, anything but the judge
// error for a Fail.
void WithdrawFor(unsigned char code)
{
    if (code != Accepted && nextPassWritten)
        nextPass.Withdraw();
    if (code != Accepted && scoreWritten != nullptr)
        scoreWritten->Withdraw();
    if (code == Fail && teamMessageWritten)
        teamMessage.Withdraw();
}

}  // namespace

std::string_view FeedbackDirectory()
{
    return Settings().feedbackDirectory;
}

QUELVAR_ONCE_PER_RUN void ReadIcpcCommandLine(const std::vector<std::string>& args,
                                              RunSettings& settings)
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
    scoreFile = WrittenFile(platform::PathInDirectory(directory, "score.txt"));
    multiplierFile = WrittenFile(platform::PathInDirectory(directory, "score_multiplier.txt"));
    teamMessage = WrittenFile(platform::PathInDirectory(directory, "teammessage.txt"));
    // A score or a message to the team is this pass's alone.
    for (const WrittenFile* file :
         {&judgeError, &nextPass, &scoreFile, &multiplierFile, &teamMessage})
        file->ClearStale();
}

void OpenIcpcStreams(const RunSettings& settings)
{
    // Standard input first: were it closed, the next file opened would
    // take its descriptor and pass for the contestant's output.
    outputStream.OpenStandardInput("stdin", OutputFile);
    OpenRequiredJuryFile(inputStream, settings.inputName, InputFile);
    OpenRequiredJuryFile(answerStream, settings.answerName, AnswerFile);
}

QUELVAR_ONCE_PER_RUN TellStatus TellIcpc(const VerdictRecord& verdict)
{
    // The testing system would run a next pass, or score, for no accepted
    // run, and take a score on a rejection for a judge error.
    WithdrawFor(verdict.code);
    if (verdict.code == Fail) {
        // Standard error first: it is there even when the directory is not.
        WriteFailToStandardError(verdict.text, verdict.comment);
        if (judgeError.IsNamed())
            WriteFeedback(judgeError, verdict.text, verdict.comment);
        return TellStatus::Told(failCode);
    }
    // An accepted run whose verdict cannot be recorded is no accepted run.
    // The score is read only with an Accepted; the judges' message comes
    // last, so that a Fail for any of the three takes back the others.
    bool written = (verdict.code != Accepted || WriteScore(verdict.score)) &&
                   WriteTeamMessage(verdict.contestantMessage) &&
                   WriteFeedback(judgeMessage, verdict.text, verdict.comment);
    if (!written) {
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
    // bound.
    if (!WriteText(nextPass, nextInput))
        ReportVerdict(Fail, FeedbackRefusal());
    nextPassWritten = true;
}

extern const ConventionRules icpcConvention = {
    Convention::Icpc,
    "<INPUT-FILE> <ANSWER-FILE> <FEEDBACK-DIR> [<ARGUMENT>...] < <OUTPUT-FILE>",
    /*consoleForPeople=*/false,
    /*boundsComment=*/true,
    /*acceptedReadsToEnd=*/true,
    ContentEnd::AtEndOfFile,
    ReadIcpcCommandLine,
    OpenIcpcStreams,
    TellIcpc,
    TellIcpcOutOfMemory,
    WriteIcpcNextPass,
    PartialResults::PointsOrMultiplier,
};

}  // namespace quelvar
