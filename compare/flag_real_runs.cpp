// The usual pairs under a tolerance, passed in runs: plain decimals, each
// read in one pass straight from its block, which ParseReal reads to the
// same values. Such a token holds no letter, so two alike are the same
// bytes, the same value and within any tolerance: a pair agrees exactly
// when its values are within the tolerances.
#include "flag_comparison.h"

#include "byte_classes.h"
#include "digit_words.h"

#include <quelvar/quelvar.h>

#include <cfloat>
#include <cstring>

using namespace quelvar;

#if defined(QUELVAR_DIGIT_WORDS) && FLT_EVAL_METHOD == 0
// Pair count_, at the start of both blocks, and the pairs after it while
// they are such and agree, are passed together; the streams are left after
// the last one passed, for the other ways to take anything else: a pair
// that differs, blanks that differ, bytes alike enough for SkipIdentical, a
// block near its end. False when not even pair count_ is passed so.
bool FlagComparison::PassPlainPairs(std::string_view answer, std::string_view output)
{
    constexpr std::ptrdiff_t reach = digit_words::plainDecimalReach;
    const unsigned char* const answerStart = Bytes(answer);
    const unsigned char* const outputStart = Bytes(output);
    const unsigned char* const answerStop = answerStart + answer.size();
    const unsigned char* const outputStop = outputStart + output.size();
    // After the last pair passed, and where the next one starts.
    const unsigned char *answerDone = answerStart, *outputDone = outputStart;
    const unsigned char *a = answerStart, *o = outputStart;
    for (std::uint64_t passed = 0;; ++passed) {
        if (passed > 0) {
            // As SkipIdentical sees the blocks: a pair goes on only where it
            // would leave them at once.
            if (answerStop - answerDone < static_cast<std::ptrdiff_t>(minimumPassed) ||
                outputStop - outputDone < static_cast<std::ptrdiff_t>(minimumPassed) ||
                std::memcmp(answerDone, outputDone, minimumPassed) == 0)
                break;
            if (flags_.spaceChangeSensitive) {
                while (a < answerStop && o < outputStop && IsBlank(*a) && *a == *o) {
                    ++a;
                    ++o;
                }
                if (a == answerStop || o == outputStop || IsBlank(*a) || IsBlank(*o))
                    break;
            } else {
                while (a < answerStop && IsBlank(*a))
                    ++a;
                while (o < outputStop && IsBlank(*o))
                    ++o;
            }
        }
        if (answerStop - a <= reach || outputStop - o <= reach)
            break;
        const unsigned char *answerEnd = nullptr, *outputEnd = nullptr;
        double expected = 0, found = 0;
        if (!(digit_words::PlainDecimal(a, answerEnd, expected) &&
              digit_words::PlainDecimal(o, outputEnd, found) && IsBlank(*answerEnd) &&
              IsBlank(*outputEnd) &&
              WithinTolerance(expected, found, flags_.absolute, flags_.relative)))
            break;
        // Pair count_ was counted before; the later ones here.
        count_ += passed > 0;
        a = answerDone = answerEnd;
        o = outputDone = outputEnd;
    }
    if (answerDone == answerStart)
        return false;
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
