// Fuzzing the comparison: the fuzzer's bytes become an answer and an output,
// compare judges them as files, and its verdict is held against the plain
// rule: the token lists of both, cut at the first byte 26, with a to z as A
// to Z, are equal.
//
// Input: byte 0 picks the result form (its value modulo 3: none, plain,
// XML) and, one value in four of its value divided by 3, an answer that
// comes through a pipe, whose long tokens compare keeps in memory; bytes 1
// and 2 give the length of the answer (big-endian, cut to what there is),
// the answer follows and the rest is the output.
#include "fuzz_run.h"

#include <comparison_model.h>

#include <compare_tokens.h>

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
    std::string_view answer = files->answer;
    std::string_view output = files->output;
    int form = data[0] % 3;

    bool piped = data[0] / 3 % 4 == 3;
    std::vector<std::string> args{fuzz::WriteFile("in.txt", ""), fuzz::WriteFile("out.txt", output),
                                  piped ? fuzz::Pipe(answer) : fuzz::WriteFile("ans.txt", answer)};
    if (form > 0)
        args.push_back(fuzz::Path("res.txt"));
    if (form > 1)
        args.push_back("-APpes");
    fuzz::Verdict verdict = fuzz::Run(args, [] { CompareTokens(Separators::FourBlanks); });

    model::Channels expected =
        model::Expect(model::Judge(output, answer), static_cast<model::Form>(form));
    fuzz::Check(verdict.exitCode == expected.exitCode,
                "exit code " + std::to_string(verdict.exitCode));
    fuzz::Check(verdict.console == expected.console, "console: " + verdict.console);
    // Without a result file named, one left by an earlier input proves nothing.
    if (form == 0)
        return 0;
    std::optional<std::string> result = fuzz::ReadFile("res.txt");
    fuzz::Check(result == expected.result,
                "result file: " + result.value_or("(none)") + "\nexpected: " + *expected.result);
    return 0;
}
