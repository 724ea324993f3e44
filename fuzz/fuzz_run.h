// One verifier run inside the fuzzing process: the fuzzer's bytes become
// files, the library starts on them as it would in a process of its own, and
// the verdict comes back as the exit code and the console bytes.
#ifndef QUELVAR_FUZZ_FUZZ_RUN_H
#define QUELVAR_FUZZ_FUZZ_RUN_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// The path of `name` in the process's own scratch directory, made on first
// use and removed at exit.
std::string Path(const std::string& name);

// Writes `bytes` to `name` in the scratch directory and returns its path.
std::string WriteFile(const std::string& name, std::string_view bytes);

// A pipe that holds `bytes` and whose writer has gone, and a name to open
// it by; the pipe lives until the next call. Bytes too many for a pipe's
// capacity go to a file instead.
std::string Pipe(std::string_view bytes);

// The bytes of `name` in the scratch directory, if it exists.
std::optional<std::string> ReadFile(const std::string& name);

struct Verdict {
    int exitCode;
    std::string console;  // everything written to standard output
};

// Starts the library with `args` (the arguments after the program name),
// runs `body`, which must end in a verdict, and returns that verdict.
// `beforeOpening`, if given, is StartUp's check of the arguments: it may set
// how the streams read their files.
Verdict Run(const std::vector<std::string>& args, void (*body)(),
            void (*beforeOpening)() = nullptr);

// The two files of the comparison targets: bytes 1 and 2 of the fuzzer's
// give the length of the answer (big-endian, cut to what there is), the
// answer follows and the rest is the output; byte 0 is the target's own.
// Nothing where there are fewer than three bytes.
struct AnswerAndOutput {
    std::string_view answer, output;
};
std::optional<AnswerAndOutput> SplitAnswerAndOutput(const std::uint8_t* data, std::size_t size);

// A check of the arguments for the programs of the testing systems'
// conventions, under which a byte 26 is content: the output and the answer
// are read to the ends of their files.
void ReadToTheEndOfTheFiles();

// Ends the fuzzing run with `what` when `holds` is false: a wrong verdict is
// as much a finding as a crash.
void Check(bool holds, const std::string& what);

}  // namespace fuzz

#endif
