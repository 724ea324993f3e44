// A plain model of the ICPC default validator, with or without its flags,
// as compare-icpc takes them: the files split into runs of the six
// whitespace bytes and tokens, no byte ending a file early, numbers read
// by a plain statement of their syntax and the C library's strtod, and the
// judgement made pair by pair. The model test and the fuzz target both hold
// compare-icpc against it.
#ifndef QUELVAR_TESTS_FLAGS_MODEL_H
#define QUELVAR_TESTS_FLAGS_MODEL_H

#include "real_syntax_model.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace flags_model {

struct Flags {
    bool caseSensitive = false, spaces = false, reals = false;
    double absolute = 0, relative = 0;
    std::vector<std::string> arguments;
};

// Blank runs and tokens in turn: runs[k] is the run before tokens[k], and
// the last run the one after the last token.
struct Split {
    std::vector<std::string> runs, tokens;
};

inline bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

inline Split SplitFile(const std::string& file)
{
    Split split;
    split.runs.emplace_back();
    bool inToken = false;
    for (char c : file) {
        if (IsBlank(c) && inToken)
            split.runs.emplace_back();
        if (!IsBlank(c) && !inToken)
            split.tokens.emplace_back();
        inToken = !IsBlank(c);
        (inToken ? split.tokens.back() : split.runs.back()) += c;
    }
    if (split.runs.size() == split.tokens.size())
        split.runs.emplace_back();
    return split;
}

inline std::string Upper(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 32);
    return text;
}

inline std::optional<double> Real(const std::string& token)
{
    if (!IsRealSyntax(token))
        return std::nullopt;
    return std::strtod(token.c_str(), nullptr);
}

inline bool Agree(const std::string& expected, const std::string& found, const Flags& flags)
{
    if (flags.caseSensitive ? expected == found : Upper(expected) == Upper(found))
        return true;
    std::optional<double> e = flags.reals ? Real(expected) : std::nullopt;
    if (!e || !std::isfinite(*e))
        return false;
    std::optional<double> f = Real(found);
    if (!f)
        return false;
    double d = std::fabs(*e - *f);
    return *e == *f || d <= flags.absolute || d <= flags.relative * std::fabs(*e);
}

// The judgement as the start of judgemessage.txt: "ok N", "token N", "blanks N",
// "file too short" or "file too long".
inline std::string Judge(const std::string& output, const std::string& answer, const Flags& flags)
{
    Split o = SplitFile(output), a = SplitFile(answer);
    for (std::size_t i = 0;; ++i) {
        if (flags.spaces && o.runs[i] != a.runs[i])
            return "blanks " + std::to_string(i);
        if (i == a.tokens.size())
            return i == o.tokens.size() ? "ok " + std::to_string(i) : "file too long";
        if (i == o.tokens.size())
            return "file too short";
        if (!Agree(a.tokens[i], o.tokens[i], flags))
            return "token " + std::to_string(i + 1);
    }
}

// compare-icpc's judgemessage.txt as the model says it.
inline std::string Judged(const std::string& message)
{
    auto starts = [&](const std::string& prefix) { return message.rfind(prefix, 0) == 0; };
    auto number = [&](std::size_t at) {
        return std::to_string(std::strtoull(message.c_str() + at, nullptr, 10));
    };
    if (starts("ok "))
        return "ok " + number(3);
    // Without flags: "wrong answer at 3 expected: ...".
    if (starts("wrong answer at "))
        return "token " + number(16);
    if (starts("wrong answer token "))
        return "token " + number(19);
    if (starts("wrong answer the blanks before the first token"))
        return "blanks 0";
    if (starts("wrong answer the blanks after token "))
        return "blanks " + number(36);
    if (starts("wrong answer file too short"))
        return "file too short";
    if (starts("wrong answer file too long"))
        return "file too long";
    return "unexpected: " + message;
}

}  // namespace flags_model

#endif
