// ReadIntegers: a run of usual integer tokens taken in one loop through the
// buffer, or a window of it at a time (avx2_integers.h), each by the one
// statement of the syntax; whatever the loop does not
// take (a token it refuses, one too near the end of the block, a stream
// read on demand) goes to ReadInteger, and on a strict stream a separator
// that is not one space to ReadSpace, so that every message is theirs.
#include "blank_bytes.h"
#include "digit_words.h"
#include "streams/avx2_integers.h"
#include "streams/indexed_what.h"
#include "streams/integer_syntax.h"
#include "streams/reader_ways.h"
#include "streams/sse2_digits.h"

#include <quelvar/quelvar.h>

#include <string>

namespace quelvar {

namespace {

using reader_ways::IntegersWay;

// The digits of a token, by each way of the loop: Reach bytes from the first
// digit must be readable, and Digits gives their count and value, exact up
// to 19 of them.
#ifdef QUELVAR_SSE2_DIGITS
struct Sse2Digits {
    static constexpr std::ptrdiff_t reach = sse2_digits::reach;
    static std::uint64_t Digits(const unsigned char* digits, std::uint64_t& value)
    {
        return sse2_digits::Digits(digits, value);
    }
};
#endif

#ifdef QUELVAR_DIGIT_WORDS
struct WordDigits {
    // 16 digits and the byte after them.
    static constexpr std::ptrdiff_t reach = 17;
    static std::uint64_t Digits(const unsigned char* digits, std::uint64_t& value)
    {
        return static_cast<std::uint64_t>(digit_words::Digits(digits, value));
    }
};
#endif

// Takes usual tokens from `at`, the current character, into `values`, up to
// `count` of them, while the buffer up to `end` holds their bytes; `at` is
// left at the blank after the last one taken. Returns how many. Before each
// token, any blanks; on a strict stream, exactly one space, and none before
// the batch's first token (`first`).
template <typename Way, bool strict>
std::size_t TakeUsual(const unsigned char*& at, const unsigned char* end, std::int64_t* values,
                      std::size_t count, std::int64_t min, std::int64_t max, bool first)
{
    std::size_t taken = 0;
    const unsigned char* p = at;
    for (; taken < count; ++taken) {
        if constexpr (!strict) {
            while (p < end && IsBlank(*p))
                ++p;
        } else if (taken > 0 || !first) {
            if (p == end || *p != ' ')
                break;
            ++p;
        }
        const bool negative = p < end && *p == '-';
        const unsigned char* digits = p + negative;
        if (end - digits < Way::reach)
            break;
        std::uint64_t magnitude = 0;
        const std::uint64_t length = Way::Digits(digits, magnitude);
        if (!integer_syntax::IsUsual(digits, length, end, negative, magnitude, min, max,
                                     values[taken]))
            break;
        at = p = digits + length;
    }
    return taken;
}

// TakeUsual by the way in use: one loop for each way and kind of stream,
// with no test of either inside it. The buffer starts at `begin`.
template <bool strict>
std::size_t TakeWith(IntegersWay way, const unsigned char*& at, const unsigned char* begin,
                     const unsigned char* end, std::int64_t* values, std::size_t count,
                     std::int64_t min, std::int64_t max, bool first)
{
#ifdef QUELVAR_AVX2_INTEGERS
    if (way == IntegersWay::Avx2) {
        // The first tokens of a block, which a window would read before,
        // go to ReadInteger.
        if (at - begin < avx2_integers::behind)
            return 0;
        if constexpr (strict)
            return avx2_integers::TakeStrict(at, end, values, count, min, max, first);
        else
            return avx2_integers::TakeLoose(at, end, values, count, min, max);
    }
#endif
#ifdef QUELVAR_SSE2_DIGITS
    if (way == IntegersWay::Sse2)
        return TakeUsual<Sse2Digits, strict>(at, end, values, count, min, max, first);
#endif
#ifdef QUELVAR_DIGIT_WORDS
    if (way == IntegersWay::Words)
        return TakeUsual<WordDigits, strict>(at, end, values, count, min, max, first);
#endif
    static_cast<void>(way);
    static_cast<void>(begin);
    return 0;
}

}  // namespace

void InStream::ReadIntegers(std::int64_t* values, std::size_t count, std::int64_t min,
                            std::int64_t max, std::string_view what)
{
    IntegersWay way = reader_ways::integersWay;
#ifdef QUELVAR_AVX2_INTEGERS
    if (way == IntegersWay::Avx2 && !avx2_integers::RunsHere())
        way = IntegersWay::Sse2;
#endif
    for (std::size_t i = 0; i < count;) {
        if (!onDemand_ && !pending_ && current_ != EndMarker && way != IntegersWay::OneByOne) {
            const unsigned char* at = next_ - 1;
            const bool first = i == 0;
            const unsigned char* begin = buffer_;
            const std::size_t taken =
                strict_
                    ? TakeWith<true>(way, at, begin, end_, values + i, count - i, min, max, first)
                    : TakeWith<false>(way, at, begin, end_, values + i, count - i, min, max, first);
            current_ = *at;
            next_ = at + 1;
            i += taken;
            if (i == count)
                break;
        }
        if (strict_ && i > 0)
            ReadSpace();
        values[i] = ReadInteger(min, max, indexed_what::Indexed(what, i + 1));
        ++i;
    }
}

}  // namespace quelvar
