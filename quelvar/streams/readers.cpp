// The readers a checker needs: integers, reals and lines, with messages that
// say what was expected, what was found and where.
#include "blank_bytes.h"
#include "decimal_vectors.h"
#include "digit_words.h"
#include "shortest_decimal.h"
#include "streams/integer_syntax.h"
#include "streams/reader_reports.h"
#include "streams/reader_ways.h"
#include "streams/sse2_digits.h"
#include "token_head.h"
#include "token_length.h"

#include <quelvar/quelvar.h>

#include <cfloat>
#include <charconv>
#include <cstring>
#include <limits>
#include <string>

namespace quelvar {

namespace {

using reader_ways::IntegerWay;

// An integer token read a piece at a time: what its syntax needs to know of
// it, and its magnitude while that is exact.
class IntegerScan {
public:
    // Takes the bytes up to the first blank and returns their count.
    std::size_t Feed(std::string_view bytes)
    {
        std::size_t i = 0;
        for (; i < bytes.size(); ++i) {
            unsigned char byte = static_cast<unsigned char>(bytes[i]);
            unsigned digit = static_cast<unsigned char>(byte - '0');
            if (digit < 10) {
                if (digits_ == 0)
                    first_ = byte;
                if (++digits_ <= integer_syntax::exactDigits)
                    magnitude_ = magnitude_ * 10 + digit;
                continue;
            }
            if (IsBlank(byte))
                break;
            if (byte == '-' && length_ + i == 0)
                negative_ = true;
            else
                other_ = true;
        }
        length_ += i;
        return i;
    }

    // Once true, true for any bytes that follow: a byte that is neither a
    // digit nor a leading minus stays, and so does a leading zero.
    bool Malformed() const
    {
        return other_ || !integer_syntax::IsInteger(negative_, digits_, first_);
    }

    // True when no byte that may follow can make the token an integer in
    // range: it is malformed with a digit seen, or has more digits than 64
    // bits hold.
    bool RefusedWhateverFollows() const
    {
        return other_ || (digits_ > 0 && Malformed()) || digits_ > integer_syntax::exactDigits;
    }

