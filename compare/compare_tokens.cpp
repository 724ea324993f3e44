// Token-by-token comparison: the answer leads, and the first pair of tokens
// that differ after upper-casing is the wrong answer.
//
// The streams are read a buffered block at a time. Where output and answer
// hold the same bytes, or bytes that differ only in the case of letters or
// the kind of blank, whole blocks are compared at once and only their tokens
// are counted; elsewhere the canonical forms of both blocks (capital
// letters, one space for each run of blanks) are compared the same way.
// Where a stream ends, the plain token loop takes over. The kernels are
// the ones built for the separators in force.
#include "compare_tokens.h"

#include "block_scan.h"
#include "byte_classes.h"
#include "normalize.h"
#include "system_whitespace.h"
#include "token_prefix.h"

#include <quelvar/quelvar.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

using namespace quelvar;

namespace {

const unsigned char* Bytes(std::string_view text)
{
    return reinterpret_cast<const unsigned char*>(text.data());
}

std::string_view Span(const unsigned char* begin, const unsigned char* end)
{
    return {reinterpret_cast<const char*>(begin), static_cast<std::size_t>(end - begin)};
}

// The bytes at the head of both blocks that choose the path: one vector's
// worth costs next to nothing, and blocks whose runs of blanks differ near
// their start go straight to the canonical comparison instead of an
// AlikePrefix of a few bytes.
constexpr std::size_t probeSize = 16;

class Comparison {
public:
    explicit Comparison(Separators separators)
        : separators_(separators), whitespace_(SeparatorSet(separators))
    {
    }

    [[noreturn]] void Run();

private:
    bool TokenEnds(const InStream& stream) const;
    void SkipAlike(std::string_view answer, std::string_view output);
    void MatchTokens(std::string_view answer, std::string_view output);
    void ConsumeAgreedBytes(const unsigned char* bytes, std::size_t size, std::size_t answerUsed,
                            std::size_t outputUsed, std::size_t starts);
    [[noreturn]] void ReportMismatchAt(std::size_t at, std::string_view answer,
                                       std::string_view output);
    [[noreturn]] void ReportMismatch() const;
    [[noreturn]] void FinishSlowly();
    bool AtEndAfterWhitespace(InStream& stream) const;

    const Separators separators_;
    const CharSet whitespace_;
    // 64 bits: an output of a few GiB holds more than 2^31 tokens.
    std::uint64_t count_ = 0;
    // Both streams are inside token pair count_, whose bytes so far agree;
    // prefix_ holds the answer's. Otherwise the pair is complete, and every
    // byte other than a blank that a stream meets starts a new token.
    bool inToken_ = false;
    TokenPrefix prefix_{answerStream};
    // Bytes of the answer consumed so far.
    std::uint64_t answerOffset_ = 0;

    // The canonical forms of a piece of each block. At 8 KiB both stay in the
    // level-1 cache beside the blocks, and the loop probes again after each
    // piece, so that output that agrees byte for byte again soon goes back to
    // SkipAlike. Against 4 KiB, the kernels' tails and the calls between
    // pieces cost half as much; 16 KiB saves nothing more.
    static constexpr std::size_t formSize = 8192;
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
        if (AlikePrefix(separators_, Bytes(answer), Bytes(output), probe) == probe)
            SkipAlike(answer, output);
        else
            MatchTokens(answer, output);
    }
}

bool Comparison::TokenEnds(const InStream& stream) const
{
    return stream.AtEnd() || whitespace_.Contains(stream.Current());
}

// Consumes the bytes that both blocks hold alike, up to the case of letters
// and the kind of blank: their blanks lie at the same places, so the
// answer's bytes tell the tokens.
void Comparison::SkipAlike(std::string_view answer, std::string_view output)
{
    const unsigned char* bytes = Bytes(answer);
    const unsigned char* o = Bytes(output);
    std::size_t both = std::min(answer.size(), output.size());
    // The same bytes, the usual case, are compared and their tokens counted
    // in one pass.
    SameBytes same = CommonPrefixAndStarts(separators_, bytes, o, both, !inToken_);
    std::size_t alike =
        AlikePrefix(separators_, bytes + same.size, o + same.size, both - same.size);
    bool afterBlank = same.size == 0 ? !inToken_ : whitespace_.Contains(bytes[same.size - 1]);
    std::size_t starts =
        same.starts + CountTokenStarts(separators_, bytes + same.size, alike, afterBlank);
    std::size_t size = same.size + alike;
    ConsumeAgreedBytes(bytes, size, size, size, starts);
}

