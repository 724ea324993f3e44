// Token-by-token comparison: the answer leads, and the first pair of tokens
// that differ after upper-casing is the wrong answer.
//
// The streams are read a buffered block at a time. Where output and answer
// hold the same bytes, whole blocks are compared at once and only their
// tokens are counted; elsewhere both blocks are walked token by token with
// one table lookup per byte. Where a stream ends, the plain token loop
// takes over.
#include "compare_tokens.h"

#include "block_scan.h"
#include "token_prefix.h"

#include <quelvar/quelvar.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

using namespace quelvar;

namespace {

// One lookup folds the case and tells where a token ends: blanks become
// blankKey, a to z their capitals, every other byte itself.
constexpr std::uint16_t blankKey = 256;

struct KeyTable {
    std::uint16_t key[256] = {};
    constexpr KeyTable()
    {
        for (int byte = 0; byte < 256; ++byte)
            key[byte] = static_cast<std::uint16_t>(byte >= 'a' && byte <= 'z' ? byte - 32 : byte);
        for (unsigned char blank : {'\t', '\n', '\r', ' '})
            key[blank] = blankKey;
    }
};

constexpr KeyTable keys;

const CharSet blanksOrEnd = Blanks | CharSet(std::string_view("\x1A", 1));

const unsigned char* Bytes(std::string_view text)
{
    return reinterpret_cast<const unsigned char*>(text.data());
}

std::string_view Span(const unsigned char* begin, const unsigned char* end)
{
    return {reinterpret_cast<const char*>(begin), static_cast<std::size_t>(end - begin)};
}

class Comparison {
public:
    [[noreturn]] void Run();

private:
    void SkipIdentical(std::string_view answer, std::string_view output);
    void MatchTokens(std::string_view answer, std::string_view output);
    std::string CurrentToken(InStream& stream) const;
    [[noreturn]] void ReportMismatch(const std::string& expected, const std::string& found) const;
    void CompareCurrentTokens() const;
    [[noreturn]] void FinishSlowly();

    // 64 bits: an output of a few GiB holds more than 2^31 tokens.
    std::uint64_t count_ = 0;
    // Both streams are inside token pair count_, whose bytes so far agree;
    // prefix_ holds the answer's. Otherwise the pair is complete, and every
    // byte other than a blank that a stream meets starts a new token.
    bool inToken_ = false;
    TokenPrefix prefix_;
};

void Comparison::Run()
{
    for (;;) {
        std::string_view answer = answerStream.Peek();
        std::string_view output = outputStream.Peek();
        if (answer.empty() || output.empty())
            FinishSlowly();
        std::size_t probe = std::min({answer.size(), output.size(), std::size_t{16}});
        if (std::memcmp(answer.data(), output.data(), probe) == 0)
            SkipIdentical(answer, output);
        else
            MatchTokens(answer, output);
    }
}

// Consumes the bytes that both blocks share, counting the tokens that start
// among them.
void Comparison::SkipIdentical(std::string_view answer, std::string_view output)
{
    const unsigned char* bytes = Bytes(answer);
    std::size_t size = CommonPrefix(bytes, Bytes(output), std::min(answer.size(), output.size()));
    count_ += CountTokenStarts(bytes, size, !inToken_);

    std::size_t tokenStart = size;
    while (tokenStart > 0 && keys.key[bytes[tokenStart - 1]] != blankKey)
        --tokenStart;
    if (tokenStart < size) {
        if (tokenStart > 0)
            prefix_.Clear();
        prefix_.Append(answer.substr(tokenStart, size - tokenStart));
        inToken_ = true;
    } else {
        prefix_.Clear();
        inToken_ = false;
    }
    answerStream.Consume(size);
    outputStream.Consume(size);
}

// Walks both blocks token by token until one of them is used up, and ends
// the run at the first pair of tokens that differ.
void Comparison::MatchTokens(std::string_view answer, std::string_view output)
{
    const unsigned char* a = Bytes(answer);
    const unsigned char* const answerEnd = a + answer.size();
    const unsigned char* o = Bytes(output);
    const unsigned char* const outputEnd = o + output.size();
    const unsigned char* tokenStart = a;
    for (;;) {
        if (!inToken_) {
            while (a < answerEnd && keys.key[*a] == blankKey)
                ++a;
            while (o < outputEnd && keys.key[*o] == blankKey)
                ++o;
            if (a == answerEnd || o == outputEnd)
                break;
            ++count_;
            inToken_ = true;
            tokenStart = a;
        }
        while (a < answerEnd && o < outputEnd && keys.key[*a] == keys.key[*o] &&
               keys.key[*a] != blankKey) {
            ++a;
            ++o;
        }
        if (a < answerEnd && o < outputEnd && keys.key[*a] == blankKey &&
            keys.key[*o] == blankKey) {
            prefix_.Clear();
            inToken_ = false;
            continue;
        }
        prefix_.Append(Span(tokenStart, a));
        if (a == answerEnd || o == outputEnd)
            break;
        // The tokens differ here: read both to their ends for the comment.
        answerStream.Consume(static_cast<std::size_t>(a - Bytes(answer)));
        outputStream.Consume(static_cast<std::size_t>(o - Bytes(output)));
        CompareCurrentTokens();
    }
    answerStream.Consume(static_cast<std::size_t>(a - Bytes(answer)));
    outputStream.Consume(static_cast<std::size_t>(o - Bytes(output)));
}

// The whole token of the current pair in `stream`, upper-cased.
std::string Comparison::CurrentToken(InStream& stream) const
{
    return UpperAscii(prefix_.Joined() + stream.ReadToken(CharSet(), blanksOrEnd));
}

[[noreturn]] void Comparison::ReportMismatch(const std::string& expected,
                                             const std::string& found) const
{
    ReportVerdict(WrongAnswer, "at " + std::to_string(count_) + " expected: " + expected +
                                   ", found: " + found);
}

void Comparison::CompareCurrentTokens() const
{
    std::string expected = CurrentToken(answerStream);
    std::string found = CurrentToken(outputStream);
    if (expected != found)
        ReportMismatch(expected, found);
}

// One stream has reached its end: finish the pair under way, then go on a
// token at a time.
void Comparison::FinishSlowly()
{
    if (inToken_)
        CompareCurrentTokens();
    prefix_.Clear();
    while (!answerStream.AtEndAfterBlanks()) {
        ++count_;
        std::string expected = CurrentToken(answerStream);
        if (outputStream.AtEndAfterBlanks())
            ReportVerdict(WrongAnswer, "file too short");
        std::string found = CurrentToken(outputStream);
        if (expected != found)
            ReportMismatch(expected, found);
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
