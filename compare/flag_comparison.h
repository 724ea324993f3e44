// The comparison of compare-icpc under the default validator's flags, and of
// compare-cms line by line, both over the testing systems' whitespace, in
// files of one job each: the pairs of tokens and the whitespace between
// them (compare_flags.cpp), the runs of plain decimals that agree within
// the tolerance (flag_real_runs.cpp), the line feeds between tokens that
// compare-cms counts (flag_lines.cpp), and what the verdict says
// (flag_feedback.cpp).
#ifndef QUELVAR_COMPARE_FLAG_COMPARISON_H
#define QUELVAR_COMPARE_FLAG_COMPARISON_H

#include "line_head.h"
#include "system_whitespace.h"
#include "token_head.h"
#include "validator_flags.h"

#include <quelvar/quelvar.h>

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
    // With `lines`, the lines must agree as well: between two tokens, and
    // before the first, the output holds as many line feeds as the answer.
    FlagComparison(const ValidatorFlags& flags, bool lines) : flags_(flags), lines_(lines) {}

    [[noreturn]] void Run()
    {
        for (;;)
            if (!SkipIdentical() && !(lines_ && PassAgreeingLines()))
                NextPair();
    }

private:
    std::string_view AnswerBlock() { return quelvar::answerStream.Peek(); }
    std::string_view OutputBlock() { return quelvar::outputStream.Peek(); }
    void Consume(quelvar::InStream& stream, std::size_t count);
    void ConsumeSame(std::size_t count);
    void ConsumeLines(quelvar::InStream& stream, std::size_t count, LineFeeds feeds);

    bool SkipIdentical();
    void NextPair();
    void CompareLineFeeds();
    bool PassAgreeingLines();
    bool PassAgreeingForms();
    std::uint64_t SkipCountingLineFeeds(quelvar::InStream& stream);
    void CompareBlanks();
    void CompareTokens();
    bool PassPlainPairs(std::string_view answer, std::string_view output);
    void CompareInPieces(std::uint64_t answerStart, std::uint64_t outputStart);
    bool TextAgrees(std::string_view answer, std::string_view output) const;
    bool NumbersAgree(std::optional<double> expected, std::optional<double> found) const;

    [[noreturn]] void ReportLines(std::uint64_t line, const LineHead& expected,
                                  const LineHead& found) const;
    void FinishLine(quelvar::InStream& stream);
    LineHead& HeadOf(const quelvar::InStream& stream);
    std::uint64_t LineOf(const quelvar::InStream& stream) const;
    [[noreturn]] void ReportOutputGoesOn() const;
    [[noreturn]] void ReportOutputEnds() const;
    [[noreturn]] void ReportBlanks() const;
    [[noreturn]] void ReportTokens(std::uint64_t answerStart, std::uint64_t outputStart,
                                   const quelvar::TokenHead& expected,
                                   const quelvar::TokenHead& found,
                                   std::optional<double> expectedValue,
                                   std::optional<double> foundValue);
    std::string Lines(std::uint64_t answerAt, std::uint64_t outputAt) const;

    ValidatorFlags flags_;
    const bool lines_;
    // Under `lines`, the head of the line each stream stands in.
    LineHead answerLine_, outputLine_;
    // The tokens of the answer passed so far, 64 bits as without flags.
    std::uint64_t count_ = 0;

    // Under `lines`, the line forms (line_scan.h) of a piece of each block.
    // The output's may go a chunk beyond the answer's, so that the shorter
    // form is the answer's where the output drops more whitespace; the
    // output's piece of text is bounded too, for a run of blanks that
    // leaves no form at all.
    static constexpr std::size_t formSize = 8192;
    static constexpr std::size_t outputPiece = 4 * formSize;
    unsigned char answerForm_[formSize];
    unsigned char outputForm_[formSize + lineChunk];
    LineChunk answerChunks_[formSize / lineChunk];
    LineChunk outputChunks_[outputPiece / lineChunk];
};

#endif
