// The comparison under the default validator's flags. The tokens and the
// ends are ours, as without flags; the flags decide when two tokens agree
// and whether the blanks between them count.
//
// Where both files hold the same bytes, whole blocks are passed at once up
// to the last blank they share, and only their tokens are counted: the same
// bytes agree under every flag. Elsewhere the tokens are taken a pair at a
// time, straight from the buffers when both lie there whole, and otherwise
// a piece at a time, so that no token is ever held.
#include "compare_flags.h"

#include "block_scan.h"
#include "byte_classes.h"
#include "digit_words.h"
#include "token_head.h"

#include <quelvar/quelvar.h>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

using namespace quelvar;

namespace {

const unsigned char* Bytes(std::string_view text)
{
    return reinterpret_cast<const unsigned char*>(text.data());
}

// The length of the token at the start of `bytes`: up to the first blank,
// or all of them. Eight bytes at a time where a little-endian word can be
// loaded.
std::size_t TokenLength(std::string_view bytes)
{
    const unsigned char* p = Bytes(bytes);
    std::size_t size = bytes.size(), length = 0;
#if (defined(__GNUC__) || defined(__clang__)) && defined(__BYTE_ORDER__) &&                        \
    __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    constexpr std::uint64_t ones = 0x0101010101010101u, highs = 0x8080808080808080u;
    for (; length + 8 <= size; length += 8) {
        std::uint64_t word;
        std::memcpy(&word, p + length, sizeof word);
        // The lowest byte flagged in each test is a byte equal to that blank.
        auto equal = [&](unsigned char blank) {
            std::uint64_t x = word ^ (ones * blank);
            return (x - ones) & ~x & highs;
        };
        std::uint64_t blanks = 0;
        for (unsigned char blank : blankBytes)
            blanks |= equal(blank);
        if (blanks != 0)
            return length + static_cast<std::size_t>(__builtin_ctzll(blanks) >> 3);
    }
#endif
    while (length < size && !IsBlank(p[length]))
        ++length;
    return length;
}

std::string Decimal(double value)
{
    char text[32];
    auto [end, error] =
        std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
    return error == std::errc() ? std::string(text, end) : std::string("?");
}

std::string Exact(double value)
{
    char text[32];
    auto [end, error] = std::to_chars(text, text + sizeof text, value);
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
    default:
        return "a token";
    }
}

class FlagComparison {
public:
    explicit FlagComparison(const ValidatorFlags& flags) : flags_(flags) {}

    [[noreturn]] void Run()
    {
        for (;;)
            if (!SkipIdentical())
                NextPair();
    }

private:
    bool SkipIdentical();
    void NextPair();
    void CompareBlanks();
    void CompareTokens();
    bool PassPlainPairs(std::string_view answer, std::string_view output);
    void CompareInPieces(std::uint64_t answerStart, std::uint64_t outputStart);
    bool TextAgrees(std::string_view answer, std::string_view output) const;
    bool NumbersAgree(std::optional<double> expected, std::optional<double> found) const;
    [[noreturn]] void ReportTokens(std::uint64_t answerStart, std::uint64_t outputStart,
                                   const TokenHead& expected, const TokenHead& found,
                                   std::optional<double> expectedValue,
                                   std::optional<double> foundValue) const;
    std::string Lines(std::uint64_t answerAt, std::uint64_t outputAt) const;

    ValidatorFlags flags_;
    // The tokens of the answer passed so far, 64 bits as without flags.
    std::uint64_t count_ = 0;
};

constexpr std::size_t minimumPassed = 64;

