// compare-cms's lines: white-diff's verdict is the token comparison's with
// the line feeds between tokens counted too. Two files whose lines agree
// hold the same tokens, and the same number of line feeds before each
// token; after the last token either may hold any whitespace. A message
// shows the first line that differs in both files.
#include "flag_comparison.h"

#include <algorithm>

using namespace quelvar;

LineHead& FlagComparison::HeadOf(const InStream& stream)
{
    return &stream == &answerStream ? answerLine_ : outputLine_;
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
    std::uint64_t line = answerStream.PlaceOf(answerStream.Position()).line - expected + fewer;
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
