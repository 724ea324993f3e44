// Token-by-token comparison: the answer leads, and the first pair of tokens
// that differ after upper-casing is the wrong answer.
#include "compare_tokens.h"

#include <quelvar/quelvar.h>

#include <cstdint>
#include <string>

using namespace quelvar;

namespace {

std::string NextToken(InStream& stream)
{
    return UpperAscii(stream.ReadToken(Blanks, Blanks));
}

}  // namespace

void CompareTokens()
{
    // 64 bits: an output of a few GiB holds more than 2^31 tokens.
    std::uint64_t count = 0;
    while (!answerStream.AtEndAfterBlanks()) {
        ++count;
        std::string expected = NextToken(answerStream);
        if (outputStream.AtEndAfterBlanks())
            ReportVerdict(WrongAnswer, "file too short");
        std::string found = NextToken(outputStream);
        if (expected != found)
            ReportVerdict(WrongAnswer, "at " + std::to_string(count) + " expected: " + expected +
                                           ", found: " + found);
    }
    if (!outputStream.AtEndAfterBlanks())
        ReportVerdict(WrongAnswer, "file too long");
    ReportVerdict(Accepted, std::to_string(count));
}
