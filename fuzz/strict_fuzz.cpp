// Fuzzing the strict readers of input validators: a script of reads, taken
// from the fuzzer's bytes, runs on a strict stream over a file of the
// remaining bytes, and every value and verdict is held against a plain
// model of the strict syntax: nothing skipped, single bytes exactly where
// they must be, integers read by from_chars and decimals by strtod. A
// violation must end the run with the verdict of its kind (a wrong format,
// or a wrong answer for a value out of range), and a run that the model
// accepts must be accepted with every value read right.
//
// Input: byte 0, the script and the file, as reader_input.h takes them
// apart. A script byte's low three bits pick the reader,
// the next two its bounds, and for ReadIntegers the top two the count of
// its values less one.
#include "fuzz_run.h"
#include "integer_model.h"
#include "reader_input.h"

#include <quelvar/quelvar.h>

#include <charconv>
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

struct FixedBounds {
    double min, max;
    int minDecimals, maxDecimals;
};
const FixedBounds fixedBounds[4] = {
    {-1e18, 1e18, 0, 3},
    {0, 1, 1, 1},
    {-5, 5, 0, 0},
    {0.5, 0.5, 2, 4},
};

struct WordBounds {
    std::size_t minLength, maxLength;
};
const WordBounds wordBounds[4] = {{1, 3}, {0, 2}, {2, 2}, {1, 1}};
const CharSet wordBytes("abc");

// A decimal as a setter writes one, with `minDecimals` to `maxDecimals`
// digits after its point (and no point when it has none); no sign on zero.
bool IsFixedSyntax(std::string_view token, int minDecimals, int maxDecimals)
{
    const bool negative = !token.empty() && token[0] == '-';
    std::string_view rest = token.substr(negative);
    std::size_t whole = 0;
    while (whole < rest.size() && IsDigit(rest[whole]))
        ++whole;
    if (whole == 0 || (rest[0] == '0' && whole > 1))
        return false;
    int decimals = 0;
    if (whole < rest.size()) {
        if (rest[whole] != '.' || whole + 1 == rest.size())
            return false;
        for (char c : rest.substr(whole + 1)) {
            if (!IsDigit(c))
                return false;
            ++decimals;
        }
    }
    if (negative && rest.find_first_not_of("0.") == std::string_view::npos)
        return false;
    return decimals >= minDecimals && decimals <= maxDecimals;
}

// What the run under way reads, and what the model expects of its end.
std::string_view script;
std::string_view content;  // the file up to its first byte 26
bool fromAnswer;
int expectedExit;
const char* expectedStart;  // how the console line must begin

void Expect(unsigned char outcome)
{
    if (fromAnswer) {
        expectedExit = 3;
        expectedStart = "FAIL ";
    } else if (outcome == WrongAnswer) {
        expectedExit = 1;
        expectedStart = "wrong answer ";
    } else {
        expectedExit = 2;
        expectedStart = "wrong output format ";
    }
}

bool Ok()
{
    return expectedExit == 0;
}

// The token that a strict reader takes from `at`, which it moves past it;
// a token missing (the end, or a blank where it must start) is a violation.
std::string_view ModelToken(std::size_t& at)
{
    const std::size_t start = at;
    while (at < content.size() && !IsBlankByte(content[at]))
        ++at;
    if (at == start)
        Expect(PresentationError);
    return content.substr(start, at - start);
}

std::int64_t ModelInteger(std::size_t& at, const IntegerBounds& b)
{
    const std::string_view token = ModelToken(at);
    std::int64_t value = 0;
    if (!Ok())
        return value;
    if (!IsIntegerSyntax(token)) {
        Expect(PresentationError);
        return value;
    }
    auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (error != std::errc() || value < b.min || value > b.max)
        Expect(WrongAnswer);
    return value;
}

void ModelByte(std::size_t& at, char byte)
{
    if (at < content.size() && content[at] == byte)
        ++at;
    else
        Expect(PresentationError);
}

