// A second, deliberately plain statement of the comparison rules: cut each
// file at its first byte 26, split on the four blanks, take a to z as A to Z
// and compare the lists. The model test and the fuzz target both hold the
// real compare against it.
#ifndef QUELVAR_TESTS_COMPARISON_MODEL_H
#define QUELVAR_TESTS_COMPARISON_MODEL_H

#include "result_record.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace model {

inline std::vector<std::string> Tokens(std::string_view file)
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

struct Judgement {
    bool accepted;
    std::string comment;
};

inline Judgement Judge(std::string_view output, std::string_view answer)
{
    std::vector<std::string> found = Tokens(output);
    std::vector<std::string> expected = Tokens(answer);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (i >= found.size())
            return {false, "file too short"};
        if (found[i] != expected[i])
            return {false, "at " + std::to_string(i + 1) + " expected: " + expected[i] +
                               ", found: " + found[i]};
    }
    if (found.size() > expected.size())
        return {false, "file too long"};
    return {true, std::to_string(expected.size())};
}

enum class Form { Console, Plain, Xml };

// What a run leaves: the exit code, standard output and the result file.
struct Channels {
    int exitCode;
    std::string console;
    std::optional<std::string> result;
};

inline Channels Expect(const Judgement& j, Form form)
{
    const int code = j.accepted ? 0 : 1;
    if (form == Form::Console)
        return {code, harness::VerdictText(code) + j.comment + " \r\n", std::nullopt};
    if (form == Form::Plain)
        return {0, "\r\n", harness::PlainResult(code, j.comment)};
    return {0, "\r\n", harness::XmlResult(code, j.comment)};
}

}  // namespace model

#endif
