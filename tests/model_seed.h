// The seeds of the randomised model tests: a new base every run explores
// new cases, and a base given in the environment replays a run.
#ifndef QUELVAR_TESTS_MODEL_SEED_H
#define QUELVAR_TESTS_MODEL_SEED_H

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <iostream>
#include <optional>
#include <random>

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

}  // namespace model_seed

#endif
