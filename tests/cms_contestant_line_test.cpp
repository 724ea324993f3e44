// The contestant's message as the one line that CMS takes: every character
// CMS refuses, and every byte of broken UTF-8, shown as "?", and no line
// that CMS would take for the name of one of its own texts.
#include "channels/cms_contestant_line.h"

#include <gtest/gtest.h>
#include <string>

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

}  // namespace
