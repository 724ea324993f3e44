// ReadReals: a run of plain decimals taken in one loop through the buffer,
// each by the step that ReadReal tries first, so that a value is the same
// double whichever reads it; whatever the loop does not take (a token the
// step refuses, a value out of bounds, one too near the end of the block, a
// stream read on demand) goes to ReadReal, and on a strict stream a
// separator that is not one space to ReadSpace, so that every message is
// theirs.
#include "blank_bytes.h"
#include "streams/indexed_what.h"
#include "streams/reader_ways.h"
#include "streams/real_steps.h"

#include <quelvar/quelvar.h>

namespace quelvar {

namespace {

using reader_ways::RealsWay;
#ifdef QUELVAR_DECIMAL_VECTORS
using real_steps::VectorStep;
#endif
#ifdef QUELVAR_REAL_WORDS
using real_steps::WordStep;
#endif

// Takes plain decimals from `at`, the current character, into `values`, up
// to `count` of them, while the buffer up to `end` holds their bytes and
// each is within [min, max]; `at` is left at the blank after the last one
// taken. Returns how many. Before each value, any blanks; on a strict
// stream, exactly one space, and none before the batch's first (`first`).
template <typename Step, bool strict>
std::size_t TakePlain(const unsigned char*& at, const unsigned char* end, double* values,
                      std::size_t count, double min, double max, bool first)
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
        const unsigned char* after = nullptr;
        double value = 0;
        // A NaN bound takes nothing, as ReadReal's comparisons take nothing.
        if (!(end - p > Step::reach && Step::Plain(p, after, value) && value >= min &&
              value <= max))
            break;
        values[taken] = value;
        at = p = after;
    }
    return taken;
}

// TakePlain by the way in use: one loop for each way and kind of stream,
// with no test of either inside it. One by one, and in a build with
// neither way, it takes none.
template <bool strict>
std::size_t TakeWith([[maybe_unused]] RealsWay way, [[maybe_unused]] const unsigned char*& at,
                     [[maybe_unused]] const unsigned char* end, [[maybe_unused]] double* values,
                     [[maybe_unused]] std::size_t count, [[maybe_unused]] double min,
                     [[maybe_unused]] double max, [[maybe_unused]] bool first)
{
#ifdef QUELVAR_DECIMAL_VECTORS
    if (way == RealsWay::Sse2)
        return TakePlain<VectorStep, strict>(at, end, values, count, min, max, first);
#endif
#ifdef QUELVAR_REAL_WORDS
    if (way == RealsWay::Words)
        return TakePlain<WordStep, strict>(at, end, values, count, min, max, first);
#endif
    return 0;
}

}  // namespace

void InStream::ReadReals(double* values, std::size_t count, double min, double max,
                         std::string_view what)
{
    const RealsWay way = reader_ways::realsWay;
    for (std::size_t i = 0; i < count;) {
        if (!onDemand_ && !pending_ && current_ != EndMarker) {
            const unsigned char* at = next_ - 1;
            const bool first = i == 0;
            const std::size_t taken =
                strict_ ? TakeWith<true>(way, at, end_, values + i, count - i, min, max, first)
                        : TakeWith<false>(way, at, end_, values + i, count - i, min, max, first);
            current_ = *at;
            next_ = at + 1;
            i += taken;
            if (i == count)
                break;
        }
        if (strict_ && i > 0)
            ReadSpace();
        values[i] = ReadReal(min, max, indexed_what::Indexed(what, i + 1));
        ++i;
    }
}

}  // namespace quelvar
