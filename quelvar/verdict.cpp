// Verdict reporting: the one way out of every run.
#include "comment.h"
#include "platform.h"
#include "result_file.h"
#include <quelvar/quelvar.h>

#include <algorithm>

namespace quelvar {

namespace {

struct VerdictStyle {
    std::string_view text;
    std::uint16_t color;
};

constexpr VerdictStyle styles[] = {
    {"ok ", 10},                   // Accepted
    {"wrong answer ", 12},         // WrongAnswer
    {"wrong output format ", 12},  // PresentationError
    {"FAIL ", 12},                 // Fail
    {"wrong output format ", 11},  // ExtraOutput
};

constexpr std::uint16_t plainColor = 7;

// A failure to write the result file is reported as a second Fail; the
// tone belongs to the run, not to each report.
void BeepOnce()
{
    static bool sounded = false;
    if (!sounded)
        platform::Beep();
    sounded = true;
}

bool IsControl(unsigned char byte)
{
    return byte < 32 || byte == 127;
}

// A comment carries the contestant's bytes: on the jury's terminal they could
// be escape sequences that the terminal obeys, so there, and only there,
// control bytes are shown as "?". Files and pipes get the bytes as they are.
void WriteShown(std::string_view text, bool terminal)
{
    if (!terminal) {
        platform::WriteStandardOutput(text);
        return;
    }
    char shown[4096];
    while (!text.empty()) {
        std::size_t size = std::min(text.size(), sizeof shown);
        std::transform(text.begin(), text.begin() + size, shown,
                       [](char c) { return IsControl(static_cast<unsigned char>(c)) ? '?' : c; });
        platform::WriteStandardOutput(std::string_view(shown, size));
        text.remove_prefix(size);
    }
}

// WriteColored for a comment in pieces followed by `after`, so that a
// comment of hundreds of megabytes is neither held nor copied to add its
// blank. Returns the stream of a stretch that could not be read, or null.
const InStream* WriteCommentColored(std::uint16_t attribute,
                                    const std::vector<CommentPiece>& comment,
                                    std::string_view after)
{
    if (!resultFileName.empty())
        return nullptr;
    bool terminal = platform::StandardOutputIsTerminal();
    SetConsoleColor(attribute);
    const InStream* unread =
        WriteCommentBlocks(comment, [&](std::string_view block) { WriteShown(block, terminal); });
    WriteShown(after, terminal);
    SetConsoleColor(plainColor);
    return unread;
}

// A stretch of a comment that cannot be read again is the failure its
// stream would report on reading it.
[[noreturn]] void ReportUnreadable(const InStream& stream)
{
    stream.Report(Fail, "Read error" + stream.Name());
}

bool HasStretch(const std::vector<CommentPiece>& comment)
{
    return std::any_of(comment.begin(), comment.end(),
                       [](const CommentPiece& piece) { return piece.stream != nullptr; });
}

}  // namespace

void SetConsoleColor(std::uint16_t attribute)
{
    platform::SetTextAttribute(attribute);
}

void WriteColored(std::uint16_t attribute, std::string_view text)
{
    WriteCommentColored(attribute, {CommentPiece(text)}, "");
}

void ReportVerdict(unsigned char code, const std::string& comment)
{
    ReportVerdict(code, std::vector<CommentPiece>{CommentPiece(comment)});
}

void ReportVerdict(unsigned char code, const std::vector<CommentPiece>& comment)
{
    if (code == Accepted && !outputStream.AtEndAfterBlanks())
        ReportVerdict(ExtraOutput, comment);
    if (code > ExtraOutput)
        ReportVerdict(Fail, "What is the code ??? ");

    // A stretch is read through before anything is told, so that a read
    // error is the verdict, not the end of a verdict told in part. Each
    // stretch costs one more read, from the system's cache.
    if (code != ExtraOutput && HasStretch(comment))
        if (const InStream* unread = WriteCommentBlocks(comment, [](std::string_view) {}))
            ReportUnreadable(*unread);

    // Whatever the program printed itself comes before the verdict line.
    std::fflush(stdout);
    if (code == Fail)
        BeepOnce();
    WriteColored(styles[code].color, styles[code].text);

    std::string_view text = styles[code].text;
    const std::vector<CommentPiece> extraOutput{"Extra information in output file"};
    const std::vector<CommentPiece>& written = code == ExtraOutput ? extraOutput : comment;
    if (code == ExtraOutput)
        code = PresentationError;
    if (!resultFileName.empty()) {
        const InStream* unread = nullptr;
        if (!WriteResultFile(resultFileName, xmlResult, code, text, written, unread)) {
            // A file cut short since the check: the Fail replaces the record.
            if (unread != nullptr)
                ReportUnreadable(*unread);
            // Told on the console, so that the result file is never tried twice.
            resultFileName.clear();
            ReportVerdict(Fail, "Can not write to Result file");
        }
    }

    if (const InStream* unread = WriteCommentColored(plainColor, written, " "))
        ReportUnreadable(*unread);
    platform::WriteStandardOutput("\r\n");
    if (code == Fail)
        platform::ExitProcess(Fail);

    inputStream.Close();
    outputStream.Close();
    answerStream.Close();
    SetConsoleColor(plainColor);
    platform::ExitProcess(code == Accepted || !resultFileName.empty() ? 0 : code);
}

}  // namespace quelvar
