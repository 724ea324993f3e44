// Token-by-token comparison: the answer leads, and the first pair of tokens
// that differ after upper-casing is the wrong answer.
//
// The streams are read a buffered block at a time. Where output and answer
// hold the same bytes, whole blocks are compared at once and only their
// tokens are counted; elsewhere the canonical forms of both blocks (capital
// letters, one space for each run of blanks) are compared the same way.
// Where a stream ends, the plain token loop takes over.
#include "compare_tokens.h"

#include "block_scan.h"
#include "normalize.h"
#include "token_prefix.h"

#include <quelvar/quelvar.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

using namespace quelvar;

namespace {

bool IsBlank(unsigned char byte)
{
    return Blanks.Contains(byte);
}

bool TokenEnds(const InStream& stream)
{
    return stream.AtEnd() || IsBlank(stream.Current());
}

const CharSet blanksOrEnd = Blanks | CharSet{EndMarker};

const unsigned char* Bytes(std::string_view text)
{
    return reinterpret_cast<const unsigned char*>(text.data());
}

std::string_view Span(const unsigned char* begin, const unsigned char* end)
{
    return {reinterpret_cast<const char*>(begin), static_cast<std::size_t>(end - begin)};
}

// The bytes at the head of both blocks that choose the path: one vector's
// worth costs next to nothing, and blocks that differ only in case or
// blanks near their start go straight to the canonical comparison instead
// of a CommonPrefix of a few bytes.
constexpr std::size_t probeSize = 16;

class Comparison {
public:
    [[noreturn]] void Run();

private:
    void SkipIdentical(std::string_view answer, std::string_view output);
    void MatchTokens(std::string_view answer, std::string_view output);
    void Agree(const unsigned char* bytes, std::size_t size, std::size_t answerUsed,
               std::size_t outputUsed);
    [[noreturn]] void ReportMismatchAt(std::size_t at, Normalized fromAnswer,
                                       Normalized fromOutput);
    std::string TokenFrom(InStream& stream, const std::string& agreed, const unsigned char* form,
                          std::size_t size, std::size_t used) const;
    std::string CurrentToken(InStream& stream) const;
    [[noreturn]] void ReportMismatch(std::string expected, std::string found) const;
    void CompareCurrentTokens() const;
    [[noreturn]] void FinishSlowly();

    // 64 bits: an output of a few GiB holds more than 2^31 tokens.
    std::uint64_t count_ = 0;
    // Both streams are inside token pair count_, whose bytes so far agree;
    // prefix_ holds the answer's. Otherwise the pair is complete, and every
    // byte other than a blank that a stream meets starts a new token.
    bool inToken_ = false;
    TokenPrefix prefix_{answerStream};
    // Bytes of the answer consumed so far.
    std::uint64_t answerOffset_ = 0;

