// The contestant's message as the one line that CMS takes: every character
// CMS refuses, and every byte of broken UTF-8, shown as "?", and no line
// that CMS would take for the name of one of its own texts.
#include "channels/cms_contestant_line.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>
#include <string_view>

using namespace std::string_literals;

namespace {

TEST(CmsContestantLine, KeepsWhatCmsTakesAndMarksTheRest)
{
    const struct {
        std::string text, line;
    } cases[] = {
        {"", ""},
        {"3 of 4 found, well done!", "3 of 4 found, well done!"},
        // One line: line feeds become spaces, other controls are refused.
        {"one\ntwo\n", "one two "},
        {"a\tb\rc\0d\x1f"s, "a?b?c?d?"},
        // U+007F to U+00BF are refused, U+00C0 and above are not.
        {"\x7f", "?"},
        {"\xc2\x80\xc2\x9f\xc2\xa0\xc2\xbf", "????"},
        {"\xc3\x80 \xc3\xa9t\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x98\x80",
         "\xc3\x80 \xc3\xa9t\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x98\x80"},
        // Broken UTF-8, a "?" for each byte: lone continuations, overlong
        // forms, surrogates, beyond U+10FFFF, bytes that lead nothing, a
        // sequence cut short by the next character or by the end.
        {"\x80\xbf", "??"},
        {"\xc0\xaf\xc1\xbf", "????"},
        {"\xe0\x80\x80\xf0\x80\x80\x80", "???????"},
        {"\xed\xa0\x80", "???"},
        {"\xf4\x90\x80\x80\xf5\xff", "??????"},
        {"\xe6\x97x", "??x"},
        {"\xf0\x9f\x98", "???"},
        // A leading "translate:" names a text of CMS's own, even after the
        // white space that CMS strips.
        {"translate:success", "translate?success"},
        {"translate:", "translate?"},
        {"  translate:x", "  translate?x"},
        {"\ntranslate:x", " translate?x"},
        {"\xe3\x80\x80\xe2\x80\x8a translate:x", "\xe3\x80\x80\xe2\x80\x8a translate?x"},
        {"\ttranslate:x", "?translate:x"},
        {"Translate:x", "Translate:x"},
        {"not translate:x", "not translate:x"},
        {"translate", "translate"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(quelvar::CmsContestantLine(c.text), c.line) << c.text;
}

// A plain statement of UTF-8 by code point values, apart from the lead
// table the library reads: the code point of the sequence at the start of
// `bytes` and its length, or nothing when no valid one starts there.
struct Decoded {
    char32_t point;
    std::size_t length;
};

std::optional<Decoded> Decode(std::string_view bytes)
{
    unsigned char first = static_cast<unsigned char>(bytes[0]);
    std::size_t length = first < 0x80       ? 1
                         : first >> 5 == 6  ? 2
                         : first >> 4 == 14 ? 3
                         : first >> 3 == 30 ? 4
                                            : 0;
    if (length == 0 || bytes.size() < length)
        return std::nullopt;
    char32_t point = length == 1 ? first : first & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        unsigned char next = static_cast<unsigned char>(bytes[i]);
        if (next >> 6 != 2)
            return std::nullopt;
        point = point << 6 | (next & 0x3F);
    }
    const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < least[length] || (point >= 0xD800 && point <= 0xDFFF) || point > 0x10FFFF)
        return std::nullopt;
    return Decoded{point, length};
}

// What CMS strips before it looks for "translate:": Python's white space
// that is not refused anyway.
bool StrippedByCms(char32_t point)
{
    return point == ' ' || point == 0x1680 || (point >= 0x2000 && point <= 0x200A) ||
           point == 0x2028 || point == 0x2029 || point == 0x202F || point == 0x205F ||
           point == 0x3000;
}

std::string ModelLine(std::string_view text)
{
    std::string line;
    for (std::size_t at = 0; at < text.size();) {
        std::optional<Decoded> decoded = Decode(text.substr(at));
        if (!decoded) {
            line += '?';
            ++at;
            continue;
        }
        char32_t point = decoded->point;
        if (point == '\n')
            line += ' ';
        else if (point < 0x20 || (point >= 0x7F && point <= 0xBF))
            line += '?';
        else
            line += text.substr(at, decoded->length);
        at += decoded->length;
    }
    std::size_t start = 0;
    while (start < line.size()) {
        std::optional<Decoded> decoded = Decode(std::string_view(line).substr(start));
        if (!decoded || !StrippedByCms(decoded->point))
            break;
        start += decoded->length;
    }
    if (line.compare(start, 10, "translate:") == 0)
        line[start + 9] = '?';
    return line;
}

// Random texts of the bytes that matter (leads, continuations, controls,
// the letters of "translate:", white space) against the plain model.
TEST(CmsContestantLine, AgreesWithAPlainModelOnRandomTexts)
{
    const std::string pieces[] = {
        "translate:",   " ",        "\n",   "\t",           "a",
        "\x7f",         "\xc2",     "\xc3", "\xe0",         "\xe2",
        "\xed",         "\xf0",     "\xf4", "\xf5",         "\x80",
        "\x9a",         "\xa0",     "\xbf", "\xe3\x80\x80", "\xe1\x9a\x80",
        "\xe2\x80\x8a", "\xc2\x85", "\0"s};
    std::mt19937 random(29);
    std::uniform_int_distribution<std::size_t> count(0, 12);
    std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1);
    for (int round = 0; round < 100000; ++round) {
        std::string text;
        for (std::size_t n = count(random); n > 0; --n)
            text += pieces[piece(random)];
        ASSERT_EQ(quelvar::CmsContestantLine(text), ModelLine(text)) << round;
    }
}

}  // namespace
