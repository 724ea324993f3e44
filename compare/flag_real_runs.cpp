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

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

using namespace quelvar;

#if defined(QUELVAR_DECIMAL_PAIRS)
#include "scan_dispatch.h"

#include <string_view>

namespace {

constexpr std::ptrdiff_t reach = decimal_pairs::reach;

bool IsPlainBlank(unsigned char byte)
{
    return decimal_pairs::tables.blank[byte];
}

template <class Digits> struct VectorPairs {
    static bool Pair(const unsigned char* answer, const unsigned char* output,
                     const unsigned char*& answerEnd, const unsigned char*& outputEnd,
                     double& expected, double& found)
    {
        return decimal_pairs::Pair<Digits>(answer, output, answerEnd, outputEnd, expected, found);
    }
};

}  // namespace
#elif defined(QUELVAR_DIGIT_WORDS) && FLT_EVAL_METHOD == 0
namespace {

constexpr std::ptrdiff_t reach = digit_words::plainDecimalReach;

struct WordPairs {
    static bool Pair(const unsigned char* answer, const unsigned char* output,
                     const unsigned char*& answerEnd, const unsigned char*& outputEnd,
                     double& expected, double& found)
    {
        return digit_words::PlainDecimal(answer, answerEnd, expected) &&
               digit_words::PlainDecimal(output, outputEnd, found) && IsBlank(*answerEnd) &&
               IsBlank(*outputEnd);
    }
};

bool IsPlainBlank(unsigned char byte)
{
    return IsBlank(byte);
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

bool SameBits(double a, double b)
{
    std::uint64_t aBits = 0, bBits = 0;
    std::memcpy(&aBits, &a, sizeof a);
    std::memcpy(&bBits, &b, sizeof b);
    return aBits == bBits;
}

// How far a run of pairs went: the pairs, and the bytes of each block up
// to the end of the last.
struct RunPassed {
    std::uint64_t pairs;
    std::size_t answerBytes, outputBytes;
};

// The first byte of the next token after the blank at `p`: the byte after
// it is inside the block, as a pair was read there.
const unsigned char* NextToken(const unsigned char* p, const unsigned char* stop)
{
    ++p;
    while (IsPlainBlank(*p) && ++p < stop)
        continue;
    return p;
}

// The pair at the start of both blocks, and the pairs after it while they
// are such and agree, read by Reader::Pair; see PassPlainPairs. The blanks
// between them are alike under space_change_sensitive.
template <class Reader, bool alikeBlanks>
inline RunPassed PassRun(const ValidatorFlags& flags, std::string_view answer,
                         std::string_view output)
{
    const unsigned char* const answerStart = Bytes(answer);
    const unsigned char* const outputStart = Bytes(output);
    const unsigned char* const answerStop = answerStart + answer.size();
    const unsigned char* const outputStop = outputStart + output.size();
    // A pair starts before these, for room to read it and for the look at
    // the bytes from the last one passed that SkipIdentical would take.
    static_assert(minimumPassed > reach, "a pair is read within the bytes looked at");
    const unsigned char* const answerLast = answerStop - std::min(answer.size(), minimumPassed);
    const unsigned char* const outputLast = outputStop - std::min(output.size(), minimumPassed);
    // After the last pair passed, and where the next one starts.
    const unsigned char *answerDone = answerStart, *outputDone = outputStart;
    const unsigned char *a = answerStart, *o = outputStart;
    std::uint64_t passed = 0;
    for (;; ++passed) {
        // Each token passed ends in a blank.
        if (passed > 0 && alikeBlanks) {
            while (a < answerStop && o < outputStop && IsBlank(*a) && *a == *o) {
                ++a;
                ++o;
            }
            if (a == answerStop || o == outputStop || IsBlank(*a) || IsBlank(*o))
                break;
        } else if (passed > 0) {
            a = NextToken(a, answerStop);
            o = NextToken(o, outputStop);
        }
        if (a >= answerLast || o >= outputLast)
            break;
        const unsigned char *answerEnd = nullptr, *outputEnd = nullptr;
        double expected = 0, found = 0;
        if (!(Reader::Pair(a, o, answerEnd, outputEnd, expected, found) &&
              FiniteWithin(expected, found, flags.absolute, flags.relative)))
            break;
        // As SkipIdentical sees the blocks: a pair goes on only where it
        // would leave them at once. Two tokens of different doubles, to the
        // bit, are different bytes, which it leaves.
        if (SameBits(expected, found) && passed > 0 &&
            std::memcmp(answerDone, outputDone, minimumPassed) == 0)
            break;
        a = answerDone = answerEnd;
        o = outputDone = outputEnd;
    }
    return {passed, static_cast<std::size_t>(answerDone - answerStart),
            static_cast<std::size_t>(outputDone - outputStart)};
}

template <class Reader>
RunPassed PassRunOf(const ValidatorFlags& flags, std::string_view answer, std::string_view output)
{
    return flags.spaceChangeSensitive ? PassRun<Reader, true>(flags, answer, output)
                                      : PassRun<Reader, false>(flags, answer, output);
}

#if defined(QUELVAR_DECIMAL_PAIRS) && defined(QUELVAR_HAVE_AVX2)
// The same run compiled for AVX2, its vectors in the three-operand
// encoding and its shifts by a register from BMI2; flatten brings every
// helper in, so that each is compiled for them too.
__attribute__((target("avx2,bmi,bmi2"), flatten)) RunPassed
PassAvx2Run(const ValidatorFlags& flags, std::string_view answer, std::string_view output)
{
    return PassRunOf<VectorPairs<decimal_pairs::Avx2Digits>>(flags, answer, output);
}
#endif

#if defined(QUELVAR_DECIMAL_PAIRS)
RunPassed PassVectorRun(const ValidatorFlags& flags, std::string_view answer,
                        std::string_view output)
{
#if defined(QUELVAR_HAVE_AVX2)
    // The scan tier in use says which instructions this processor runs,
    // and lets a test choose them.
    if (std::string_view(ScanTierInUse().name) == "avx2")
        return PassAvx2Run(flags, answer, output);
#endif
    return PassRunOf<VectorPairs<decimal_pairs::Sse2Digits>>(flags, answer, output);
}
#endif

}  // namespace

// Pair count_, at the start of both blocks, and the pairs after it while
// they are such and agree, are passed together; the streams are left after
// the last one passed, for the other ways to take anything else: a pair
// that differs, blanks that differ, bytes alike enough for SkipIdentical, a
// block near its end. False when not even pair count_ is passed so.
bool FlagComparison::PassPlainPairs(std::string_view answer, std::string_view output)
{
#if defined(QUELVAR_DECIMAL_PAIRS)
    const RunPassed run = PassVectorRun(flags_, answer, output);
#else
    const RunPassed run = PassRunOf<WordPairs>(flags_, answer, output);
#endif
    if (run.pairs == 0)
        return false;
    // Pair count_ was counted before; the later ones here.
    count_ += run.pairs - 1;
    answerStream.Consume(run.answerBytes);
    outputStream.Consume(run.outputBytes);
    return true;
}
#else
// Without the digit words every pair takes the general way.
bool FlagComparison::PassPlainPairs(std::string_view, std::string_view)
{
    return false;
}
#endif
