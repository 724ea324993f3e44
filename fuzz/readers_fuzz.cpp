// Fuzzing the readers of numbers and lines: a script of reads, taken from the
// fuzzer's bytes, runs on a stream over a file of the remaining bytes, and
// every value, verdict and place is held against a plain model: the syntax
// spelled out, integers read by from_chars and reals by strtod, places
// counted from the start of the bytes.
//
// Input: byte 0, the script and the file, as reader_input.h takes them
// apart. A script byte's low two bits pick the reader
// (ReadInteger, ReadReal, ReadLine, ReadIntegers), the next two its bounds,
// bit 4 whether it names what it reads, and for ReadIntegers bits 5 and 6
// the count of its values less one; for ReadReal bits 5 and 6, when not
// both 0, make it a batch of ReadReals of that many values.
#include "fuzz_run.h"
#include "integer_model.h"
#include "reader_input.h"
#include "real_syntax_model.h"

#include <quelvar/quelvar.h>

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

using namespace quelvar;

namespace {

using fuzz::integerBounds;
using fuzz::IntegerBounds;
using fuzz::IsBlankByte;
using fuzz::IsDigit;
using fuzz::IsIntegerSyntax;

struct RealBounds {
    double min, max;
};
const RealBounds realBounds[4] = {
    {-std::numeric_limits<double>::max(), std::numeric_limits<double>::max()},
    {-1, 1},
    {0, 1e300},
    {0.5, 0.5},
};

std::string Shortest(double value)
{
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// What the run under way reads, and what the model expects of its end.
std::string_view script;
std::string_view content;  // the file up to its first byte 26
bool fromAnswer;
std::string streamName;
int expectedExit;
std::string expectedConsole;

// The place of the byte at `at`, as the readers' messages give it.
std::string PlaceText(std::size_t at, bool withToken)
{
    std::uint64_t lines = 1, tokens = 1;
    for (std::size_t i = 0; i < at; ++i) {
        lines += content[i] == '\n';
        tokens += !IsBlankByte(content[i]) && (i == 0 || IsBlankByte(content[i - 1]));
    }
    std::string text = " (line " + std::to_string(lines);
    if (withToken)
        text += ", token " + std::to_string(tokens);
    return text + ")";
}

// Sets the verdict that a reader's report must give.
void Expect(unsigned char outcome, const std::string& message)
{
    if (fromAnswer) {
        expectedExit = 3;
        expectedConsole = "FAIL " + message + " (" + streamName + ") \r\n";
        return;
    }
    expectedExit = outcome == WrongAnswer ? 1 : 2;
    expectedConsole =
        (outcome == WrongAnswer ? "wrong answer " : "wrong output format ") + message + " \r\n";
}

std::string Shown(std::string_view token)
{
    return token.size() > 20 ? std::string(token.substr(0, 20)) + "..." : std::string(token);
}

// The model of a reader's token from `at`, the index of the current
// character, which it moves past the token: the token, and in `place` its
// place; a token missing or of the wrong syntax sets the verdict that the
// reader must give.
std::string_view ModelToken(std::size_t& at, const std::string& kind, const std::string& what,
                            bool (*syntax)(std::string_view), std::string& place)
{
    while (at < content.size() && IsBlankByte(content[at]))
        ++at;
    const std::size_t start = at;
    while (at < content.size() && !IsBlankByte(content[at]))
        ++at;
    const std::string_view token = content.substr(start, at - start);
    place = PlaceText(start, true);
    if (token.empty())
        Expect(PresentationError, "Unexpected end-of-file: expected " + kind +
                                      (what.empty() ? "" : " for " + what) + place);
    else if (!syntax(token))
        Expect(PresentationError, (what.empty() ? "" : what + ": ") + "expected " + kind +
                                      ", found \"" + Shown(token) + "\"" + place);
    return token;
}

// The model of ReadInteger: the value it must return, or the verdict it
// must give.
std::int64_t ModelInteger(std::size_t& at, const IntegerBounds& b, const std::string& what)
{
    std::string place;
    const std::string_view token = ModelToken(at, "an integer", what, IsIntegerSyntax, place);
    std::int64_t value = 0;
    if (expectedExit == 0) {
        auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
        if (error != std::errc() || value < b.min || value > b.max)
            Expect(WrongAnswer, (what.empty() ? "" : what + " = ") + Shown(token) +
                                    " is outside [" + std::to_string(b.min) + ", " +
                                    std::to_string(b.max) + "]" + place);
    }
    return value;
}

// The model of ReadReal: the value it must return, or the verdict it must
// give; `token` is what it reads.
double ModelReal(std::size_t& at, const RealBounds& r, const std::string& what,
                 std::string_view& token)
{
    std::string place;
    token = ModelToken(at, "a real number", what, IsRealSyntax, place);
    double value = expectedExit == 0 ? std::strtod(std::string(token).c_str(), nullptr) : 0;
    if (expectedExit == 0 && (std::isinf(value) || value < r.min || value > r.max))
        Expect(WrongAnswer, (what.empty() ? "" : what + " = ") + Shown(token) + " is outside [" +
                                Shortest(r.min) + ", " + Shortest(r.max) + "]" + place);
    return value;
}

bool SameReal(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void RunScript()
{
    InStream& stream = fromAnswer ? answerStream : outputStream;
    std::size_t at = 0;  // the model: the index of the current character
    for (char commandByte : script) {
        unsigned command = static_cast<unsigned char>(commandByte);
        unsigned reader = command & 3, bounds = command >> 2 & 3;
        const std::string what = (command & 16) != 0 ? "n" : "";
        if (reader == 2) {
            if (at == content.size())
                Expect(PresentationError,
                       "Unexpected end-of-file: expected a line" + PlaceText(at, false));
            std::size_t feed = content.find('\n', at);
            std::size_t end = feed == std::string_view::npos ? content.size() : feed;
            std::string_view line = content.substr(at, end - at);
            if (feed != std::string_view::npos && !line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            at = feed == std::string_view::npos ? end : end + 1;
            std::string read = stream.ReadLine();
            fuzz::Check(expectedExit == 0, "ReadLine at the end returned");
            fuzz::Check(read == line, "ReadLine: " + read);
            continue;
        }
        const IntegerBounds& b = integerBounds[bounds];
        if (reader == 3) {
            // A batch of one to four values, named with their index.
            const std::size_t count = 1 + (command >> 5 & 3);
            std::int64_t values[4] = {}, read[4] = {};
            for (std::size_t i = 0; i < count && expectedExit == 0; ++i)
                values[i] = ModelInteger(
                    at, b, what.empty() ? "" : what + "[" + std::to_string(i + 1) + "]");
            stream.ReadIntegers(read, count, b.min, b.max, what);
            fuzz::Check(expectedExit == 0, "ReadIntegers returned");
            for (std::size_t i = 0; i < count; ++i)
                fuzz::Check(read[i] == values[i], "ReadIntegers: " + std::to_string(read[i]));
            continue;
        }
        if (reader == 1) {
            const RealBounds& r = realBounds[bounds];
            std::string_view token;
            if (const std::size_t count = command >> 5 & 3; count > 0) {
                double values[3] = {}, read[3] = {};
                for (std::size_t i = 0; i < count && expectedExit == 0; ++i)
                    values[i] = ModelReal(
                        at, r, what.empty() ? "" : what + "[" + std::to_string(i + 1) + "]", token);
                stream.ReadReals(read, count, r.min, r.max, what);
                fuzz::Check(expectedExit == 0, "ReadReals returned");
                for (std::size_t i = 0; i < count; ++i)
                    fuzz::Check(SameReal(read[i], values[i]), "ReadReals: " + Shortest(read[i]));
                continue;
            }
            const double value = ModelReal(at, r, what, token);
            double readReal = stream.ReadReal(r.min, r.max, what);
            fuzz::Check(expectedExit == 0, "ReadReal returned on " + std::string(token));
            fuzz::Check(SameReal(readReal, value),
                        "ReadReal: " + Shortest(readReal) + " for " + std::string(token));
            continue;
        }
        std::int64_t value = ModelInteger(at, b, what);
        std::int64_t read = stream.ReadInteger(b.min, b.max, what);
        fuzz::Check(expectedExit == 0, "ReadInteger returned");
        fuzz::Check(read == value, "ReadInteger: " + std::to_string(read));
    }
    // What is left of the output must be blanks; the answer may hold more.
    while (!fromAnswer && at < content.size() && IsBlankByte(content[at]))
        ++at;
    bool accepted = fromAnswer || at == content.size();
    expectedExit = accepted ? 0 : 2;
    expectedConsole =
        accepted ? "ok  \r\n" : "wrong output format Extra information in output file \r\n";
    ReportVerdict(Accepted, "");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const fuzz::ReaderInput input = fuzz::TakeReaderInput(data, size);
    script = input.script;
    content = input.content;
    fromAnswer = input.fromAnswer;
    const std::string_view file = input.file;
    expectedExit = 0;
    expectedConsole.clear();

    std::string empty = fuzz::WriteFile("in.txt", "");
    std::string output = fuzz::WriteFile("out.txt", fromAnswer ? "" : file);
    streamName = fromAnswer ? fuzz::Pipe(file) : output;
    fuzz::Verdict verdict = fuzz::Run({empty, output, fromAnswer ? streamName : empty}, RunScript);
    fuzz::Check(verdict.exitCode == expectedExit, "exit code " + std::to_string(verdict.exitCode));
    fuzz::Check(verdict.console == expectedConsole,
                "console: " + verdict.console + "\nexpected: " + expectedConsole);
    return 0;
}