// Passes the bytes that both blocks hold alike up to, and with, the last
// blank among them; false when there is no such blank, or too few bytes
// to be worth passing so. Both streams stand
// between tokens before and after.
bool FlagComparison::SkipIdentical()
{
    std::string_view answer = answerStream.Peek();
    std::string_view output = outputStream.Peek();
    std::size_t both = std::min(answer.size(), output.size());
    if (both == 0)
        return false;
    // Blocks that differ within their first bytes are left to the pair at
    // once, without a call to find how far they agree.
    if (both >= minimumPassed && std::memcmp(answer.data(), output.data(), minimumPassed) != 0)
        return false;
    std::size_t same = CommonPrefix(Bytes(answer), Bytes(output), both);
    std::size_t passed = same - TrailingTokenLength(Bytes(answer), same);
    // A few bytes alike, as before every pair of numbers that differ in
    // their last digits, are left to the pair: passing them first would
    // cost a second look at each pair.
    if (passed < minimumPassed && passed < both)
        return false;
    count_ += CountTokenStarts(Bytes(answer), passed, true);
    answerStream.Consume(passed);
    outputStream.Consume(passed);
    return true;
}

// The blanks before the next pair of tokens, then the pair, or the end.
void FlagComparison::NextPair()
{
    if (flags_.spaceChangeSensitive) {
        CompareBlanks();
    } else {
        answerStream.SkipChars(Blanks);
        outputStream.SkipChars(Blanks);
    }
    bool answerEnded = answerStream.AtEnd();
    bool outputEnded = outputStream.AtEnd();
    if (answerEnded && outputEnded)
        ReportVerdict(Accepted, std::to_string(count_));
    if (answerEnded)
        ReportVerdict(WrongAnswer,
                      "file too long: the output goes on after token " + std::to_string(count_) +
                          " (line " +
                          std::to_string(outputStream.PlaceOf(outputStream.Position()).line) +
                          " in the output)");
    if (outputEnded)
        ReportVerdict(WrongAnswer,
                      "file too short: the output ends before token " + std::to_string(count_ + 1) +
                          " (line " +
                          std::to_string(answerStream.PlaceOf(answerStream.Position()).line) +
                          " in the answer)");
    ++count_;
    CompareTokens();
}

// Both runs of blanks byte for byte, up to the next tokens or the ends.
void FlagComparison::CompareBlanks()
{
    for (;;) {
        bool answerBlank = IsBlank(answerStream.Current());
        bool outputBlank = IsBlank(outputStream.Current());
        if (!answerBlank && !outputBlank)
            return;
        if (answerBlank && outputBlank && answerStream.Current() == outputStream.Current()) {
            answerStream.Advance();
            outputStream.Advance();
            continue;
        }
        std::string which = count_ == 0 ? "the blanks before the first token"
                                        : "the blanks after token " + std::to_string(count_);
        ReportVerdict(WrongAnswer, which + " differ" +
                                       Lines(answerStream.Position(), outputStream.Position()) +
                                       ": expected " + Described(answerStream) + ", found " +
                                       Described(outputStream));
    }
}

bool FlagComparison::TextAgrees(std::string_view answer, std::string_view output) const
{
    if (answer.size() != output.size())
        return false;
    std::size_t size = answer.size();
    // Within a token there are no blanks, so bytes alike are the same
    // bytes but for the case of letters.
    return flags_.caseSensitive ? CommonPrefix(Bytes(answer), Bytes(output), size) == size
                                : AlikePrefix(Bytes(answer), Bytes(output), size) == size;
}

// The answer's token as a real number to compare with; none when it is no
// real number, or one beyond the doubles, which is compared as text: two
// such tokens are both infinite, however far apart they are.
std::optional<double> AsReal(std::optional<double> value)
{
    return value && std::isfinite(*value) ? value : std::nullopt;
}

bool FlagComparison::NumbersAgree(std::optional<double> expected, std::optional<double> found) const
{
    return expected && found &&
           WithinTolerance(*expected, *found, flags_.absolute, flags_.relative);
}

