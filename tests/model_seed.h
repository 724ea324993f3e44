// The seeds and draws of the randomised model tests: a new base every run
// explores new cases, and a base given in the environment replays a run.
#ifndef QUELVAR_TESTS_MODEL_SEED_H
#define QUELVAR_TESTS_MODEL_SEED_H

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace model_seed {

// A decimal number from the environment variable `name`, if it is set.
inline std::optional<std::uint64_t> FromEnvironment(const char* name)
{
    const char* text = std::getenv(name);
    if (text == nullptr)
        return std::nullopt;
    char* end = nullptr;
    errno = 0;
    std::uint64_t seed = std::strtoull(text, &end, 10);
    if (*text < '0' || *text > '9' || *end != '\0' || errno == ERANGE) {
        ADD_FAILURE() << name << " is not a decimal number: \"" << text << "\"";
        return std::nullopt;
    }
    return seed;
}

// The base seed from `variable`, or a random one, told on standard output
// with the setting that replays it.
inline std::uint64_t Base(const char* variable)
{
    std::uint64_t base = FromEnvironment(variable).value_or(std::random_device{}() * 1000003ull);
    std::cout << "base seed " << base << " (" << variable << "=" << base
              << " runs these cases again)" << std::endl;
    return base;
}

// The draws the model tests make their cases of, from one seed.
class Random {
public:
    explicit Random(std::uint64_t seed) : random_(seed) {}

    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    bool OneIn(int n) { return Below(n) == 0; }

    std::string Pick(const std::vector<std::string>& from)
    {
        return from[static_cast<std::size_t>(Below(static_cast<int>(from.size())))];
    }

private:
    std::mt19937_64 random_;
};

}  // namespace model_seed

#endif
