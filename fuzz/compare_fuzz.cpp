// Fuzzing the comparison: the fuzzer's bytes become an answer and an output,
// compare judges them as files, and its verdict is held against the plain
// rule: the token lists of both, cut at the first byte 26, with a to z as A
// to Z, are equal.
//
// Input: byte 0 picks the result form (its value modulo 3: none, plain,
// XML), bytes 1 and 2 give the length of the answer (big-endian, cut to
// what there is), the answer follows and the rest is the output.
#include "fuzz_run.h"

#include <compare_tokens.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::vector<std::string> Tokens(std::string_view file)
{
    file = file.substr(0, file.find('\x1A'));
    std::vector<std::string> tokens;
    std::string token;
    for (char c : file) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            if (!token.empty())
                tokens.push_back(token);
            token.clear();
        } else {
            token += c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
        }
    }
    if (!token.empty())
        tokens.push_back(token);
    return tokens;
}

// The comment of the verdict, and whether it is accepted.
std::pair<bool, std::string> Judge(std::string_view answer, std::string_view output)
{
    std::vector<std::string> expected = Tokens(answer);
    std::vector<std::string> found = Tokens(output);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (i == found.size())
            return {false, "file too short"};
        if (found[i] != expected[i])
            return {false, "at " + std::to_string(i + 1) + " expected: " + expected[i] +
                               ", found: " + found[i]};
    }
    if (found.size() > expected.size())
        return {false, "file too long"};
    return {true, std::to_string(expected.size())};
}

std::string XmlText(std::string_view text)
{
    std::string xml;
    for (char c : text) {
        unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 32)
            xml += '.';
        else if (c == '&')
            xml += "&amp;";
        else if (c == '<')
            xml += "&lt;";
        else
            xml += byte >= 128 ? '?' : c;
    }
    return xml;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3)
        return 0;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    int form = data[0] % 3;
    std::size_t answerSize = std::min<std::size_t>(data[1] << 8 | data[2], size - 3);
    std::string_view answer = bytes.substr(3, answerSize);
    std::string_view output = bytes.substr(3 + answerSize);

    std::vector<std::string> args{fuzz::WriteFile("in.txt", ""), fuzz::WriteFile("out.txt", output),
                                  fuzz::WriteFile("ans.txt", answer)};
    if (form > 0)
        args.push_back(fuzz::Path("res.txt"));
    if (form > 1)
        args.push_back("-APpes");
    fuzz::Verdict verdict = fuzz::Run(args, CompareTokens);

    auto [accepted, comment] = Judge(answer, output);
    std::string text = accepted ? "ok " : "wrong answer ";
    std::string exitCode = "exit code " + std::to_string(verdict.exitCode);
    if (form == 0) {
        fuzz::Check(verdict.exitCode == (accepted ? 0 : 1), exitCode);
        fuzz::Check(verdict.console == text + comment + " \r\n", "console: " + verdict.console);
        return 0;
    }
    fuzz::Check(verdict.exitCode == 0, exitCode);
    fuzz::Check(verdict.console == "\r\n", "console: " + verdict.console);
    std::string expected =
        form == 1 ? ".Quelvar Result Number = " + std::string(accepted ? "0" : "1") +
                        "\r\n.Result name (optional) = " + text +
                        "\r\n.Check Comments = " + comment + "\r\n"
                  : std::string("<result outcome = \"") + (accepted ? "accepted" : "wrong-answer") +
                        "\">" + XmlText(comment) + "</result>\r\n";
    std::optional<std::string> result = fuzz::ReadFile("res.txt");
    fuzz::Check(result == expected,
                "result file: " + result.value_or("(none)") + "\nexpected: " + expected);
    return 0;
}
