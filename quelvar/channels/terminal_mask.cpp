// What a terminal is shown of a comment's bytes: a UTF-8 decoder that shows
// control codes as "?".
#include "channels/terminal_mask.h"

#include "channels/utf8_lead.h"

namespace quelvar {

namespace {

// A byte outside any valid sequence: a control of every terminal, or a C1
// control of an 8-bit one.
char ShownOutsideSequence(unsigned char byte)
{
    bool control = byte < 32 || byte == 127 || (byte >= 0x80 && byte < 0xA0);
    return control ? '?' : static_cast<char>(byte);
}

}  // namespace

std::size_t TerminalMask::Mask(std::string_view block, char* shown)
{
    char* const first = shown;
    for (char c : block) {
        unsigned char byte = static_cast<unsigned char>(c);
        if (missing_ > 0) {
            if (byte < low_ || byte > high_) {
                shown = ShowBrokenSequence(shown);
                shown = ShowOrHoldLead(byte, shown);
                continue;
            }
            held_[heldCount_++] = byte;
            low_ = 0x80;
            high_ = 0xBF;
            if (--missing_ > 0)
                continue;
            // U+0080 to U+009F, C2 80 to C2 9F, are the C1 controls again.
            if (held_[0] == 0xC2 && held_[1] < 0xA0) {
                *shown++ = '?';
            } else {
                for (std::size_t i = 0; i < heldCount_; ++i)
                    *shown++ = static_cast<char>(held_[i]);
            }
            heldCount_ = 0;
            continue;
        }
        shown = ShowOrHoldLead(byte, shown);
    }
    return static_cast<std::size_t>(shown - first);
}

std::size_t TerminalMask::Finish(char* shown)
{
    return static_cast<std::size_t>(ShowBrokenSequence(shown) - shown);
}

// A byte met outside a sequence: shown, or held as the lead of one.
char* TerminalMask::ShowOrHoldLead(unsigned char byte, char* shown)
{
    Utf8Lead lead = Utf8LeadOf(byte);
    if (lead.following == 0) {
        *shown++ = ShownOutsideSequence(byte);
        return shown;
    }
    held_[0] = byte;
    heldCount_ = 1;
    missing_ = lead.following;
    low_ = lead.low;
    high_ = lead.high;
    return shown;
}

// The held bytes of a sequence that broke off, each shown as a byte outside
// any sequence.
char* TerminalMask::ShowBrokenSequence(char* shown)
{
    for (std::size_t i = 0; i < heldCount_; ++i)
        *shown++ = ShownOutsideSequence(held_[i]);
    heldCount_ = 0;
    missing_ = 0;
    low_ = 0x80;
    high_ = 0xBF;
    return shown;
}

}  // namespace quelvar
