// The steps that take a plain decimal straight from the buffer, as ReadReal
// tries them first, for the loop of ReadReals: `reach` bytes from the
// token's first must be readable, and Plain takes the token when it ends in
// a blank, with the value ReadReal gives it, correctly rounded.
#ifndef QUELVAR_STREAMS_REAL_STEPS_H
#define QUELVAR_STREAMS_REAL_STEPS_H

#include "blank_bytes.h"
#include "decimal_vectors.h"
#include "digit_words.h"

#include <cfloat>
#include <cstddef>

#if defined(QUELVAR_DIGIT_WORDS) && FLT_EVAL_METHOD == 0
#define QUELVAR_REAL_WORDS 1
#endif

namespace quelvar::real_steps {

#ifdef QUELVAR_DECIMAL_VECTORS
// Sixteen bytes at once.
struct VectorStep {
    static constexpr std::ptrdiff_t reach = decimal_vectors::reach;
    static bool Plain(const unsigned char* bytes, const unsigned char*& end, double& value)
    {
        return decimal_vectors::One(bytes, end, value);
    }
};
#endif

#ifdef QUELVAR_REAL_WORDS
// Eight bytes a word.
struct WordStep {
    static constexpr std::ptrdiff_t reach = digit_words::plainDecimalReach;
    static bool Plain(const unsigned char* bytes, const unsigned char*& end, double& value)
    {
        return digit_words::PlainDecimal(bytes, end, value) && IsBlank(*end);
    }
};
#endif

}  // namespace quelvar::real_steps

#endif