    bool InRange(std::int64_t min, std::int64_t max, std::int64_t& value) const
    {
        return integer_syntax::InRange(negative_, magnitude_, digits_, min, max, value);
    }

private:
    std::uint64_t magnitude_ = 0;
    std::uint64_t digits_ = 0;
    std::uint64_t length_ = 0;
    unsigned char first_ = 0;
    bool negative_ = false;
    bool other_ = false;
};

// The readers' long ways, apart from their usual tokens' short ones, which
// then need no room for what only these use.
#if defined(__GNUC__) || defined(__clang__)
#define QUELVAR_NOINLINE __attribute__((noinline))
#elif defined(_MSC_VER)
#define QUELVAR_NOINLINE __declspec(noinline)
#else
#define QUELVAR_NOINLINE
#endif

// Any integer token, in pieces, and every report.
QUELVAR_NOINLINE std::int64_t ReadIntegerSlowly(InStream& stream, std::int64_t min,
                                                std::int64_t max, std::string_view what)
{
    if (!stream.IsStrict())
        stream.SkipChars(Blanks);
    if (stream.AtEnd() || IsBlank(stream.Current()))
        ReportNoToken(stream, "an integer", what);
    const std::uint64_t start = stream.Position();
    IntegerScan scan;
    TokenHead head;
    for (;;) {
        std::string_view bytes = stream.Peek();
        std::size_t length = scan.Feed(bytes);
        std::string_view token = bytes.substr(0, length);
        if (length < bytes.size()) {
            // The token ends in this block: decided before moving past it,
            // with nothing copied unless it is refused.
            std::int64_t value = 0;
            if (!scan.Malformed() && scan.InRange(min, max, value)) {
                stream.Consume(length);
                return value;
            }
            head.Add(token);
            break;
        }
        head.Add(token);
        stream.Consume(length);
        // A token that cannot be an integer is refused once it shows enough;
        // read on demand, as soon as it is refused whatever follows, before
        // more is waited for: the contestant may never end it.
        if (stream.ReadsOnDemand() && scan.RefusedWhateverFollows())
            break;
        if (stream.AtEnd() || (scan.Malformed() && head.Full()))
            break;
    }
    if (scan.Malformed())
        ReportMalformed(stream, start, what, "an integer", head);
    std::int64_t value = 0;
    if (!scan.InRange(min, max, value))
        ReportOutside(stream, start, what, head, std::to_string(min), std::to_string(max));
    return value;
}

// Any real token, in pieces, and every report.
QUELVAR_NOINLINE double ReadRealSlowly(InStream& stream, double min, double max,
                                       std::string_view what)
{
    if (!stream.IsStrict())
        stream.SkipChars(Blanks);
    if (stream.AtEnd() || IsBlank(stream.Current()))
        ReportNoToken(stream, "a real number", what);
    const std::uint64_t start = stream.Position();
    std::string_view bytes = stream.Peek();
    std::size_t length = TokenLength(bytes);
    std::optional<double> value;
    TokenHead head;
    if (length < bytes.size()) {
        value = ParseReal(bytes.substr(0, length));
        head.Add(bytes.substr(0, length));
        if (!value)
            ReportMalformed(stream, start, what, "a real number", head);
        stream.Consume(length);
    } else {
        // A token that runs to the end of the block, and maybe far beyond.
        RealScanner scanner;
        for (; !stream.AtEnd() && !IsBlank(stream.Current()); bytes = stream.Peek()) {
            length = TokenLength(bytes);
            scanner.Feed(bytes.substr(0, length));
            head.Add(bytes.substr(0, length));
            stream.Consume(length);
        }
        value = scanner.Finish();
        if (!value)
            ReportMalformed(stream, start, what, "a real number", head);
    }
    if (!WithinBounds(*value, min, max))
        ReportOutside(stream, start, what, head, ShortestDecimal(min), ShortestDecimal(max));
    return *value;
}

// The usual token by the narrower ways through the buffer: where the widest
// lacks the bytes it needs, on a processor without it, and in a test that
// forces one; anything else takes the long way.
QUELVAR_NOINLINE std::int64_t ReadIntegerNarrowly(InStream& stream, std::int64_t min,
                                                  std::int64_t max, std::string_view what)
{
    const IntegerWay way = reader_ways::integerWay;
    if (way != IntegerWay::Slow) {
        const std::string_view bytes = stream.Peek();
        const unsigned char* begin = reinterpret_cast<const unsigned char*>(bytes.data());
        const unsigned char* end = begin + bytes.size();
        // A strict stream skips nothing: a blank here is refused the long way.
        const unsigned char* p = begin;
        while (!stream.IsStrict() && p < end && IsBlank(*p))
            ++p;
        const bool negative = p < end && *p == '-';
        const unsigned char* digits = p + negative;
        std::uint64_t magnitude = 0, count = 0;
#ifdef QUELVAR_DIGIT_WORDS
        // 16 digits at most, and the byte after them, are there to read.
        if (way >= IntegerWay::Words && end - digits > 16)
            count = static_cast<std::uint64_t>(digit_words::Digits(digits, magnitude));
        else
#endif
        {
            // 19 digits are exact.
            const unsigned char* q = digits;
            for (unsigned digit; q < end && q - digits < 19 && (digit = *q - 48u) < 10; ++q)
                magnitude = magnitude * 10 + digit;
            count = static_cast<std::uint64_t>(q - digits);
        }
        std::int64_t value = 0;
        if (integer_syntax::IsUsual(digits, count, end, negative, magnitude, min, max, value)) {
            // Past the token: its blank is the current character.
            stream.Consume(static_cast<std::size_t>(digits + count - begin));
            return value;
        }
    }
    return ReadIntegerSlowly(stream, min, max, what);
}

}  // namespace

std::int64_t InStream::ReadInteger(std::int64_t min, std::int64_t max, std::string_view what)
{
#ifdef QUELVAR_SSE2_DIGITS
    // The usual token through the buffer, the widest way, where its bytes
    // are there to read: at the current character, or after it when it is
    // the one blank before the token on a stream that is not strict. It
    // calls nothing before it knows, and so keeps no registers for after a
    // call; a current character yet to arrive, more blanks and any token it
    // refuses go to the others.
    if (!pending_ && current_ != EndMarker && reader_ways::integerWay == IntegerWay::Sse2 &&
        end_ - next_ > sse2_digits::reach) {
        const unsigned char* p = next_ - 1;
        if (!strict_)
            p += integer_syntax::blankBytes.of[current_];
        const bool negative = *p == '-';
        const unsigned char* digits = p + negative;
        std::uint64_t magnitude = 0;
        const std::uint64_t count = sse2_digits::Digits(digits, magnitude);
        std::int64_t value = 0;
        if (integer_syntax::IsUsualWithin(digits, count, negative, magnitude, min, max, value)) {
            current_ = digits[count];
            next_ = digits + count + 1;
            return value;
        }
    }
#endif
    return ReadIntegerNarrowly(*this, min, max, what);
}

double InStream::ReadReal(double min, double max, std::string_view what)
{
    // The usual token, one in range that ends in this block, goes straight
    // through the buffer.
    if (!AtEnd()) {
        const unsigned char* p = next_ - 1;
        while (!strict_ && p < end_ && IsBlank(*p))
            ++p;
#if defined(QUELVAR_DECIMAL_VECTORS)
        // A plain decimal, sixteen bytes at a time where the bytes are
        // there to read.
        const unsigned char* q = nullptr;
        double value = 0;
        if (end_ - p > decimal_vectors::reach && decimal_vectors::One(p, q, value) &&
            value >= min && value <= max) {
            current_ = *q;
            next_ = q + 1;
            return value;
        }
#elif defined(QUELVAR_DIGIT_WORDS) && FLT_EVAL_METHOD == 0
        // A plain decimal, eight digits at a time where the bytes are there
        // to read.
        const unsigned char* q = nullptr;
        double value = 0;
        if (end_ - p > digit_words::plainDecimalReach && digit_words::PlainDecimal(p, q, value) &&
            IsBlank(*q) && value >= min && value <= max) {
            current_ = *q;
            next_ = q + 1;
            return value;
        }
#endif
        const unsigned char* stop = p;
        while (stop < end_ && !IsBlank(*stop))
            ++stop;
        if (stop < end_) {
            std::optional<double> parsed = ParseReal(std::string_view(
                reinterpret_cast<const char*>(p), static_cast<std::size_t>(stop - p)));
            if (parsed && WithinBounds(*parsed, min, max)) {
                current_ = *stop;
                next_ = stop + 1;
                return *parsed;
            }
        }
    }
    return ReadRealSlowly(*this, min, max, what);
}

std::string InStream::ReadLine()
{
    if (AtEnd()) {
        if (strict_)
            ReportFound(*this, "", "a line");
        Report(PresentationError, "Unexpected end-of-file: expected a line (line " +
                                      std::to_string(PlaceOf(Position()).line) + ")");
    }
    const std::uint64_t start = Position();
    const std::size_t maxLength = MaxLength();
    // A carriage return at the end of what has arrived may be the one
    // before the line feed, which is no part of the line.
    auto tooLong = [maxLength](const std::string& line) {
        return line.size() > maxLength && !(line.size() - 1 == maxLength && line.back() == '\r');
    };
    std::string line;
    for (std::string_view bytes; !(bytes = Peek()).empty();) {
        if (const void* feed = std::memchr(bytes.data(), '\n', bytes.size())) {
            std::size_t length =
                static_cast<std::size_t>(static_cast<const char*>(feed) - bytes.data());
            line.append(bytes.data(), length);
            if (tooLong(line))
                ReportTooLong("a line", start, line);
            if (!line.empty() && line.back() == '\r') {
                // Placed while the line feed is still ahead: through a pipe,
                // a place is counted from the blocks passed.
                if (strict_)
                    Report(PresentationError,
                           "expected a line feed, found a carriage return" +
                               PlaceText(*this, PlaceOf(start + line.size() - 1)));
                line.pop_back();
            }
            Consume(length + 1);
            return line;
        }
        line.append(bytes);
        // Refused before the next bytes are waited for: the line may not end.
        if (tooLong(line))
            ReportTooLong("a line", start, line);
        Consume(bytes.size());
    }
    if (strict_)
        ReportFound(*this, "", "a line feed");
    return line;
}

void InStream::RequireFile() const
{
    if (!IsOpen())
        Report(Fail, "File not found " + name_);
}

}  // namespace quelvar
