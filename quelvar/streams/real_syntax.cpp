// Real numbers: the one syntax that ReadReal and compare-icpc take, read in
// pieces of any size with constant memory.
#include "digit_words.h"

#include <quelvar/quelvar.h>

#include <cfloat>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace quelvar {

namespace {

bool IsDigit(char byte)
{
    return static_cast<unsigned char>(byte - '0') < 10;
}

// 0.d1d2... times 10^place is beyond the doubles above this place, and is
// 0 below its negative: the largest double is about 0.18e309, the smallest
// subnormal 0.49e-323, and a few hundred digits more move neither bound.
constexpr std::int64_t placeBound = 400;

// Exponents saturate here, far beyond the place bound and far from the
// edge of 64 bits, however many digits a token holds.
constexpr std::int64_t exponentCap = 1'000'000'000'000'000;

}  // namespace

void RealScanner::Feed(std::string_view bytes)
{
    for (char byte : bytes) {
        switch (state_) {
        case State::Start:
            if (byte == '+' || byte == '-') {
                negative_ = byte == '-';
                state_ = State::Sign;
                continue;
            }
            [[fallthrough]];
        case State::Sign:
        case State::Whole:
            if (IsDigit(byte)) {
                anyDigit_ = true;
                state_ = State::Whole;
                // Each digit of the whole part from the first significant
                // one moves the point a place to the right of it.
                bool significant = digitCount_ > 0 || byte != '0';
                if (significant)
                    ++pointShift_;
                if (significant && digitCount_ < kept)
                    digits_[digitCount_++] = byte;
                else if (significant)
                    droppedNonZero_ = droppedNonZero_ || byte != '0';
            } else if (byte == '.') {
                state_ = State::Point;
            } else if ((byte == 'e' || byte == 'E') && state_ == State::Whole) {
                state_ = State::Exponent;
            } else {
                state_ = State::Bad;
            }
            continue;
        case State::Point:
        case State::Fraction:
            if (IsDigit(byte)) {
                anyDigit_ = true;
                state_ = State::Fraction;
                // Zeros before the first significant digit move it a place
                // further right of the point.
                if (digitCount_ == 0 && byte == '0')
                    --pointShift_;
                else if (digitCount_ < kept)
                    digits_[digitCount_++] = byte;
                else
                    droppedNonZero_ = droppedNonZero_ || byte != '0';
            } else if ((byte == 'e' || byte == 'E') && anyDigit_) {
                state_ = State::Exponent;
            } else {
                state_ = State::Bad;
            }
            continue;
        case State::Exponent:
            if (byte == '+' || byte == '-') {
                negativeExponent_ = byte == '-';
                state_ = State::ExponentSign;
                continue;
            }
            [[fallthrough]];
        case State::ExponentSign:
        case State::ExponentDigits:
            if (IsDigit(byte)) {
                state_ = State::ExponentDigits;
                if (exponent_ < exponentCap)
                    exponent_ = exponent_ * 10 + (byte - '0');
            } else {
                state_ = State::Bad;
            }
            continue;
        case State::Bad:
            return;
        }
    }
}

std::optional<double> RealScanner::Finish() const
{
    bool complete = state_ == State::Whole || state_ == State::Fraction ||
                    state_ == State::ExponentDigits || (state_ == State::Point && anyDigit_);
    if (!complete)
        return std::nullopt;
    double zero = negative_ ? -0.0 : 0.0;
    if (digitCount_ == 0)
        return zero;
    double infinity = negative_ ? -std::numeric_limits<double>::infinity()
                                : std::numeric_limits<double>::infinity();
    std::int64_t place = pointShift_ + (negativeExponent_ ? -exponent_ : exponent_);
    if (place > placeBound)
        return infinity;
    if (place < -placeBound)
        return zero;
    // The digits kept, and a 1 behind them for dropped ones that were not
    // all 0: no value halfway between two doubles has as many digits, so
    // the rounding is that of the whole token. They are written as an
    // integer times a power of ten: without a point, the C library reads
    // them alike in every locale, and it rounds correctly, overflow to an
    // infinity and underflow to 0 or a subnormal included. Not every
    // standard library has from_chars for doubles.
    std::string text(digits_, static_cast<std::size_t>(digitCount_));
    if (droppedNonZero_)
        text += '1';
    const std::int64_t digitsWritten = static_cast<std::int64_t>(text.size());
    text += 'e';
    text += std::to_string(place - digitsWritten);
    double value = std::strtod(text.c_str(), nullptr);
    return negative_ ? -value : value;
}

std::optional<double> ParseReal(std::string_view token)
{
#if defined(QUELVAR_DIGIT_WORDS) && FLT_EVAL_METHOD == 0
    // A short token goes to a copy with room behind it for words of
    // digits; the zeros there are neither digits nor a point.
    if (token.size() <= 24) {
        unsigned char copy[24 + digit_words::plainDecimalReach] = {};
        if (!token.empty())
            std::memcpy(copy, token.data(), token.size());
        const unsigned char* end = nullptr;
        double value = 0;
        if (digit_words::PlainDecimal(copy, end, value) && end == copy + token.size())
            return value;
    }
#endif
#if FLT_EVAL_METHOD == 0
    // Up to 19 digits that make at most 2^53, then maybe an exponent of up
    // to four digits, where the power of ten left is 10^-22 to 10^22: the
    // digits as an integer and the power are both exact doubles, and one
    // division or product rounds the result correctly.
    static constexpr double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const char* p = token.data();
    const char* end = p + token.size();
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-'))
        negative = *p++ == '-';
    std::uint64_t mantissa = 0;
    int digits = 0, fraction = 0;
    bool point = false, plain = true;
    for (; p < end; ++p) {
        unsigned digit = static_cast<unsigned char>(*p - '0');
        if (digit < 10) {
            // 19 digits always fit in 64 bits.
            if (++digits > 19) {
                plain = false;
                break;
            }
            mantissa = mantissa * 10 + digit;
            fraction += point;
        } else if (*p == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    int exponent = 0;
    if (plain && digits > 0 && p < end && (*p == 'e' || *p == 'E')) {
        ++p;
        bool negativeExponent = false;
        if (p < end && (*p == '+' || *p == '-'))
            negativeExponent = *p++ == '-';
        int exponentDigits = 0;
        for (unsigned digit;
             p < end && exponentDigits <= 4 && (digit = static_cast<unsigned char>(*p - '0')) < 10;
             ++p, ++exponentDigits)
            exponent = exponent * 10 + static_cast<int>(digit);
        plain = exponentDigits > 0 && exponentDigits <= 4;
        exponent = negativeExponent ? -exponent : exponent;
    }
    int scale = exponent - fraction;
    if (plain && p == end && digits > 0 && mantissa <= (std::uint64_t{1} << 53) && scale >= -22 &&
        scale <= 22) {
        double value = static_cast<double>(mantissa);
        value = scale < 0 ? value / powers[-scale] : value * powers[scale];
        return negative ? -value : value;
    }
#endif
    RealScanner scanner;
    scanner.Feed(token);
    return scanner.Finish();
}

}  // namespace quelvar