// Compares the canonical forms of both blocks, as far as the shorter goes,
// and ends the run at the first pair of tokens that differ.
void Comparison::MatchTokens(std::string_view answer, std::string_view output)
{
    const unsigned char* a = Bytes(answer);
    const unsigned char* o = Bytes(output);
    bool afterBlank = !inToken_;
    Normalized fromAnswer =
        Normalize(separators_, a, answer.size(), answerForm_, formSize, afterBlank);
    Normalized fromOutput =
        Normalize(separators_, o, output.size(), outputForm_, fromAnswer.produced, afterBlank);
    std::size_t size = fromOutput.produced;
    std::size_t same = CommonPrefix(answerForm_, outputForm_, size);
    if (same < size)
        ReportMismatchAt(same, answer, output);
    // The output's block ran out first: take only as much of the answer.
    if (size < fromAnswer.produced)
        fromAnswer = Normalize(separators_, a, answer.size(), answerForm_, size, afterBlank);
    ConsumeAgreedBytes(answerForm_, size, fromAnswer.used, fromOutput.used,
                       CountTokenStarts(separators_, answerForm_, size, afterBlank));
}

// Moves both streams past `size` bytes that agree, given as the answer's
// bytes or as the canonical form of both, and as many bytes of each stream:
// adds the `starts` of tokens counted there, and notes the part of a token
// that goes on behind them. A token's last bytes are the last ones consumed.
void Comparison::ConsumeAgreedBytes(const unsigned char* bytes, std::size_t size,
                                    std::size_t answerUsed, std::size_t outputUsed,
                                    std::size_t starts)
{
    count_ += starts;
    answerOffset_ += answerUsed;
    // Where no token starts, bytes that end in a token all go on the token
    // under way: a long token costs no second pass.
    bool onlyToken = starts == 0 && size > 0 && !whitespace_.Contains(bytes[size - 1]);
    std::size_t tokenStart = onlyToken ? 0 : size - TrailingTokenLength(separators_, bytes, size);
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

// The canonical forms of the blocks `answer` and `output` differ at `at`:
// moves both streams to the first bytes of the pair of tokens that differ,
// and ends the run.
void Comparison::ReportMismatchAt(std::size_t at, std::string_view answer, std::string_view output)
{
    bool afterBlank = !inToken_;
    // The same forms again, cut at `at`, tell how many bytes of each block
    // lie before it; within a token a byte of the form is a byte of the block.
    std::size_t answerUsed =
        Normalize(separators_, Bytes(answer), answer.size(), answerForm_, at, afterBlank).used;
    std::size_t outputUsed =
        Normalize(separators_, Bytes(output), output.size(), outputForm_, at, afterBlank).used;
    ConsumeAgreedBytes(answerForm_, at, answerUsed, outputUsed,
                       CountTokenStarts(separators_, answerForm_, at, afterBlank));
    if (!inToken_) {
        // A new pair of tokens starts at `at`, behind blanks that the forms
        // had made one.
        ++count_;
        prefix_.Clear();
        answerStream.SkipChars(whitespace_);
        outputStream.SkipChars(whitespace_);
    }
    ReportMismatch();
}

// Both streams stand at the first bytes where the tokens of pair count_
// differ, after the bytes of prefix_. Ends the run with both tokens whole,
// read from the files again where they can be, so that no token is held.
void Comparison::ReportMismatch() const
{
    std::string expectedKept, foundKept;
    // The stop set leaves out EndMarker, which may be a byte of a token:
    // a stream at its end has no more of its token to read.
    auto rest = [this](InStream& stream, std::string& kept) {
        return stream.AtEnd() ? CommentPiece("")
                              : stream.ReadTokenPiece(CharSet(), whitespace_, kept);
    };
    CommentPiece expectedRest = rest(answerStream, expectedKept);
    CommentPiece foundRest = rest(outputStream, foundKept);
    const std::string at = "at " + std::to_string(count_) + " expected: ";
    std::vector<CommentPiece> comment{at};
    prefix_.AddTo(comment);
    comment.push_back(expectedRest.Upper());
    comment.push_back(", found: ");
    prefix_.AddTo(comment);
    comment.push_back(foundRest.Upper());
    ReportVerdict(WrongAnswer, comment);
}

// One stream has reached its end: finish the pair under way, then the run.
void Comparison::FinishSlowly()
{
    // A pair whose tokens both end here agrees; otherwise one token goes on
    // where the other has ended.
    if (inToken_ && !(TokenEnds(answerStream) && TokenEnds(outputStream)))
        ReportMismatch();
    // Either the answer has ended, or the output has and the answer holds
    // another token.
    if (!AtEndAfterWhitespace(answerStream))
        ReportVerdict(WrongAnswer, "file too short");
    if (!AtEndAfterWhitespace(outputStream))
        ReportVerdict(WrongAnswer, "file too long");
    ReportVerdict(Accepted, std::to_string(count_));
}

bool Comparison::AtEndAfterWhitespace(InStream& stream) const
{
    stream.SkipChars(whitespace_);
    return stream.AtEnd();
}

}  // namespace

void CompareTokens(Separators separators)
{
    Comparison(separators).Run();
}
