// Accepted with a partial result: the checks that the convention can tell
// it and that the value is one, then the verdict.
#include "core/score.h"

#include "conventions/convention.h"
#include "shortest_decimal.h"

#include <quelvar/quelvar.h>

#include <cstdint>
#include <limits>

namespace quelvar {

namespace {

// ejudge keeps a score in an int.
constexpr double mostWholePoints = 2147483647;

// Empty until ReportAccepted fills it, and not cleared afterwards. If ReportVerdict then turns the
// Accepted into ExtraOutput or a Fail, the value stays here, and ScoreOf in verdict.cpp keeps it
// out of that verdict.
std::optional<Score> toldScore;
bool multiplierUsed = false;

[[noreturn]] void ReportAccepted(Score score, const std::string& comment)
{
    // -0 is 0 to every reader, but would be written "-0".
    score.value += 0.0;
    // Stored first because ReportVerdict never returns and reads the score back through ToldScore
    // while telling the verdict.
    toldScore = score;
    ReportVerdict(Accepted, comment);
}

}  // namespace

const std::optional<Score>& ToldScore()
{
    return toldScore;
}

std::string ScoreDecimal(double value)
{
    std::string decimal = ShortestDecimal(value + 0.0);
    // Digits alone mean a whole number, so "1" becomes "1.0"; the point in "0.5" or the "e" in
    // "1e-05" stops the suffix.
    if (decimal.find_first_not_of("0123456789") == std::string::npos)
        decimal += ".0";
    return decimal;
}

void UseScoreMultiplier()
{
    multiplierUsed = true;
}

// The convention is checked before the value. Each failed check ends the run inside ReportVerdict,
// so the checks need no else.
void ReportScore(double fraction, const std::string& comment)
{
    PartialResults told = ChosenRules().partialResults;
    if (told == PartialResults::None)
        ReportVerdict(Fail, "ReportScore: no partial result under this convention");
    if (told == PartialResults::PointsOrMultiplier && !multiplierUsed)
        ReportVerdict(Fail, "ReportScore: score_multiplier.txt is written only after "
                            "UseScoreMultiplier(), for a system that reads it; give points "
                            "with ReportPoints");
    if (told == PartialResults::WholePoints)
        ReportVerdict(Fail, "ReportScore: ejudge takes points, and the test's maximum that "
                            "would make a fraction points is not known; give them with "
                            "ReportPoints");
    // NaN fails both comparisons.
    if (!(fraction >= 0 && fraction <= 1))
        ReportVerdict(Fail, "ReportScore: the fraction " + ScoreDecimal(fraction) +
                                " is not from 0 to 1");
    ReportAccepted({Score::Kind::Fraction, fraction}, comment);
}

void ReportPoints(double points, const std::string& comment)
{
    PartialResults told = ChosenRules().partialResults;
    if (told == PartialResults::None)
        ReportVerdict(Fail, "ReportPoints: no partial result under this convention");
    // PointsOrMultiplier passes here without UseScoreMultiplier, which ReportScore alone requires.
    if (told == PartialResults::Fractions)
        ReportVerdict(Fail, "ReportPoints: this system takes a fraction of the test's value; "
                            "give it with ReportScore");
    // Written as a negated range so that NaN, which fails every comparison, is refused along with
    // negative numbers and infinity.
    if (!(points >= 0 && points <= std::numeric_limits<double>::max()))
        ReportVerdict(Fail, "ReportPoints: the points " + ScoreDecimal(points) +
                                " are not a finite number of 0 or more");
    // The upper bound must be tested first: converting a double too large for int64 is undefined,
    // and the short circuit avoids it. The round trip then drops any fraction: 2.5 becomes 2,
    // differs and is refused, while 3.0 passes.
    if (told == PartialResults::WholePoints &&
        (points > mostWholePoints ||
         points != static_cast<double>(static_cast<std::int64_t>(points))))
        ReportVerdict(Fail, "ReportPoints: ejudge takes whole points from 0 to 2147483647, "
                            "not " +
                                ScoreDecimal(points));
    ReportAccepted({Score::Kind::Points, points}, comment);
}

}  // namespace quelvar
