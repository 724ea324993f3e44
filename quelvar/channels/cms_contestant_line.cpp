// The contestant's message made one line that CMS takes.
#include "channels/cms_contestant_line.h"

#include "channels/utf8_lead.h"

namespace quelvar {

namespace {

constexpr std::string_view translatePrefix = "translate:";

// The length of the valid UTF-8 sequence at the start of `bytes`, 0 when
// none starts there.
std::size_t SequenceLength(std::string_view bytes)
{
    unsigned char first = static_cast<unsigned char>(bytes[0]);
    if (first < 0x80)
        return 1;
    Utf8Lead lead = Utf8LeadOf(first);
    if (lead.following == 0 || bytes.size() <= lead.following)
        return 0;
    for (std::size_t i = 1; i <= lead.following; ++i) {
        unsigned char next = static_cast<unsigned char>(bytes[i]);
        unsigned char low = i == 1 ? lead.low : 0x80;
        unsigned char high = i == 1 ? lead.high : 0xBF;
        if (next < low || next > high)
            return 0;
    }
    return lead.following + 1;
}

// A valid sequence that CMS refuses: the C0 controls, and U+007F to U+00BF
// (7F, C2 80 to C2 BF), which hold the C1 controls.
bool Refused(std::string_view sequence)
{
    unsigned char first = static_cast<unsigned char>(sequence[0]);
    return first < 0x20 || first == 0x7F || first == 0xC2;
}

// The white space that CMS strips, as UTF-8: the space, and U+1680, U+2000
// to U+200A, U+2028, U+2029, U+202F, U+205F and U+3000. The others (tab,
// U+0085, U+00A0, ...) are refused characters, "?" by now.
std::size_t WhiteSpaceLength(std::string_view bytes)
{
    if (bytes[0] == ' ')
        return 1;
    if (bytes.size() < 3)
        return 0;
    unsigned char a = static_cast<unsigned char>(bytes[0]);
    unsigned char b = static_cast<unsigned char>(bytes[1]);
    unsigned char c = static_cast<unsigned char>(bytes[2]);
    bool white = (a == 0xE1 && b == 0x9A && c == 0x80) ||
                 (a == 0xE2 && b == 0x80 && (c <= 0x8A || c == 0xA8 || c == 0xA9 || c == 0xAF)) ||
                 (a == 0xE2 && b == 0x81 && c == 0x9F) || (a == 0xE3 && b == 0x80 && c == 0x80);
    return white ? 3 : 0;
}

// CMS would take the line for a name of one of its texts.
void BreakTranslatePrefix(std::string& line)
{
    std::size_t start = 0;
    while (start < line.size()) {
        std::size_t white = WhiteSpaceLength(std::string_view(line).substr(start));
        if (white == 0)
            break;
        start += white;
    }
    if (line.compare(start, translatePrefix.size(), translatePrefix) == 0)
        line[start + translatePrefix.size() - 1] = '?';
}

}  // namespace

std::string CmsContestantLine(std::string_view text)
{
    std::string line;
    line.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        if (text[at] == '\n') {
            line += ' ';
            ++at;
            continue;
        }
        std::size_t length = SequenceLength(text.substr(at));
        if (length == 0) {
            line += '?';
            ++at;
            continue;
        }
        std::string_view sequence = text.substr(at, length);
        if (Refused(sequence))
            line += '?';
        else
            line += sequence;
        at += length;
    }
    BreakTranslatePrefix(line);
    return line;
}

}  // namespace quelvar
