// The result file as a verifier writes it, in both forms: the one place the
// tests spell out its layout. Header-only, so that the fuzz targets, which
// have no harness, share it.
#ifndef QUELVAR_TESTS_RESULT_RECORD_H
#define QUELVAR_TESTS_RESULT_RECORD_H

#include <string>
#include <string_view>

namespace harness {

// The verdict text of a written code, 0 to 3 (an extra output is written
// as 2).
inline std::string VerdictText(int code)
{
    const char* const texts[] = {"ok ", "wrong answer ", "wrong output format ", "FAIL "};
    return texts[code];
}

// The plain form: three lines, the comment as it is. The head is all that
// comes before the comment, for a test that reads a huge one in pieces; a
// line end follows it.
inline std::string PlainResultHead(int code)
{
    return ".Quelvar Result Number = " + std::to_string(code) +
           "\r\n.Result name (optional) = " + VerdictText(code) + "\r\n.Check Comments = ";
}

inline std::string PlainResult(int code, std::string_view comment)
{
    return PlainResultHead(code) + std::string(comment) + "\r\n";
}

// What the XML form makes of a comment's bytes: a dot for each byte below
// 32, a question mark for each above 127, entities for & and <, and every
// other byte as it is.
inline std::string XmlEscaped(std::string_view text)
{
    std::string escaped;
    for (char c : text) {
        unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 32)
            escaped += '.';
        else if (byte == '&')
            escaped += "&amp;";
        else if (byte == '<')
            escaped += "&lt;";
        else if (byte >= 128)
            escaped += '?';
        else
            escaped += c;
    }
    return escaped;
}

// The XML form: one line, the comment escaped.
inline std::string XmlResult(int code, std::string_view comment)
{
    const char* const names[] = {"accepted", "wrong-answer", "presentation-error", "fail"};
    return std::string("<result outcome = \"") + names[code] + "\">" + XmlEscaped(comment) +
           "</result>\r\n";
}

}  // namespace harness

#endif
