// compare-cms's lines: white-diff's verdict is the token comparison's with
// the line feeds between tokens counted too. Two files whose lines agree
// hold the same tokens, and the same number of line feeds before each
// token; after the last token either may hold any whitespace. A message
// shows the first line that differs in both files.
#include "flag_comparison.h"

#include "block_scan.h"
#include "byte_classes.h"
#include "line_scan.h"

#include <algorithm>

using namespace quelvar;

LineHead& FlagComparison::HeadOf(const InStream& stream)
{
    return &stream == &answerStream ? answerLine_ : outputLine_;
}

// Passes `count` bytes that both streams hold alike, whose line feeds are
// then found once.
void FlagComparison::ConsumeSame(std::size_t count)
{
    if (!lines_) {
        answerStream.Consume(count);
        outputStream.Consume(count);
        return;
    }
    LineFeeds feeds = FindLineFeeds(Bytes(answerStream.Peek()), count);
    ConsumeLines(answerStream, count, feeds);
    ConsumeLines(outputStream, count, feeds);
}

// Passes `count` bytes with the line feeds among them.
void FlagComparison::ConsumeLines(InStream& stream, std::size_t count, LineFeeds feeds)
{
    HeadOf(stream).Pass(stream.Peek().substr(0, count), feeds);
    stream.Consume(count);
}

// Passes the whitespace at the stream's head; the line feeds among it.
std::uint64_t FlagComparison::SkipCountingLineFeeds(InStream& stream)
{
    std::uint64_t feeds = 0;
    for (std::string_view block; !(block = stream.Peek()).empty();) {
        std::size_t length = 0;
        for (;
             length < block.size() && IsSystemWhitespace(static_cast<unsigned char>(block[length]));
             ++length)
            feeds += block[length] == '\n';
        Consume(stream, length);
        if (length < block.size())
            break;
    }
    return feeds;
}

namespace {

// The start of the last token that begins before `end` in a line form, or
// 0 when there is none but at the start.
std::size_t LastTokenStart(const unsigned char* form, std::size_t end)
{
    std::size_t trailing = TrailingTokenLength(Separators::SystemWhitespace, form, end);
    if (trailing == 0) {
        while (end > 0 && IsSystemWhitespace(form[end - 1]))
            --end;
        trailing = TrailingTokenLength(Separators::SystemWhitespace, form, end);
    }
    return end - trailing;
}

}  // namespace

// Lines that agree, passed a piece of both blocks at a time: where the line
// forms of both are the same bytes, both streams move on to the start of
// the last token that the forms hold alike. False when that passes nothing,
// as where the forms differ at once or one token fills them.
bool FlagComparison::PassAgreeingForms()
{
    std::string_view answer = answerStream.Peek();
    std::string_view output = outputStream.Peek();
    LineForm fromAnswer = WriteLineForm(Bytes(answer), std::min(answer.size(), formSize + 1),
                                        answerForm_, answerChunks_, formSize);
    LineForm fromOutput =
        WriteLineForm(Bytes(output), std::min(output.size(), outputPiece + 1), outputForm_,
                      outputChunks_, fromAnswer.produced + lineChunk);
    std::size_t both = std::min(fromAnswer.produced, fromOutput.produced);
    std::size_t start = LastTokenStart(answerForm_, CommonPrefix(answerForm_, outputForm_, both));
    if (start == 0)
        return false;
    count_ += CountTokenStarts(Separators::SystemWhitespace, answerForm_, start, true);
    // The forms hold every line feed, the same ones up to `start`: found
    // once there, and the last one's place in each text taken from its form.
    LineFeeds feeds = FindLineFeeds(answerForm_, start);
    auto inText = [&feeds](const LineChunk* chunks, const LineForm& form) {
        std::size_t chunkCount = form.used / lineChunk;
        LineFeeds found{feeds.count, 0};
        if (feeds.count != 0)
            found.afterLast = TextOffsetOf(chunks, chunkCount, feeds.afterLast - 1) + 1;
        return found;
    };
    ConsumeLines(answerStream, TextOffsetOf(answerChunks_, fromAnswer.used / lineChunk, start),
                 inText(answerChunks_, fromAnswer));
    ConsumeLines(outputStream, TextOffsetOf(outputChunks_, fromOutput.used / lineChunk, start),
                 inText(outputChunks_, fromOutput));
    return true;
}

