// The readers an input validator needs beyond the others: single bytes
// that must be exactly there, the end, words of given bytes and lengths,
// and decimals written as a setter writes them.
#include "blank_bytes.h"
#include "shortest_decimal.h"
#include "streams/reader_reports.h"
#include "token_head.h"

#include <quelvar/quelvar.h>

#include <cstdint>
#include <optional>
#include <string>

namespace quelvar {

namespace {

// "a word of 1 to 10 bytes", "a word of 5 bytes"
std::string WordKind(std::size_t minLength, std::size_t maxLength)
{
    if (minLength == maxLength)
        return "a word of " + std::to_string(minLength) + (minLength == 1 ? " byte" : " bytes");
    return "a word of " + std::to_string(minLength) + " to " + std::to_string(maxLength) + " bytes";
}

// "a real number with 1 to 3 decimals", "... with 2 decimals", "... with no
// decimals"
std::string FixedKind(int minDecimals, int maxDecimals)
{
    std::string kind = "a real number with ";
    if (maxDecimals == 0)
        return kind + "no decimals";
    if (minDecimals == maxDecimals)
        return kind + std::to_string(minDecimals) + (minDecimals == 1 ? " decimal" : " decimals");
    return kind + std::to_string(minDecimals) + " to " + std::to_string(maxDecimals) + " decimals";
}

// A fixed-point token read a piece at a time: whether its syntax holds.
class FixedSyntax {
public:
    // Takes the bytes up to the first blank and returns their count.
    std::size_t Feed(std::string_view bytes)
    {
        std::size_t i = 0;
        for (; i < bytes.size(); ++i) {
            unsigned char byte = static_cast<unsigned char>(bytes[i]);
            if (IsBlank(byte))
                break;
            Take(byte);
        }
        return i;
    }

    bool Holds(int minDecimals, int maxDecimals) const
    {
        // "-0", "-0.00": zero has no sign.
        if (negative_ && !nonZero_)
            return false;
        if (state_ == State::Zero || state_ == State::Whole)
            return minDecimals == 0;
        return state_ == State::Decimals && decimals_ >= static_cast<std::uint64_t>(minDecimals) &&
               decimals_ <= static_cast<std::uint64_t>(maxDecimals);
    }

private:
    enum class State : unsigned char { Start, Minus, Zero, Whole, Point, Decimals, Bad };

    void Take(unsigned char byte)
    {
        bool digit = byte >= '0' && byte <= '9';
        nonZero_ = nonZero_ || (digit && byte != '0');
        switch (state_) {
        case State::Start:
            state_ = byte == '-' ? State::Minus : WholeStart(byte);
            negative_ = byte == '-';
            return;
        case State::Minus:
            state_ = WholeStart(byte);
            return;
        case State::Zero:
            // A 0 is the whole part alone: "007" has leading zeros.
            state_ = byte == '.' ? State::Point : State::Bad;
            return;
        case State::Whole:
            state_ = digit ? State::Whole : byte == '.' ? State::Point : State::Bad;
            return;
        case State::Point:
        case State::Decimals:
            state_ = digit ? State::Decimals : State::Bad;
            decimals_ += digit;
            return;
        case State::Bad:
            return;
        }
    }

    static State WholeStart(unsigned char byte)
    {
        if (byte == '0')
            return State::Zero;
        return byte >= '1' && byte <= '9' ? State::Whole : State::Bad;
    }