void RunScript()
{
    InStream& stream = fromAnswer ? answerStream : outputStream;
    stream.Strict();
    std::size_t at = 0;  // the model: the index of the current character
    for (char commandByte : script) {
        const unsigned command = static_cast<unsigned char>(commandByte);
        const unsigned reader = command & 7, bounds = command >> 3 & 3;
        switch (reader) {
        case 0: {
            const std::int64_t value = ModelInteger(at, integerBounds[bounds]);
            const std::int64_t read =
                stream.ReadInteger(integerBounds[bounds].min, integerBounds[bounds].max, "n");
            fuzz::Check(Ok(), "ReadInteger returned");
            fuzz::Check(read == value, "ReadInteger: " + std::to_string(read));
            break;
        }
        case 1:
            ModelByte(at, ' ');
            stream.ReadSpace();
            fuzz::Check(Ok(), "ReadSpace returned");
            break;
        case 2:
            ModelByte(at, '\n');
            stream.ReadNewline();
            fuzz::Check(Ok(), "ReadNewline returned");
            break;
        case 3: {
            // One to four values, one space between them.
            const IntegerBounds& b = integerBounds[bounds];
            const std::size_t count = 1 + (command >> 6);
            std::int64_t values[4] = {}, read[4] = {};
            for (std::size_t i = 0; i < count && Ok(); ++i) {
                if (i > 0)
                    ModelByte(at, ' ');
                if (Ok())
                    values[i] = ModelInteger(at, b);
            }
            stream.ReadIntegers(read, count, b.min, b.max, "x");
            fuzz::Check(Ok(), "ReadIntegers returned");
            for (std::size_t i = 0; i < count; ++i)
                fuzz::Check(read[i] == values[i], "ReadIntegers: " + std::to_string(read[i]));
            break;
        }
        case 4: {
            const FixedBounds& f = fixedBounds[bounds];
            const std::string_view token = ModelToken(at);
            double value = 0;
            if (Ok() && !IsFixedSyntax(token, f.minDecimals, f.maxDecimals))
                Expect(PresentationError);
            if (Ok()) {
                value = std::strtod(std::string(token).c_str(), nullptr);
                if (!(value >= f.min && value <= f.max))
                    Expect(WrongAnswer);
            }
            const double read =
                stream.ReadFixedReal(f.min, f.max, f.minDecimals, f.maxDecimals, "r");
            fuzz::Check(Ok(), "ReadFixedReal returned on " + std::string(token));
            fuzz::Check(std::memcmp(&read, &value, sizeof value) == 0,
                        "ReadFixedReal: wrong value for " + std::string(token));
            break;
        }
        case 5: {
            const WordBounds& w = wordBounds[bounds];
            const std::size_t start = at;
            while (at < content.size() && at - start <= w.maxLength &&
                   wordBytes.Contains(static_cast<unsigned char>(content[at])))
                ++at;
            const std::string_view word = content.substr(start, at - start);
            if (word.size() < w.minLength || word.size() > w.maxLength)
                Expect(PresentationError);
            const std::string read = stream.ReadWord(wordBytes, w.minLength, w.maxLength, "w");
            fuzz::Check(Ok(), "ReadWord returned " + read);
            fuzz::Check(read == word, "ReadWord: " + read);
            break;
        }
        case 6: {
            const std::size_t feed = content.find('\n', at);
            std::string_view line;
            if (feed == std::string_view::npos) {
                Expect(PresentationError);
            } else {
                line = content.substr(at, feed - at);
                if (!line.empty() && line.back() == '\r')
                    Expect(PresentationError);
                at = feed + 1;
            }
            const std::string read = stream.ReadLine();
            fuzz::Check(Ok(), "ReadLine returned " + read);
            fuzz::Check(read == line, "ReadLine: " + read);
            break;
        }
        default:
            if (at != content.size())
                Expect(PresentationError);
            stream.ReadEndOfFile();
            fuzz::Check(Ok(), "ReadEndOfFile returned");
            break;
        }
    }
    // What is left of the output must be blanks; the answer may hold more.
    while (!fromAnswer && at < content.size() && IsBlankByte(content[at]))
        ++at;
    if (!fromAnswer && at != content.size())
        Expect(PresentationError);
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
    expectedStart = "ok ";

    std::string empty = fuzz::WriteFile("in.txt", "");
    std::string output = fuzz::WriteFile("out.txt", fromAnswer ? "" : file);
    std::string answer = fromAnswer ? fuzz::Pipe(file) : empty;
    fuzz::Verdict verdict = fuzz::Run({empty, output, answer}, RunScript);
    fuzz::Check(verdict.exitCode == expectedExit, "exit code " + std::to_string(verdict.exitCode) +
                                                      ", expected " + std::to_string(expectedExit) +
                                                      ": " + verdict.console);
    fuzz::Check(verdict.console.rfind(expectedStart, 0) == 0, "console: " + verdict.console);
    return 0;
}
