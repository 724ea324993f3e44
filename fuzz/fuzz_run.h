// One verifier run inside the fuzzing process: the fuzzer's bytes become
// files, the library starts on them as it would in a process of its own, and
// the verdict comes back as the exit code and the console bytes.
#ifndef QUELVAR_FUZZ_FUZZ_RUN_H
#define QUELVAR_FUZZ_FUZZ_RUN_H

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

// Ends the fuzzing run with `what` when `holds` is false: a wrong verdict is
// as much a finding as a crash.
void Check(bool holds, const std::string& what);

}  // namespace fuzz

#endif
