// The partial result that an accepted verdict may carry, as the
// conventions that tell one read it.
#ifndef QUELVAR_SCORE_H
#define QUELVAR_SCORE_H

#include <optional>
#include <string>

namespace quelvar {

struct Score {
    enum class Kind : unsigned char {
        Fraction,  // of the test's value, from 0 to 1
        Points,    // 0 or more
    };
    Kind kind;
    double value;
};

// The score of the verdict being told, set by ReportScore and ReportPoints
// just before they report Accepted; it belongs to that Accepted alone, and
// the conventions read it for no other outcome.
const std::optional<Score>& ToldScore();

// The value as the testing systems read it: the shortest decimal that reads
// back as the same double, with ".0" after a whole number ("1.0", "0.5",
// "1e-05"); never "-0".
std::string ScoreDecimal(double value);

}  // namespace quelvar

#endif
