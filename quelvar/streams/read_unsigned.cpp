// The reader of whole numbers from 0 to 2^64 - 1: seeds, hashes, counts
// beyond the signed range, with the syntax of ReadInteger without a sign.
#include "blank_bytes.h"
#include "streams/reader_reports.h"
#include "token_head.h"

#include <quelvar/quelvar.h>

#include <limits>
#include <string>

namespace quelvar {

namespace {

constexpr std::uint64_t largest = std::numeric_limits<std::uint64_t>::max();

// An unsigned token read a piece at a time: its syntax so far, and its
// value while it fits.
class UnsignedScan {
public:
    // Takes the bytes up to the first blank and returns their count.
    std::size_t Feed(std::string_view bytes)
    {
        std::size_t i = 0;
        for (; i < bytes.size(); ++i) {
            unsigned char byte = static_cast<unsigned char>(bytes[i]);
            if (IsBlank(byte))
                break;
            unsigned digit = static_cast<unsigned char>(byte - '0');
            if (digit >= 10) {
                other_ = true;
                continue;
            }
            // A zero followed by anything is a leading zero.
            if (digits_ == 1 && value_ == 0)
                other_ = true;
            ++digits_;
            overflow_ = overflow_ || value_ > (largest - digit) / 10;
            value_ = value_ * 10 + digit;
        }
        return i;
    }

    bool Malformed() const { return other_ || digits_ == 0; }
    bool Fits() const { return !overflow_; }
    std::uint64_t Value() const { return value_; }

private:
    std::uint64_t value_ = 0;
    std::uint64_t digits_ = 0;
    bool overflow_ = false;
    bool other_ = false;
};

}  // namespace

std::uint64_t InStream::ReadUnsigned(std::uint64_t min, std::uint64_t max, std::string_view what)
{
    if (!IsStrict())
        SkipChars(Blanks);
    if (AtEnd() || IsBlank(Current()))
        ReportNoToken(*this, "an unsigned integer", what);
    const std::uint64_t start = Position();
    UnsignedScan scan;
    TokenHead head;
    for (;;) {
        std::string_view bytes = Peek();
        std::size_t length = scan.Feed(bytes);
        head.Add(bytes.substr(0, length));
        Consume(length);
        // A token that cannot be a number is refused once it shows enough.
        if (length < bytes.size() || AtEnd() || (scan.Malformed() && head.Full()))
            break;
    }
    if (scan.Malformed())
        ReportMalformed(*this, start, what, "an unsigned integer", head);
    if (!scan.Fits() || scan.Value() < min || scan.Value() > max)
        ReportOutside(*this, start, what, head, std::to_string(min), std::to_string(max));
    return scan.Value();
}

}  // namespace quelvar
