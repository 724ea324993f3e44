// What a verdict under the validator's flags says: which token or run of
// blanks differs, on which lines of both files, and for numbers how far
// apart they are against the tolerances.
#include "flag_comparison.h"
#include "shortest_decimal.h"

#include <quelvar/quelvar.h>

#include <charconv>
#include <cmath>

using namespace quelvar;

namespace {

std::string Decimal(double value)
{
    char text[32];
    auto [end, error] =
        std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
    return error == std::errc() ? std::string(text, end) : std::string("?");
}

// What a stream holds where a run of blanks should go on or stop.
std::string Described(const InStream& stream)
{
    if (stream.AtEnd())
        return "the end";
    switch (stream.Current()) {
    case ' ':
        return "a space";
    case '\t':
        return "a tab";
    case '\n':
        return "a line feed";
    case '\r':
        return "a carriage return";
    case '\v':
        return "a vertical tab";
    case '\f':
        return "a form feed";
    default:
        return "a token";
    }
}

}  // namespace

void FlagComparison::ReportOutputGoesOn() const
{
    ReportVerdict(WrongAnswer, "file too long: the output goes on after token " +
                                   std::to_string(count_) + " (line " +
                                   std::to_string(LineOf(outputStream)) + " in the output)");
}

void FlagComparison::ReportOutputEnds() const
{
    ReportVerdict(WrongAnswer, "file too short: the output ends before token " +
                                   std::to_string(count_ + 1) + " (line " +
                                   std::to_string(LineOf(answerStream)) + " in the answer)");
}

// The line a stream stands in: under `lines` counted as the stream passes,
// otherwise counted from the file when asked.
std::uint64_t FlagComparison::LineOf(const InStream& stream) const
{
    if (lines_)
        return (&stream == &answerStream ? answerLine_ : outputLine_).Number();
    return stream.PlaceOf(stream.Position()).line;
}

// Both streams stand where their runs of blanks part.
void FlagComparison::ReportBlanks() const
{
    std::string which = count_ == 0 ? "the blanks before the first token"
                                    : "the blanks after token " + std::to_string(count_);
    ReportVerdict(WrongAnswer, which + " differ" +
                                   Lines(answerStream.Position(), outputStream.Position()) +
                                   ": expected " + Described(answerStream) + ", found " +
                                   Described(outputStream));
}

// "line 3: expected "1 2", found "1 3""
void FlagComparison::ReportLines(std::uint64_t line, const LineHead& expected,
                                 const LineHead& found) const
{
    ReportVerdict(WrongAnswer, "line " + std::to_string(line) + ": expected \"" + expected.Shown() +
                                   "\", found \"" + found.Shown() + "\"");
}

std::string FlagComparison::Lines(std::uint64_t answerAt, std::uint64_t outputAt) const
{
    return " (line " + std::to_string(outputStream.PlaceOf(outputAt).line) +
           " in the output, line " + std::to_string(answerStream.PlaceOf(answerAt).line) +
           " in the answer)";
}

// "token 3 (line 2 in the output, line 2 in the answer): expected 1.5,
// found 1.6, absolute error 0.1 (tolerance 1e-06), relative error
// 0.0666667 (tolerance 1e-06)"
void FlagComparison::ReportTokens(std::uint64_t answerStart, std::uint64_t outputStart,
                                  const TokenHead& expected, const TokenHead& found,
                                  std::optional<double> expectedValue,
                                  std::optional<double> foundValue)
{
    if (lines_) {
        FinishLine(answerStream);
        FinishLine(outputStream);
        // No line feed lies within the token, since answerStart.
        ReportLines(answerLine_.Number(), answerLine_, outputLine_);
    }
    std::string comment = "token " + std::to_string(count_) + Lines(answerStart, outputStart) +
                          ": expected " + expected.Shown() + ", found " + found.Shown();
    if (expectedValue && !foundValue) {
        comment += ", which is no real number";
    } else if (expectedValue) {
        double error = std::fabs(*expectedValue - *foundValue);
        comment += ", absolute error " + Decimal(error) + " (tolerance " +
                   ShortestDecimal(flags_.absolute) + "), relative error " +
                   Decimal(error / std::fabs(*expectedValue)) + " (tolerance " +
                   ShortestDecimal(flags_.relative) + ")";
    }
    ReportVerdict(WrongAnswer, comment);
}
