// The comparison under the default validator's flags, and compare-cms's.
// Tokens are separated by the testing systems' whitespace; the flags decide
// when two tokens agree and whether the whitespace between them counts.
//
// Where both files hold the same bytes, whole blocks are passed at once up
// to the last blank they share, and only their tokens are counted: the same
// bytes agree under every flag. Elsewhere the tokens are taken a pair at a
// time, straight from the buffers when both lie there whole, and otherwise
// a piece at a time, so that no token is ever held.
#include "compare_flags.h"
#include "compare_lines.h"

#include "block_scan.h"
#include "byte_classes.h"
#include "flag_comparison.h"

#include <quelvar/quelvar.h>

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace quelvar;

namespace {

constexpr Separators systems = Separators::SystemWhitespace;

// The answer's token as a real number to compare with; none when it is no
// real number, or one beyond the doubles, which is compared as text: two
// such tokens are both infinite, however far apart they are.
std::optional<double> AsReal(std::optional<double> value)
{
    return value && std::isfinite(*value) ? value : std::nullopt;
}

// The length of the token at the start of a block of a long token: most
// such blocks are all token, which the vector kernel tells at once.
std::size_t LongTokenLength(std::string_view block)
{
    if (TrailingTokenLength(systems, Bytes(block), block.size()) == block.size())
        return block.size();
    return SystemTokenLength(block);
}

// How far two pieces of tokens agree as text: the same bytes, as memcmp
// tells them at full speed, then, where case does not count, the bytes
// alike but for the case of letters. Within a token there are no blanks,
// so bytes alike are the same bytes but for that case.
std::size_t TextPrefix(bool caseSensitive, const unsigned char* a, const unsigned char* o,
                       std::size_t size)
{
    std::size_t same = CommonPrefix(a, o, size);
    if (caseSensitive || same == size)
        return same;
    return same + AlikePrefix(systems, a + same, o + same, size - same);
}

// How far a long token that agrees so far goes on alike at the start of
// both blocks. The same bytes without a blank, the usual case, are found in
// one pass; where that finds none and case does not count, a block that is
// all token goes on as far as TextPrefix agrees.
std::size_t AgreeingTokenBytes(bool caseSensitive, std::string_view answer, std::string_view output)
{
    std::size_t both = std::min(answer.size(), output.size());
    // Where the answer's token has ended, as after each piece passed but
    // the last, no kernel is called.
    if (both == 0 || IsSystemWhitespace(Bytes(answer)[0]))
        return 0;
    std::size_t same = CommonTokenLength(systems, Bytes(answer), Bytes(output), both);
    if (same > 0 || caseSensitive)
        return same;
    if (TrailingTokenLength(systems, Bytes(answer), answer.size()) != answer.size())
        return 0;
    return AlikePrefix(systems, Bytes(answer), Bytes(output), both);
}

}  // namespace

// Passes the bytes that both blocks hold alike up to, and with, the last
// blank among them; false when there is no such blank, or too few bytes
// to be worth passing so. Both streams stand between tokens before and
// after.
bool FlagComparison::SkipIdentical()
{
    std::string_view answer = AnswerBlock();
    std::string_view output = OutputBlock();
    std::size_t both = std::min(answer.size(), output.size());
    if (both == 0)
        return false;
    // Blocks that differ within their first bytes are left to the pair at
    // once, without a call to find how far they agree.
    if (both >= minimumPassed && std::memcmp(answer.data(), output.data(), minimumPassed) != 0)
        return false;
    // The bytes alike and their tokens in one pass; the token they end in,
    // if any, is left to the pair, and its start taken back from the count.
    SameBytes same = CommonPrefixAndStarts(systems, Bytes(answer), Bytes(output), both, true);
    std::size_t trailing = TrailingTokenLength(systems, Bytes(answer), same.size);
    std::size_t passed = same.size - trailing;
    // A few bytes alike, as before every pair of numbers that differ in
    // their last digits, are left to the pair: passing them first would
    // cost a second look at each pair.
    if (passed < minimumPassed && passed < both)
        return false;
    count_ += same.starts - (trailing > 0);
    ConsumeSame(passed);
    return true;
}

