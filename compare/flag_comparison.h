// The comparison under the default validator's flags, in three files of one
// job each: the pairs of tokens and the blanks between them
// (compare_flags.cpp), the runs of plain decimals that agree within the
// tolerance (flag_real_runs.cpp), and what the verdict says
// (flag_feedback.cpp).
#ifndef QUELVAR_COMPARE_FLAG_COMPARISON_H
#define QUELVAR_COMPARE_FLAG_COMPARISON_H

#include "token_head.h"
#include "validator_flags.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

inline const unsigned char* Bytes(std::string_view text)
{
    return reinterpret_cast<const unsigned char*>(text.data());
}

// Fewer bytes alike than this at the start of both blocks are left to the
// pair of tokens there rather than passed as the same bytes.
constexpr std::size_t minimumPassed = 64;

class FlagComparison {
public:
    explicit FlagComparison(const ValidatorFlags& flags) : flags_(flags) {}

    [[noreturn]] void Run()
    {
        for (;;)
            if (!SkipIdentical())
                NextPair();
    }

private:
    bool SkipIdentical();
    void NextPair();
    void CompareBlanks();
    void CompareTokens();
    bool PassPlainPairs(std::string_view answer, std::string_view output);
    void CompareInPieces(std::uint64_t answerStart, std::uint64_t outputStart);
    bool TextAgrees(std::string_view answer, std::string_view output) const;
    bool NumbersAgree(std::optional<double> expected, std::optional<double> found) const;

    [[noreturn]] void ReportOutputGoesOn() const;
    [[noreturn]] void ReportOutputEnds() const;
    [[noreturn]] void ReportBlanks() const;
    [[noreturn]] void ReportTokens(std::uint64_t answerStart, std::uint64_t outputStart,
                                   const quelvar::TokenHead& expected,
                                   const quelvar::TokenHead& found,
                                   std::optional<double> expectedValue,
                                   std::optional<double> foundValue) const;
    std::string Lines(std::uint64_t answerAt, std::uint64_t outputAt) const;

    ValidatorFlags flags_;
    // The tokens of the answer passed so far, 64 bits as without flags.
    std::uint64_t count_ = 0;
};

#endif
