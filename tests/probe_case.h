// A table row for the probe verifier: its script, the files it reads, and
// every byte it must leave behind.
#ifndef QUELVAR_TESTS_PROBE_CASE_H
#define QUELVAR_TESTS_PROBE_CASE_H

#include "harness.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>

struct ProbeCase {
    const char* name;
    std::string script;
    std::optional<std::string> output;
    std::optional<std::string> answer;
    harness::ResultForm form;
    std::string out;
    std::optional<std::string> result;
    int exitCode;
};

inline std::ostream& operator<<(std::ostream& os, const ProbeCase& c)
{
    return os << c.name;
}

inline std::string CaseName(const testing::TestParamInfo<ProbeCase>& info)
{
    return info.param.name;
}

inline void ExpectProbe(const ProbeCase& c)
{
    harness::Verdict verdict = harness::RunVerifier(PROBE, {c.script, c.output, c.answer}, c.form);
    EXPECT_EQ(verdict.out, c.out);
    EXPECT_EQ(verdict.result, c.result);
    EXPECT_EQ(verdict.exitCode, c.exitCode);
}

#endif