// Lines that agree where their forms cannot tell, as at the ends of the
// blocks, passed in one loop over both blocks: the tokens byte for byte, and between them runs of
// whitespace that hold as many line feeds. Both streams stand between tokens before and after: the
// loop stops before the first run or pair of tokens that differs, or that
// reaches the end of a block, for NextPair to judge. False when it passes
// nothing.
bool FlagComparison::PassAgreeingLines()
{
    if (PassAgreeingForms())
        return true;
    std::string_view answer = answerStream.Peek();
    std::string_view output = outputStream.Peek();
    const unsigned char *a = Bytes(answer), *o = Bytes(output);
    const unsigned char* const answerStop = a + answer.size();
    const unsigned char* const outputStop = o + output.size();
    // Where both streams stand at the starts of tokens after the last run
    // passed, and the tokens passed before it.
    const unsigned char *answerDone = a, *outputDone = o;
    std::uint64_t tokens = 0, tokensDone = 0;
    for (;;) {
        std::uint64_t answerFeeds = 0, outputFeeds = 0;
        for (; a < answerStop && IsSystemWhitespace(*a); ++a)
            answerFeeds += *a == '\n';
        for (; o < outputStop && IsSystemWhitespace(*o); ++o)
            outputFeeds += *o == '\n';
        if (a == answerStop || o == outputStop || answerFeeds != outputFeeds)
            break;
        answerDone = a;
        outputDone = o;
        tokensDone = tokens;
        for (; a < answerStop && o < outputStop && *a == *o && !IsSystemWhitespace(*a); ++a, ++o) {
        }
        if (a == answerStop || o == outputStop || !IsSystemWhitespace(*a) ||
            !IsSystemWhitespace(*o))
            break;
        ++tokens;
    }
    if (answerDone == Bytes(answer))
        return false;
    count_ += tokensDone;
    Consume(answerStream, static_cast<std::size_t>(answerDone - Bytes(answer)));
    Consume(outputStream, static_cast<std::size_t>(outputDone - Bytes(output)));
    return true;
}

// Both streams stand between tokens, where the one passed last was alike.
void FlagComparison::CompareLineFeeds()
{
    const LineHead answerBefore = answerLine_, outputBefore = outputLine_;
    std::uint64_t expected = SkipCountingLineFeeds(answerStream);
    std::uint64_t found = SkipCountingLineFeeds(outputStream);
    // An end is judged as without lines: what is left must be whitespace.
    if (expected == found || answerStream.AtEnd() || outputStream.AtEnd())
        return;
    // The first line that differs holds the next token of the stream with
    // fewer line feeds; in the other it is where the last line ended, or,
    // further on, a line of whitespace alone.
    std::uint64_t fewer = std::min(expected, found);
    std::uint64_t line = answerLine_.Number() - expected + fewer;
    InStream& shorter = expected < found ? answerStream : outputStream;
    FinishLine(shorter);
    LineHead ended = fewer == 0 ? (expected < found ? outputBefore : answerBefore) : LineHead();
    if (expected < found)
        ReportLines(line, answerLine_, ended);
    ReportLines(line, ended, outputLine_);
}

// Adds the rest of the stream's line to its head, as far as it shows.
void FlagComparison::FinishLine(InStream& stream)
{
    LineHead& head = HeadOf(stream);
    for (std::string_view block; !head.Full() && !(block = stream.Peek()).empty();) {
        std::size_t feed = block.find('\n');
        head.Add(block.substr(0, feed));
        if (feed != std::string_view::npos)
            return;
        stream.Consume(block.size());
    }
}
