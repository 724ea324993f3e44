// The console line: colours, the terminal's masking of a comment, the tone.
#include "platform/console.h"

#include "channels/comment_pieces.h"
#include "channels/result_file.h"
#include "channels/terminal_mask.h"
#include "conventions/convention.h"
#include "core/once_per_run.h"
#include "platform/platform.h"

#include <quelvar/quelvar.h>

#include <algorithm>
#include <cstdio>

namespace quelvar {

namespace {

// A comment carries the contestant's bytes: on the jury's terminal they could
// be control codes that the terminal obeys, so there, and only there, they
// are masked. Files and pipes get the bytes as they are.
class ShownText {
public:
    explicit ShownText(bool terminal) : terminal_(terminal) {}

    QUELVAR_ONCE_PER_RUN void Write(std::string_view text)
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

}  // namespace

bool ConsoleCarriesTheVerdict()
{
    return ChosenRules().consoleForPeople && !ResultFileCarriesVerdict();
}

QUELVAR_ONCE_PER_RUN bool WriteCommentColored(std::uint16_t attribute,
                                              const std::vector<CommentPiece>& comment,
                                              std::string_view after)
{
    if (!ConsoleCarriesTheVerdict())
        return true;
    ShownText shown(platform::StandardOutputIsTerminal());
    SetConsoleColor(attribute);
    bool whole =
        WriteCommentBlocks(comment, [&shown](std::string_view block) { shown.Write(block); });
    shown.Write(after);
    shown.Finish();
    SetConsoleColor(plainColor);
    return whole;
}

void BeepOnce()
{
    static bool sounded = false;
    if (!sounded)
        QUELVAR_SYSTEM(Beep)();
    sounded = true;
}

void SetConsoleColor(std::uint16_t attribute)
{
    if (!ChosenRules().consoleForPeople)
        return;
    // What the program printed itself is in the colour that held while it did.
    std::fflush(stdout);
    QUELVAR_SYSTEM(SetTextAttribute)(attribute);
}

void WriteColored(std::uint16_t attribute, std::string_view text)
{
    WriteCommentColored(attribute, {CommentPiece(text)}, "");
}

}  // namespace quelvar
