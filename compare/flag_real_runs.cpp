// The usual pairs under a tolerance, passed in runs: plain decimals, both
// tokens of a pair read in one pass straight from their blocks, to the
// values that ParseReal reads. Such a token holds no letter, so two alike
// are the same bytes, the same value and within any tolerance: a pair
// agrees exactly when its values are within the tolerances.
#include "flag_comparison.h"

#include "byte_classes.h"
#include "decimal_pairs.h"
#include "digit_words.h"

#include <quelvar/quelvar.h>

#include <cfloat>
#include <cmath>
#include <cstring>

using namespace quelvar;

#if defined(QUELVAR_DECIMAL_PAIRS)
namespace {

constexpr std::ptrdiff_t reach = decimal_pairs::reach;

bool PlainPair(const unsigned char* answer, const unsigned char* output,
               const unsigned char*& answerEnd, const unsigned char*& outputEnd, double& expected,
               double& found)
{
    return decimal_pairs::Pair(answer, output, answerEnd, outputEnd, expected, found);
}

const unsigned char* SkipBlanks(const unsigned char* p, const unsigned char* stop)
{
    while (p < stop && decimal_pairs::tables.blank[*p])
        ++p;
    return p;
}

}  // namespace
#elif defined(QUELVAR_DIGIT_WORDS) && FLT_EVAL_METHOD == 0
namespace {

constexpr std::ptrdiff_t reach = digit_words::plainDecimalReach;

bool PlainPair(const unsigned char* answer, const unsigned char* output,
               const unsigned char*& answerEnd, const unsigned char*& outputEnd, double& expected,
               double& found)
{
    return digit_words::PlainDecimal(answer, answerEnd, expected) &&
           digit_words::PlainDecimal(output, outputEnd, found) && IsBlank(*answerEnd) &&
           IsBlank(*outputEnd);
}

const unsigned char* SkipBlanks(const unsigned char* p, const unsigned char* stop)
{
    while (p < stop && IsBlank(*p))
        ++p;
    return p;
}

}  // namespace
#endif

#if defined(QUELVAR_DECIMAL_PAIRS) || (defined(QUELVAR_DIGIT_WORDS) && FLT_EVAL_METHOD == 0)
namespace {

// WithinTolerance for two finite values, as the plain decimals read here
// are, and tolerances that are not negative, as the flags' are: two values
// alike are within any. Without a branch on which value is the larger, as
// the difference either way round is the same double.
bool FiniteWithin(double expected, double found, double absolute, double relative)
{
    double difference = std::fabs(expected - found);
    return (difference <= absolute) | (difference <= relative * std::fabs(expected));
}

}  // namespace

// Pair count_, at the start of both blocks, and the pairs after it while
// they are such and agree, are passed together; the streams are left after
// the last one passed, for the other ways to take anything else: a pair
// that differs, blanks that differ, bytes alike enough for SkipIdentical, a
// block near its end. False when not even pair count_ is passed so.
bool FlagComparison::PassPlainPairs(std::string_view answer, std::string_view output)
{
    const unsigned char* const answerStart = Bytes(answer);
    const unsigned char* const outputStart = Bytes(output);
    const unsigned char* const answerStop = answerStart + answer.size();
    const unsigned char* const outputStop = outputStart + output.size();
    // After the last pair passed, and where the next one starts.
    const unsigned char *answerDone = answerStart, *outputDone = outputStart;
    const unsigned char *a = answerStart, *o = outputStart;
    std::uint64_t passed = 0;
    for (;; ++passed) {
        // Each token passed ends in a blank.
        if (passed > 0 && flags_.spaceChangeSensitive) {
            while (a < answerStop && o < outputStop && IsBlank(*a) && *a == *o) {
                ++a;
                ++o;
            }
            if (a == answerStop || o == outputStop || IsBlank(*a) || IsBlank(*o))
                break;
        } else if (passed > 0) {
            a = SkipBlanks(a + 1, answerStop);
            o = SkipBlanks(o + 1, outputStop);
        }
        // Room for the pair, and for the look at the bytes from the last
        // one passed that SkipIdentical would take.
        static_assert(minimumPassed > reach, "a pair is read within the bytes looked at");
        if (answerStop - a <= static_cast<std::ptrdiff_t>(minimumPassed) ||
            outputStop - o <= static_cast<std::ptrdiff_t>(minimumPassed))
            break;
        const unsigned char *answerEnd = nullptr, *outputEnd = nullptr;
        double expected = 0, found = 0;
        if (!(PlainPair(a, o, answerEnd, outputEnd, expected, found) &&
              FiniteWithin(expected, found, flags_.absolute, flags_.relative)))
            break;
        // As SkipIdentical sees the blocks: a pair goes on only where it
        // would leave them at once. Two tokens of different values are
        // different bytes, which it leaves.
        if (passed > 0 && expected == found &&
            std::memcmp(answerDone, outputDone, minimumPassed) == 0)
            break;
        a = answerDone = answerEnd;
        o = outputDone = outputEnd;
    }
    if (passed == 0)
        return false;
    // Pair count_ was counted before; the later ones here.
    count_ += passed - 1;
    answerStream.Consume(static_cast<std::size_t>(answerDone - answerStart));
    outputStream.Consume(static_cast<std::size_t>(outputDone - outputStart));
    return true;
}
#else
// Without the digit words every pair takes the general way.
bool FlagComparison::PassPlainPairs(std::string_view, std::string_view)
{
    return false;
}
#endif
