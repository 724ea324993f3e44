// Verdict reporting: the one way out of every run.
#include "out_of_memory.h"
#include "platform.h"
#include "result_file.h"
#include <quelvar/quelvar.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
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

// WriteColored for a text given in pieces, so that a comment of hundreds of
// megabytes is not copied only to add its blank.
void WritePiecesColored(std::uint16_t attribute, std::initializer_list<std::string_view> pieces)
{
    if (!resultFileName.empty())
        return;
    bool terminal = platform::StandardOutputIsTerminal();
    SetConsoleColor(attribute);
    for (std::string_view piece : pieces)
        WriteShown(piece, terminal);
    SetConsoleColor(plainColor);
}

// Set aside at start-up for the report of running out of memory: the C
// library may want a little on that path (the result file's FILE and its
// buffer), when there is none left to give.
char* memoryReserve = nullptr;
constexpr std::size_t memoryReserveSize = 16384;

// The new handler. Every text it writes is a constant, and the one text
// that would be built, the comment with its blank, goes out in pieces.
[[noreturn]] void ReportOutOfMemory()
{
    // Should the report itself run short, operator new throws and the
    // process ends, instead of coming back here for ever.
    std::set_new_handler(nullptr);
    delete[] memoryReserve;
    memoryReserve = nullptr;

    constexpr std::string_view message = "Out of memory";
    std::fflush(stdout);
    BeepOnce();
    // Written first, so that a file that cannot take it leaves the whole
    // line to the console; clear() frees nothing and allocates nothing.
    if (!resultFileName.empty() &&
        !WriteResultFile(resultFileName, xmlResult, Fail, styles[Fail].text, message))
        resultFileName.clear();
    WritePiecesColored(styles[Fail].color, {styles[Fail].text});
    WritePiecesColored(plainColor, {message, " "});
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
    // What the program printed itself is in the colour that held while it did.
    std::fflush(stdout);
    platform::SetTextAttribute(attribute);
}

void WriteColored(std::uint16_t attribute, std::string_view text)
{
    WritePiecesColored(attribute, {text});
}

void ReportVerdict(unsigned char code, const std::string& comment)
{
    if (code == Accepted && !outputStream.AtEndAfterBlanks())
        ReportVerdict(ExtraOutput, comment);
    if (code > ExtraOutput)
        ReportVerdict(Fail, "What is the code ??? ");

    // Whatever the program printed itself comes before the verdict line.
    std::fflush(stdout);
    if (code == Fail)
        BeepOnce();
    WriteColored(styles[code].color, styles[code].text);

    std::string_view text = styles[code].text;
    std::string_view written = comment;
    if (code == ExtraOutput) {
        code = PresentationError;
        written = "Extra information in output file";
    }
    if (!resultFileName.empty() &&
        !WriteResultFile(resultFileName, xmlResult, code, text, written)) {
        // Told on the console, so that the result file is never tried twice.
        resultFileName.clear();
        ReportVerdict(Fail, "Can not write to Result file");
    }

    WritePiecesColored(plainColor, {written, " "});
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