    // The canonical forms of a piece of each block. At 4 KiB both stay in the
    // level-1 cache beside the blocks, and the loop probes again after each
    // piece, so that output that agrees byte for byte again soon goes back to
    // SkipIdentical.
    static constexpr std::size_t formSize = 4096;
    unsigned char answerForm_[formSize];
    unsigned char outputForm_[formSize];
};

void Comparison::Run()
{
    for (;;) {
        std::string_view answer = answerStream.Peek();
        std::string_view output = outputStream.Peek();
        if (answer.empty() || output.empty())
            FinishSlowly();
        std::size_t probe = std::min({answer.size(), output.size(), probeSize});
        if (std::memcmp(answer.data(), output.data(), probe) == 0)
            SkipIdentical(answer, output);
        else
            MatchTokens(answer, output);
    }
}

// Consumes the bytes that both blocks share.
void Comparison::SkipIdentical(std::string_view answer, std::string_view output)
{
    const unsigned char* bytes = Bytes(answer);
    std::size_t size = CommonPrefix(bytes, Bytes(output), std::min(answer.size(), output.size()));
    Agree(bytes, size, size, size);
}

// Compares the canonical forms of both blocks, as far as the shorter goes,
// and ends the run at the first pair of tokens that differ.
void Comparison::MatchTokens(std::string_view answer, std::string_view output)
{
    const unsigned char* a = Bytes(answer);
    const unsigned char* o = Bytes(output);
    bool afterBlank = !inToken_;
    Normalized fromAnswer = Normalize(a, answer.size(), answerForm_, formSize, afterBlank);
    Normalized fromOutput =
        Normalize(o, output.size(), outputForm_, fromAnswer.produced, afterBlank);
    std::size_t size = fromOutput.produced;
    std::size_t same = CommonPrefix(answerForm_, outputForm_, size);
    if (same < size)
        ReportMismatchAt(same, fromAnswer, fromOutput);
    // The output's block ran out first: take only as much of the answer.
    if (size < fromAnswer.produced)
        fromAnswer = Normalize(a, answer.size(), answerForm_, size, afterBlank);
    Agree(answerForm_, size, fromAnswer.used, fromOutput.used);
}

// Moves both streams past `size` bytes that agree, given as the answer's
// bytes or as the canonical form of both, and as many bytes of each stream:
// counts the tokens that start there, and notes the part of a token that
// goes on behind them. A token's last bytes are the last ones consumed.
void Comparison::Agree(const unsigned char* bytes, std::size_t size, std::size_t answerUsed,
                       std::size_t outputUsed)
{
    count_ += CountTokenStarts(bytes, size, !inToken_);
    answerOffset_ += answerUsed;
    std::size_t tokenStart = size - TrailingTokenLength(bytes, size);
    if (tokenStart < size) {
        if (tokenStart > 0)
            prefix_.Clear();
        prefix_.Append(Span(bytes + tokenStart, bytes + size), answerOffset_);
        inToken_ = true;
    } else if (size > 0) {
        prefix_.Clear();
        inToken_ = false;
    }
    answerStream.Consume(answerUsed);
    outputStream.Consume(outputUsed);
}

// The canonical forms differ at `at`: the tokens around it differ. Ends the
// run with both tokens whole.
void Comparison::ReportMismatchAt(std::size_t at, Normalized fromAnswer, Normalized fromOutput)
{
    count_ += CountTokenStarts(answerForm_, at + 1, !inToken_);
    std::size_t start = at - TrailingTokenLength(answerForm_, at);
    std::string agreed = start == 0 ? prefix_.Joined() : "";
    agreed += Span(answerForm_ + start, answerForm_ + at);
    std::string expected = TokenFrom(answerStream, agreed, answerForm_ + at,
                                     fromAnswer.produced - at, fromAnswer.used);
    std::string found = TokenFrom(outputStream, agreed, outputForm_ + at, fromOutput.produced - at,
                                  fromOutput.used);
    std::string().swap(agreed);
    ReportMismatch(std::move(expected), std::move(found));
}

// The whole token that begins with `agreed` and goes on with `form`, the
// canonical bytes of the stream's block behind it; past them it goes on in
// the stream itself, after the `used` bytes of the block.
std::string Comparison::TokenFrom(InStream& stream, const std::string& agreed,
                                  const unsigned char* form, std::size_t size,
                                  std::size_t used) const
{
    const unsigned char* end = std::find(form, form + size, ' ');
    std::string token = agreed;
    token += Span(form, end);
    if (end == form + size) {
        stream.Consume(used);
        token += stream.ReadToken(CharSet(), blanksOrEnd);
    }
    return UpperAscii(std::move(token));
}

// The whole token of the current pair in `stream`, upper-cased.
std::string Comparison::CurrentToken(InStream& stream) const
{
    std::string token = prefix_.Joined();
    token += stream.ReadToken(CharSet(), blanksOrEnd);
    return UpperAscii(std::move(token));
}

// Tokens can be hundreds of megabytes: the comment is built in place, and
// each token is let go as soon as it is in.
[[noreturn]] void Comparison::ReportMismatch(std::string expected, std::string found) const
{
    const std::string_view between = ", found: ";
    std::string comment = "at " + std::to_string(count_) + " expected: ";
    comment.reserve(comment.size() + expected.size() + between.size() + found.size());
    comment += expected;
    std::string().swap(expected);
    comment += between;
    comment += found;
    std::string().swap(found);
    ReportVerdict(WrongAnswer, comment);
}

void Comparison::CompareCurrentTokens() const
{
    std::string expected = CurrentToken(answerStream);
    std::string found = CurrentToken(outputStream);
    if (expected != found)
        ReportMismatch(std::move(expected), std::move(found));
}

// One stream has reached its end: finish the pair under way, then go on a
// token at a time.
void Comparison::FinishSlowly()
{
    // A pair whose tokens both end here agrees: only a token that goes on
    // needs its bytes gathered.
    if (inToken_ && !(TokenEnds(answerStream) && TokenEnds(outputStream)))
        CompareCurrentTokens();
    prefix_.Clear();
    while (!answerStream.AtEndAfterBlanks()) {
        ++count_;
        std::string expected = CurrentToken(answerStream);
        if (outputStream.AtEndAfterBlanks())
            ReportVerdict(WrongAnswer, "file too short");
        std::string found = CurrentToken(outputStream);
        if (expected != found)
            ReportMismatch(std::move(expected), std::move(found));
    }
    if (!outputStream.AtEndAfterBlanks())
        ReportVerdict(WrongAnswer, "file too long");
    ReportVerdict(Accepted, std::to_string(count_));
}

}  // namespace

void CompareTokens()
{
    Comparison().Run();
}