// The blanks before the next pair of tokens, then the pair, or the end.
void FlagComparison::NextPair()
{
    if (lines_) {
        CompareLineFeeds();
    } else if (flags_.spaceChangeSensitive) {
        CompareBlanks();
    } else {
        answerStream.SkipChars(systemWhitespace);
        outputStream.SkipChars(systemWhitespace);
    }
    bool answerEnded = answerStream.AtEnd();
    bool outputEnded = outputStream.AtEnd();
    if (answerEnded && outputEnded)
        ReportVerdict(Accepted, std::to_string(count_));
    if (answerEnded)
        ReportOutputGoesOn();
    if (outputEnded)
        ReportOutputEnds();
    ++count_;
    CompareTokens();
}

// Both runs of blanks byte for byte, up to the next tokens or the ends.
void FlagComparison::CompareBlanks()
{
    for (;;) {
        bool answerBlank = IsSystemWhitespace(answerStream.Current());
        bool outputBlank = IsSystemWhitespace(outputStream.Current());
        if (!answerBlank && !outputBlank)
            return;
        if (answerBlank && outputBlank && answerStream.Current() == outputStream.Current()) {
            answerStream.Advance();
            outputStream.Advance();
            continue;
        }
        ReportBlanks();
    }
}

bool FlagComparison::TextAgrees(std::string_view answer, std::string_view output) const
{
    if (answer.size() != output.size())
        return false;
    std::size_t size = answer.size();
    return TextPrefix(flags_.caseSensitive, Bytes(answer), Bytes(output), size) == size;
}

bool FlagComparison::NumbersAgree(std::optional<double> expected, std::optional<double> found) const
{
    return expected && found &&
           WithinTolerance(*expected, *found, flags_.absolute, flags_.relative);
}

// Both streams stand at the first bytes of pair count_.
void FlagComparison::CompareTokens()
{
    std::string_view answer = AnswerBlock();
    std::string_view output = OutputBlock();
    if (flags_.reals && PassPlainPairs(answer, output))
        return;
    const std::uint64_t answerStart = answerStream.Position();
    const std::uint64_t outputStart = outputStream.Position();
    std::size_t answerLength = SystemTokenLength(answer);
    std::size_t outputLength = SystemTokenLength(output);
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
    Consume(answerStream, answerLength);
    Consume(outputStream, outputLength);
}

// The pair a piece at a time, both tokens in step while both go on: their
// text compared piece by piece, their numbers read as they pass.
void FlagComparison::CompareInPieces(std::uint64_t answerStart, std::uint64_t outputStart)
{
    TokenHead expectedHead, foundHead;
    RealScanner expectedReal, foundReal;
    bool textAgrees = true;
    for (;;) {
        std::string_view answer = AnswerBlock();
        std::string_view output = OutputBlock();
        // A long token that agrees so far goes on as the same bytes do
        // without flags: the bytes of it that both blocks hold alike are
        // passed at once, and read as numbers in the same pass.
        std::size_t same =
            textAgrees ? AgreeingTokenBytes(flags_.caseSensitive, answer, output) : 0;
        if (same > 0) {
            expectedHead.Add(answer.substr(0, same));
            foundHead.Add(output.substr(0, same));
            if (flags_.reals) {
                expectedReal.Feed(answer.substr(0, same));
                foundReal.Feed(output.substr(0, same));
            }
            Consume(answerStream, same);
            Consume(outputStream, same);
            continue;
        }
        std::size_t answerLength = LongTokenLength(answer);
        std::size_t outputLength = LongTokenLength(output);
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
        Consume(answerStream, answerStep);
        Consume(outputStream, outputStep);
    }
    if (textAgrees)
        return;
    std::optional<double> expectedValue, foundValue;
    if (flags_.reals && (expectedValue = AsReal(expectedReal.Finish())))
        foundValue = foundReal.Finish();
    if (!expectedValue || !NumbersAgree(expectedValue, foundValue))
        ReportTokens(answerStart, outputStart, expectedHead, foundHead, expectedValue, foundValue);
}

void FlagComparison::Consume(InStream& stream, std::size_t count)
{
    if (lines_)
        HeadOf(stream).Pass(stream.Peek().substr(0, count));
    stream.Consume(count);
}

void CompareWithFlags(const ValidatorFlags& flags)
{
    FlagComparison(flags, false).Run();
}

void CompareLines()
{
    ValidatorFlags exact;
    exact.caseSensitive = true;
    FlagComparison(exact, true).Run();
}
