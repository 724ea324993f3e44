// Verdict reporting: the one way out of every run.
#include "comment.h"
#include "conventions.h"
#include "interaction.h"
#include "out_of_memory.h"
#include "platform.h"
#include "result_file.h"
#include "streams.h"
#include "terminal_mask.h"

#include <quelvar/quelvar.h>

#include <algorithm>
#include <cstdio>
#include <new>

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

constexpr std::string_view extraOutputComment = "Extra information in output file";

// A failure to write the result file is reported as a second Fail; the
// tone belongs to the run, not to each report.
void BeepOnce()
{
    static bool sounded = false;
    if (!sounded)
        QUELVAR_SYSTEM(Beep)();
    sounded = true;
}

// A comment carries the contestant's bytes: on the jury's terminal they could
// be control codes that the terminal obeys, so there, and only there, they
// are masked. Files and pipes get the bytes as they are.
class ShownText {
public:
    explicit ShownText(bool terminal) : terminal_(terminal) {}

    void Write(std::string_view text)
    {
        if (!terminal_) {
            platform::WriteStandardOutput(text);
            return;
        }
        while (!text.empty()) {
            std::size_t size = std::min(text.size(), blockSize);
            platform::WriteStandardOutput(
                std::string_view(shown_, mask_.Mask(text.substr(0, size), shown_)));
            text.remove_prefix(size);
        }
    }

    // The end of the text, after its last piece.
    void Finish()
    {
        if (terminal_)
            platform::WriteStandardOutput(std::string_view(shown_, mask_.Finish(shown_)));
    }

private:
    // The masked copy lives on the stack: a page of it is plenty.
    static constexpr std::size_t blockSize = 4096;
    bool terminal_;
    TerminalMask mask_;
    char shown_[TerminalMask::MostShown(blockSize)];
};

bool ConsoleCarriesTheVerdict()
{
    // Under the other conventions standard output is no console for people.
    return resultFileName.empty() && convention == Convention::Quelvar;
}

// WriteColored for a text in pieces followed by `after`, a block at a time,
// so that a comment of gigabytes is neither held nor copied to add its
// blank. Returns the stream of a stretch that could not be read again, or
// null.
const InStream* WriteCommentColored(std::uint16_t attribute,
                                    const std::vector<CommentPiece>& comment,
                                    std::string_view after)
{
    if (!ConsoleCarriesTheVerdict())
        return nullptr;
    ShownText shown(platform::StandardOutputIsTerminal());
    SetConsoleColor(attribute);
    const InStream* unread =
        WriteCommentBlocks(comment, [&shown](std::string_view block) { shown.Write(block); });
    shown.Write(after);
    shown.Finish();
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

// Set aside at start-up for the report of running out of memory, which
// needs a few small allocations (its one-piece comment, a feedback file's
// path) when there is none left to give.
char* memoryReserve = nullptr;
constexpr std::size_t memoryReserveSize = 16384;

// The new handler. Every text it writes is a constant, and the one text
// that would be built, the comment with its blank, goes out in pieces;
// the one-piece comments it hands on come out of the reserve.
[[noreturn]] void ReportOutOfMemory()
{
    // Should the report itself run short, operator new throws and the
    // process ends, instead of coming back here for ever.
    std::set_new_handler(nullptr);
    delete[] memoryReserve;
    memoryReserve = nullptr;

    constexpr std::string_view message = "Out of memory";
    // The reserve covers the few small strings that the feedback files of
    // the other conventions need.
    if (convention != Convention::Quelvar)
        ReportByConvention(Fail, styles[Fail].text, {CommentPiece(message)});
    std::fflush(stdout);
    BeepOnce();
    // Written first, so that a file that cannot take it leaves the whole
    // line to the console; clear() frees nothing and allocates nothing.
    const InStream* unread = nullptr;
    if (!resultFileName.empty() &&
        !WriteResultFile(resultFileName, xmlResult, Fail, styles[Fail].text,
                         {CommentPiece(message)}, unread))
        resultFileName.clear();
    WriteCommentColored(styles[Fail].color, {CommentPiece(styles[Fail].text)}, "");
    WriteCommentColored(plainColor, {CommentPiece(message)}, " ");
    platform::WriteStandardOutput("\r\n");
    platform::ExitProcess(Fail);
}

}  // namespace

void HandleOutOfMemory()
{
    if (memoryReserve == nullptr)
        memoryReserve = new char[memoryReserveSize];
    std::set_new_handler(ReportOutOfMemory);
}

void SetConsoleColor(std::uint16_t attribute)
{
    if (convention != Convention::Quelvar)
        return;
    // What the program printed itself is in the colour that held while it did.
    std::fflush(stdout);
    QUELVAR_SYSTEM(SetTextAttribute)(attribute);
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
    // An interactor decides when the contestant is done, not the end of the
    // output, which comes only when the contestant exits.
    if (code == Accepted && !IsInteraction() && !outputStream.AtEndAfterBlanks())
        ReportVerdict(ExtraOutput, comment);
    if (code > ExtraOutput)
        ReportVerdict(Fail, "What is the code ??? ");

    // A stretch is read through before anything is told, so that a read
    // error is the verdict, not the end of a verdict told in part. Each
    // stretch costs one more read, from the system's cache.
    if (code != ExtraOutput && HasStretch(comment))
        if (const InStream* unread = WriteCommentBlocks(comment, [](std::string_view) {}))
            ReportUnreadable(*unread);

    const std::vector<CommentPiece> extraOutput{CommentPiece(extraOutputComment)};
    const std::vector<CommentPiece>& written = code == ExtraOutput ? extraOutput : comment;
    if (convention != Convention::Quelvar)
        ReportByConvention(code, styles[code].text, written);

    // Whatever the program printed itself comes before the verdict line.
    std::fflush(stdout);
    if (code == Fail)
        BeepOnce();
    WriteColored(styles[code].color, styles[code].text);

    std::string_view text = styles[code].text;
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

    CloseStreams();
    SetConsoleColor(plainColor);
    platform::ExitProcess(code == Accepted || !resultFileName.empty() ? 0 : code);
}

}  // namespace quelvar
