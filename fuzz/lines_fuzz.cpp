// Fuzzing compare-cms's comparison of lines: the fuzzer's bytes become an
// answer and an output, the comparison judges them as files, and its verdict
// is held against the plain model of CMS's white-diff (white_diff_model.h).
//
// Input: byte 0, bit 0, an answer that comes through a pipe; bytes 1 and 2
// give the length of the answer (big-endian, cut to what there is), the
// answer follows and the rest is the output.
#include "fuzz_run.h"

#include <compare_lines.h>
#include <quelvar/quelvar.h>
#include <white_diff_model.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::optional<fuzz::AnswerAndOutput> files = fuzz::SplitAnswerAndOutput(data, size);
    if (!files)
        return 0;
    std::string answer(files->answer);
    std::string output(files->output);

    bool piped = (data[0] & 1) != 0;
    std::vector<std::string> args{fuzz::WriteFile("in.txt", ""), fuzz::WriteFile("out.txt", output),
                                  piped ? fuzz::Pipe(answer) : fuzz::WriteFile("ans.txt", answer)};
    fuzz::Verdict verdict = fuzz::Run(args, CompareLines, fuzz::ReadToTheEndOfTheFiles);

    std::string expected = white_diff_model::Judge(output, answer);
    std::string found = white_diff_model::Judged(verdict.console);
    fuzz::Check(found == expected, "verdict " + found + ", expected " + expected);
    int code = expected == "ok" ? 0 : 1;
    fuzz::Check(verdict.exitCode == code, "exit code " + std::to_string(verdict.exitCode));
    return 0;
}