#if defined(QUELVAR_DIGIT_WORDS) && FLT_EVAL_METHOD == 0
// The usual pairs under a tolerance: plain decimals, each read in one pass
// straight from its block, which ParseReal reads to the same values. Such
// a token holds no letter, so two alike are the same bytes, the same value
// and within any tolerance: a pair agrees exactly when its values are
// within the tolerances. Pair count_, at the start of both blocks, and the
// pairs after it while they are such and agree, are passed together; the
// streams are left after the last one passed, for the ways above and below
// to take anything else: a pair that differs, blanks that differ, bytes
// alike enough for SkipIdentical, a block near its end. False when not
// even pair count_ is passed so.
bool FlagComparison::PassPlainPairs(std::string_view answer, std::string_view output)
{
    constexpr std::ptrdiff_t reach = digit_words::plainDecimalReach;
    const unsigned char* const answerStart = Bytes(answer);
    const unsigned char* const outputStart = Bytes(output);
    const unsigned char* const answerStop = answerStart + answer.size();
    const unsigned char* const outputStop = outputStart + output.size();
    // After the last pair passed, and where the next one starts.
    const unsigned char *answerDone = answerStart, *outputDone = outputStart;
    const unsigned char *a = answerStart, *o = outputStart;
    for (std::uint64_t passed = 0;; ++passed) {
        if (passed > 0) {
            // As SkipIdentical sees the blocks: a pair goes on only where it
            // would leave them at once.
            if (answerStop - answerDone < static_cast<std::ptrdiff_t>(minimumPassed) ||
                outputStop - outputDone < static_cast<std::ptrdiff_t>(minimumPassed) ||
                std::memcmp(answerDone, outputDone, minimumPassed) == 0)
                break;
            if (flags_.spaceChangeSensitive) {
                while (a < answerStop && o < outputStop && IsBlank(*a) && *a == *o) {
                    ++a;
                    ++o;
                }
                if (a == answerStop || o == outputStop || IsBlank(*a) || IsBlank(*o))
                    break;
            } else {
                while (a < answerStop && IsBlank(*a))
                    ++a;
                while (o < outputStop && IsBlank(*o))
                    ++o;
            }
        }
        if (answerStop - a <= reach || outputStop - o <= reach)
            break;
        const unsigned char *answerEnd = nullptr, *outputEnd = nullptr;
        double expected = 0, found = 0;
        if (!(digit_words::PlainDecimal(a, answerEnd, expected) &&
              digit_words::PlainDecimal(o, outputEnd, found) && IsBlank(*answerEnd) &&
              IsBlank(*outputEnd) &&
              WithinTolerance(expected, found, flags_.absolute, flags_.relative)))
            break;
        // Pair count_ was counted before; the later ones here.
        count_ += passed > 0;
        a = answerDone = answerEnd;
        o = outputDone = outputEnd;
    }
    if (answerDone == answerStart)
        return false;
    answerStream.Consume(static_cast<std::size_t>(answerDone - answerStart));
    outputStream.Consume(static_cast<std::size_t>(outputDone - outputStart));
    return true;
}
#endif

// Both streams stand at the first bytes of pair count_.
void FlagComparison::CompareTokens()
{
    std::string_view answer = answerStream.Peek();
    std::string_view output = outputStream.Peek();
#if defined(QUELVAR_DIGIT_WORDS) && FLT_EVAL_METHOD == 0
    if (flags_.reals && PassPlainPairs(answer, output))
        return;
#endif
    const std::uint64_t answerStart = answerStream.Position();
    const std::uint64_t outputStart = outputStream.Position();
    std::size_t answerLength = TokenLength(answer);
    std::size_t outputLength = TokenLength(output);
    if (answerLength == answer.size() || outputLength == output.size()) {
        CompareInPieces(answerStart, outputStart);
        return;
    }
    // The usual case: both tokens whole in their blocks.
    std::string_view expected = answer.substr(0, answerLength);
    std::string_view found = output.substr(0, outputLength);
    if (!TextAgrees(expected, found)) {
        std::optional<double> expectedValue, foundValue;
        if (flags_.reals && (expectedValue = AsReal(ParseReal(expected))))
            foundValue = ParseReal(found);
        if (!expectedValue || !NumbersAgree(expectedValue, foundValue)) {
            TokenHead expectedHead, foundHead;
            expectedHead.Add(expected);
            foundHead.Add(found);
            ReportTokens(answerStart, outputStart, expectedHead, foundHead, expectedValue,
                         foundValue);
        }
    }
    answerStream.Consume(answerLength);
    outputStream.Consume(outputLength);
}

