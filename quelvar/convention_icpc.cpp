// The output validator of the ICPC problem package format: the contestant's
// output on standard input, the verdict in files of a feedback directory
// that only the judges read, and the outcome in the exit code.
#include "conventions.h"

#include "interaction.h"
#include "platform.h"
#include "streams.h"
#include <quelvar/quelvar.h>

namespace quelvar {

namespace {

const std::string usage =
    "Program must be run with the following arguments: "
    "<INPUT-FILE> <ANSWER-FILE> <FEEDBACK-DIR> [<ARGUMENT>...] < <OUTPUT-FILE>";

constexpr int acceptedCode = 42;
constexpr int rejectedCode = 43;
// Any code but 42 and 43 is a judge error; 1 is what a crash would not give.
constexpr int failCode = 1;

// Empty until the command line has named it: a usage failure has no
// directory to write to.
std::string feedbackDirectory;

std::string FeedbackPath(const char* name)
{
    char last = feedbackDirectory.back();
    bool separated = last == '/';
#ifdef _WIN32
    separated = separated || last == '\\';
#endif
    return feedbackDirectory + (separated ? "" : "/") + name;
}

// Writes the verdict text, the comment and a line feed into the feedback
// file `name`, replacing what it held. False when any step fails.
bool WriteFeedback(const char* name, std::string_view verdictText,
                   const std::vector<CommentPiece>& comment)
{
    bool created = false;
    platform::File file = platform::OpenForWriting(FeedbackPath(name), created);
    if (file == platform::noFile)
        return false;
    bool written =
        platform::Truncate(file) && platform::WriteAll(file, verdictText) &&
        SendComment(comment,
                    [file](std::string_view bytes) { return platform::WriteAll(file, bytes); }) &&
        platform::WriteAll(file, "\n");
    return platform::Close(file) && written;
}

}  // namespace

void StartUpIcpc(const std::vector<std::string>& args)
{
    if (args.size() < 3 || args[2].empty())
        ReportVerdict(Fail, usage);
    feedbackDirectory = args[2];
    KeepExtraArguments(args, 3);
    // Standard input first: were it closed, the next file opened would
    // take its descriptor and pass for the contestant's output.
    outputStream.OpenStandardInput("stdin", OutputFile);
    inputStream.Open(args[0], InputFile);
    answerStream.Open(args[1], AnswerFile);
}

void ReportIcpc(unsigned char code, std::string_view verdictText,
                const std::vector<CommentPiece>& comment)
{
    if (code == Fail) {
        // Standard error first: it is there even when the directory is not.
        WriteFailToStandardError(verdictText, comment);
        if (!feedbackDirectory.empty())
            WriteFeedback("judgeerror.txt", verdictText, comment);
        platform::ExitProcess(failCode);
    }
    // An accepted run whose verdict cannot be recorded is no accepted run.
    if (!WriteFeedback("judgemessage.txt", verdictText, comment))
        ReportVerdict(Fail, "Can not write to feedback directory " + feedbackDirectory);
    CloseStreams();
    platform::ExitProcess(code == Accepted ? acceptedCode : rejectedCode);
}

void WriteNextPassInput(std::string_view input)
{
    // Written as every feedback file is, which ends with a line feed: the
    // one that an input ends with is not doubled.
    if (!input.empty() && input.back() == '\n')
        input.remove_suffix(1);
    if (!WriteFeedback("nextpass.in", "", {CommentPiece(input)}))
        ReportVerdict(Fail, "Can not write to feedback directory " + feedbackDirectory);
}

}  // namespace quelvar
