// Fuzzing compare-icpc's comparison under the default validator's flags:
// the fuzzer's bytes become the flags, an answer and an output, the
// comparison judges them as files, and its verdict is held against the
// plain model of the flags (flags_model.h).
//
// Input: byte 0 gives the flags (bit 0 case_sensitive, bit 1
// space_change_sensitive, bits 2 and 3 no tolerance, the absolute, the
// relative or both, bits 4 and 5 its value), in bit 6, an answer that
// comes through a pipe, and in bit 7 a run without any flag, whose
// comparison is compare's token loop over the systems' whitespace, with the
// other flag bits unread; bytes 1 and 2 give the length of the answer
// (big-endian, cut to what there is), the answer follows and the rest is
// the output.
#include "fuzz_run.h"

#include <compare_flags.h>
#include <compare_tokens.h>
#include <flags_model.h>
#include <quelvar/quelvar.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

ValidatorFlags flags;

void CompareUnderFlags()
{
    CompareWithFlags(flags);
}

void CompareWithoutFlags()
{
    CompareTokens(Separators::SystemWhitespace);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::optional<fuzz::AnswerAndOutput> files = fuzz::SplitAnswerAndOutput(data, size);
    if (!files)
        return 0;
    std::string answer(files->answer);
    std::string output(files->output);

    const bool withoutFlags = (data[0] & 128) != 0;
    // Without flags every bit of the flags is 0, as in the model.
    const int bits = withoutFlags ? 0 : data[0];
    static const double tolerances[] = {0, 1e-6, 0.5, 1};
    const int kind = bits >> 2 & 3;
    const double tolerance = tolerances[bits >> 4 & 3];
    flags_model::Flags model;
    model.caseSensitive = flags.caseSensitive = (bits & 1) != 0;
    model.spaces = flags.spaceChangeSensitive = (bits & 2) != 0;
    model.reals = flags.reals = kind != 0;
    model.absolute = flags.absolute = kind == 1 || kind == 3 ? tolerance : 0;
    model.relative = flags.relative = kind == 2 || kind == 3 ? tolerance : 0;

    bool piped = (data[0] & 64) != 0;
    std::vector<std::string> args{fuzz::WriteFile("in.txt", ""), fuzz::WriteFile("out.txt", output),
                                  piped ? fuzz::Pipe(answer) : fuzz::WriteFile("ans.txt", answer)};
    fuzz::Verdict verdict = fuzz::Run(args, withoutFlags ? CompareWithoutFlags : CompareUnderFlags,
                                      fuzz::ReadToTheEndOfTheFiles);

    std::string expected = flags_model::Judge(output, answer, model);
    std::string found = flags_model::Judged(verdict.console);
    fuzz::Check(found == expected, "verdict " + found + ", expected " + expected);
    int code = expected.rfind("ok ", 0) == 0 ? 0 : 1;
    fuzz::Check(verdict.exitCode == code, "exit code " + std::to_string(verdict.exitCode));
    return 0;
}