// The pair a piece at a time, both tokens in step while both go on: their
// text compared piece by piece, their numbers read as they pass.
void FlagComparison::CompareInPieces(std::uint64_t answerStart, std::uint64_t outputStart)
{
    TokenHead expectedHead, foundHead;
    RealScanner expectedReal, foundReal;
    bool textAgrees = true;
    for (;;) {
        std::string_view answer = answerStream.Peek();
        std::string_view output = outputStream.Peek();
        // A long token that agrees so far, where no number is read, goes on
        // as the same bytes do without flags: where the answer's block is
        // all token, the bytes that both blocks hold alike are passed at
        // once. The test costs the length of the block's last token alone.
        if (textAgrees && !flags_.reals &&
            TrailingTokenLength(Bytes(answer), answer.size()) == answer.size()) {
            std::size_t both = std::min(answer.size(), output.size());
            std::size_t same = flags_.caseSensitive
                                   ? CommonPrefix(Bytes(answer), Bytes(output), both)
                                   : AlikePrefix(Bytes(answer), Bytes(output), both);
            if (same > 0) {
                expectedHead.Add(answer.substr(0, same));
                foundHead.Add(output.substr(0, same));
                answerStream.Consume(same);
                outputStream.Consume(same);
                continue;
            }
        }
        std::size_t answerLength = TokenLength(answer);
        std::size_t outputLength = TokenLength(output);
        if (answerLength == 0 && outputLength == 0)
            break;
        // Where one token has ended, the other is read on alone.
        std::size_t step = std::min(answerLength, outputLength);
        if (step == 0) {
            textAgrees = false;
            step = std::max(answerLength, outputLength);
        }
        std::size_t answerStep = std::min(step, answerLength);
        std::size_t outputStep = std::min(step, outputLength);
        std::string_view expected = answer.substr(0, answerStep);
        std::string_view found = output.substr(0, outputStep);
        textAgrees = textAgrees && TextAgrees(expected, found);
        expectedHead.Add(expected);
        foundHead.Add(found);
        if (flags_.reals) {
            expectedReal.Feed(expected);
            foundReal.Feed(found);
        }
        answerStream.Consume(answerStep);
        outputStream.Consume(outputStep);
    }
    if (textAgrees)
        return;
    std::optional<double> expectedValue, foundValue;
    if (flags_.reals && (expectedValue = AsReal(expectedReal.Finish())))
        foundValue = foundReal.Finish();
    if (!expectedValue || !NumbersAgree(expectedValue, foundValue))
        ReportTokens(answerStart, outputStart, expectedHead, foundHead, expectedValue, foundValue);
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
                                  std::optional<double> foundValue) const
{
    std::string comment = "token " + std::to_string(count_) + Lines(answerStart, outputStart) +
                          ": expected " + expected.Shown() + ", found " + found.Shown();
    if (expectedValue && !foundValue) {
        comment += ", which is no real number";
    } else if (expectedValue) {
        double error = std::fabs(*expectedValue - *foundValue);
        comment += ", absolute error " + Decimal(error) + " (tolerance " + Exact(flags_.absolute) +
                   "), relative error " + Decimal(error / std::fabs(*expectedValue)) +
                   " (tolerance " + Exact(flags_.relative) + ")";
    }
    ReportVerdict(WrongAnswer, comment);
}

}  // namespace

void CompareWithFlags(const ValidatorFlags& flags)
{
    FlagComparison(flags).Run();
}