    State state_ = State::Start;
    bool negative_ = false;
    bool nonZero_ = false;
    std::uint64_t decimals_ = 0;
};

}  // namespace

void InStream::ReadSpace()
{
    if (Current() != ' ')
        ReportFound(*this, "", "a space");
    LoadNext();
}

void InStream::ReadNewline()
{
    if (Current() != '\n')
        ReportFound(*this, "", "a line feed");
    LoadNext();
}

void InStream::ReadEndOfFile()
{
    if (!AtEnd())
        ReportFound(*this, "", "the end of the file");
}

std::string InStream::ReadWord(const CharSet& allowed, std::size_t minLength, std::size_t maxLength,
                               std::string_view what)
{
    if (minLength > maxLength)
        ReportVerdict(Fail, "ReadWord: minLength " + std::to_string(minLength) +
                                " is above maxLength " + std::to_string(maxLength));
    if (!strict_)
        SkipChars(Blanks);
    const std::uint64_t start = Position();
    // Through a pipe, a word that may hold line feeds is placed before its
    // first block goes: places are counted from the blocks passed.
    std::optional<Place> startPlace;
    const bool placeNow = !canReadAgain_ && allowed.Contains('\n');
    std::string word;
    while (!AtEnd() && allowed.Contains(Current()) && word.size() <= maxLength) {
        std::string_view bytes = Peek();
        std::size_t length = 0;
        // One byte past the longest word shows that it is too long.
        std::size_t room = maxLength - word.size();
        room += room < SIZE_MAX;
        while (length < bytes.size() && length < room &&
               allowed.Contains(static_cast<unsigned char>(bytes[length])))
            ++length;
        word.append(bytes.data(), length);
        if (placeNow && !startPlace && length == bytes.size())
            startPlace = PlaceOf(start);
        Consume(length);
    }
    if (word.size() >= minLength && word.size() <= maxLength)
        return word;
    std::string kind = WordKind(minLength, maxLength);
    if (word.empty()) {
        if (AtEnd() && !strict_)
            ReportNoToken(*this, kind, what);
        ReportFound(*this, what, kind);
    }
    // A word too long is shown up to the longest allowed, and "...".
    TokenHead head;
    head.Add(word.size() > maxLength ? std::string_view(word).substr(0, maxLength) : word);
    std::string shown = head.Shown();
    if (word.size() > maxLength && !head.Full())
        shown += "...";
    std::string subject = what.empty() ? std::string() : std::string(what) + ": ";
    Report(PresentationError, subject + "expected " + kind + ", found \"" + shown + "\"" +
                                  PlaceText(*this, startPlace ? *startPlace : PlaceOf(start)));
}

double InStream::ReadFixedReal(double min, double max, int minDecimals, int maxDecimals,
                               std::string_view what)
{
    if (minDecimals < 0 || minDecimals > maxDecimals)
        ReportVerdict(Fail, "ReadFixedReal: decimals " + std::to_string(minDecimals) + " to " +
                                std::to_string(maxDecimals) + " make no range");
    if (!strict_)
        SkipChars(Blanks);
    if (AtEnd() || IsBlank(Current()))
        ReportNoToken(*this, FixedKind(minDecimals, maxDecimals), what);
    const std::uint64_t start = Position();
    FixedSyntax syntax;
    RealScanner scanner;
    TokenHead head;
    std::optional<double> value;
    std::string_view bytes = Peek();
    std::size_t length = syntax.Feed(bytes);
    if (length < bytes.size()) {
        // The usual token, which ends in this block, is read as a whole.
        value = ParseReal(bytes.substr(0, length));
        head.Add(bytes.substr(0, length));
        Consume(length);
    } else {
        for (;;) {
            scanner.Feed(bytes.substr(0, length));
            head.Add(bytes.substr(0, length));
            Consume(length);
            if (AtEnd() || IsBlank(Current()))
                break;
            bytes = Peek();
            length = syntax.Feed(bytes);
        }
        value = scanner.Finish();
    }
    if (!value || !syntax.Holds(minDecimals, maxDecimals))
        ReportMalformed(*this, start, what, FixedKind(minDecimals, maxDecimals), head);
    if (!WithinBounds(*value, min, max))
        ReportOutside(*this, start, what, head, ShortestDecimal(min), ShortestDecimal(max));
    return *value;
}

}  // namespace quelvar
