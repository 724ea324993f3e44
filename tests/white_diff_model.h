// A plain model of CMS's white-diff: the files cut into lines, each line's
// whitespace made single spaces with none at either end, and the lines
// compared in turn, a file that has ended reading as empty lines. The model
// test and the fuzz target both hold compare-cms against it.
#ifndef QUELVAR_TESTS_WHITE_DIFF_MODEL_H
#define QUELVAR_TESTS_WHITE_DIFF_MODEL_H

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace white_diff_model {

// A line with each whitespace byte a space, runs of spaces one, and no
// space at either end.
inline std::string Normalized(const std::string& line)
{
    std::string words, pending;
    for (char c : line) {
        bool space = c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
        if (space) {
            pending = words.empty() ? "" : " ";
            continue;
        }
        words += pending + c;
        pending.clear();
    }
    return words;
}

// The lines: runs of bytes that end with a line feed or the end of the file.
inline std::vector<std::string> Lines(const std::string& file)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < file.size()) {
        std::size_t feed = file.find('\n', start);
        if (feed == std::string::npos)
            feed = file.size();
        lines.push_back(file.substr(start, feed - start));
        start = feed + 1;
    }
    return lines;
}

// "ok", or "line N" for the first line that differs; a file that has ended
// reads as empty lines, which only lines of whitespace equal.
inline std::string Judge(const std::string& output, const std::string& answer)
{
    std::vector<std::string> o = Lines(output), a = Lines(answer);
    for (std::size_t i = 0; i < std::max(o.size(), a.size()); ++i) {
        std::string expected = i < a.size() ? Normalized(a[i]) : "";
        std::string found = i < o.size() ? Normalized(o[i]) : "";
        if (expected != found)
            return "line " + std::to_string(i + 1);
    }
    return "ok";
}

// The verdict of compare-cms's message ("ok 3", "wrong answer line 2: ...")
// as Judge says it.
inline std::string Judged(const std::string& message)
{
    auto number = [&](std::size_t from) {
        return std::to_string(std::strtoull(message.c_str() + from, nullptr, 10));
    };
    if (message.rfind("ok ", 0) == 0)
        return "ok";
    if (message.rfind("wrong answer line ", 0) == 0)
        return "line " + number(18);
    // The ends name the line of the first token beyond the other file.
    std::size_t line = message.find("(line ");
    if (message.rfind("wrong answer file too ", 0) == 0 && line != std::string::npos)
        return "line " + number(line + 6);
    return "unexpected: " + message;
}

}  // namespace white_diff_model

#endif
