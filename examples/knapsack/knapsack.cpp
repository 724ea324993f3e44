// knapsack: the input holds n items and a capacity, "n W" and then each
// item's weight and value, "w v". The output is a choice of items that
// weigh at most W together: the number k of them, then their k numbers,
// each from 1 to n, none twice. The answer holds the best total value, and
// the choice earns the fraction of it that it reaches. Built for the ICPC
// package format, for CMS and for ejudge: CHECKER_CONVENTION names the
// convention.
#include <quelvar/quelvar.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace quelvar;

#ifndef CHECKER_CONVENTION
#define CHECKER_CONVENTION Icpc
#endif

namespace {

constexpr std::int64_t maxItems = 1000;
constexpr std::int64_t maxWeight = 1000000000;
constexpr std::int64_t maxValue = 1000000000;
// What a test is worth in points, for the systems that read no fraction:
// its score out of 100.
constexpr double pointsPerTest = 100;

struct Item {
    std::int64_t weight = 0;
    std::int64_t value = 0;
};

struct Knapsack {
    std::int64_t capacity = 0;
    std::vector<Item> items;
};

Knapsack ReadKnapsack()
{
    Knapsack knapsack;
    std::int64_t n = inputStream.ReadInteger(1, maxItems, "n");
    knapsack.capacity = inputStream.ReadInteger(1, maxItems * maxWeight, "W");
    for (std::int64_t i = 0; i < n; ++i) {
        Item item;
        item.weight = inputStream.ReadInteger(1, maxWeight, "w");
        item.value = inputStream.ReadInteger(0, maxValue, "v");
        knapsack.items.push_back(item);
    }
    return knapsack;
}

// Under the ICPC format the problem may pass the one setting
// "score_multiplier", for a testing system that reads score_multiplier.txt;
// without it the score is written as points. Any other is refused.
bool multiplier = false;

void ReadSettings()
{
    multiplier = convention == Convention::Icpc && extraArguments.size() == 1 &&
                 extraArguments[0] == "score_multiplier";
    if (multiplier)
        UseScoreMultiplier();
    else
        RefuseExtraArguments();
}

[[noreturn]] void ReportReached(double fraction, std::int64_t percent, const std::string& comment)
{
    // ejudge keeps whole points: the percent reached, rounded down.
    if (convention == Convention::Ejudge)
        ReportPoints(static_cast<double>(percent), comment);
    if (convention == Convention::Icpc && !multiplier)
        ReportPoints(fraction * pointsPerTest, comment);
    ReportScore(fraction, comment);
}

}  // namespace

int main(int argc, char* argv[])
{
    StartUp(argc, argv, Convention::CHECKER_CONVENTION, ReadSettings);
    const Knapsack knapsack = ReadKnapsack();
    const std::int64_t n = static_cast<std::int64_t>(knapsack.items.size());
    const std::int64_t best = answerStream.ReadInteger(0, maxItems * maxValue, "the best value");

    std::int64_t count = outputStream.ReadInteger(0, n, "k");
    std::vector<bool> chosen(knapsack.items.size());
    std::int64_t weight = 0;
    std::int64_t value = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        std::int64_t item = outputStream.ReadInteger(1, n, "item");
        std::size_t index = static_cast<std::size_t>(item - 1);
        if (chosen[index])
            ReportVerdict(WrongAnswer, "item " + std::to_string(item) + " chosen twice");
        chosen[index] = true;
        weight += knapsack.items[index].weight;
        value += knapsack.items[index].value;
    }
    if (weight > knapsack.capacity)
        ReportVerdict(WrongAnswer, "the items weigh " + std::to_string(weight) + ", more than " +
                                       std::to_string(knapsack.capacity));
    if (value > best)
        ReportVerdict(Fail, "the choice is worth " + std::to_string(value) +
                                ", more than the jury's " + std::to_string(best));

    // Nothing is worth more than nothing when no item fits.
    double fraction = best == 0 ? 1.0 : static_cast<double>(value) / static_cast<double>(best);
    std::int64_t percent = best == 0 ? 100 : value * 100 / best;
    // The team sees how far it got, the judges the values themselves.
    SetContestantMessage("Your choice reaches " + std::to_string(percent) + "% of the best value");
    ReportReached(fraction, percent,
                  "value " + std::to_string(value) + " of " + std::to_string(best));
}
