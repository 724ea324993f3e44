// Running a built verifier on fixture files and collecting what it left.
#ifndef QUELVAR_TESTS_HARNESS_H
#define QUELVAR_TESTS_HARNESS_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "result_record.h"

namespace harness {

// AddressSanitizer reserves terabytes of address space as the program
// starts: a program built with it cannot run under an address-space limit.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool addressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool addressSanitizer = true;
#else
inline constexpr bool addressSanitizer = false;
#endif
#else
inline constexpr bool addressSanitizer = false;
#endif

// A path from its UTF-8 name and back, the same under C++17, where
// u8string is a std::string, and C++20, where it is a std::u8string and
// u8path is deprecated.
std::filesystem::path Utf8Path(const std::string& utf8);
std::string Utf8Name(const std::filesystem::path& path);

#ifdef QUELVAR_BUFFER_SIZE
// `size`, or a million of the streams' buffers where that is less: a build
// with tiny buffers, there to cross their edges, is not kept reading huge
// files for minutes.
constexpr std::size_t ScaledToBuffer(std::size_t size)
{
    return std::min(size, std::size_t{QUELVAR_BUFFER_SIZE} << 20);
}
#endif

struct Run {
    int exitCode = -1;
    std::string out;  // standard output, byte for byte
    std::string err;  // standard error, where the run captures it
};

// Runs `program` with `args` in the directory `dir`, standard input empty,
// and waits for it. Arguments and paths are UTF-8; on Windows the program
// gets them as its wide command line.
Run RunProgram(const std::string& program, const std::vector<std::string>& args,
               const std::string& dir);

#ifndef _WIN32
// What a run's standard input is: empty, the file (or named pipe) at a path,
// or no standard input at all.
struct Stdin {
    enum Kind { Empty, FromPath, Closed } kind = Empty;
    std::string path;
};

// What a run's standard output is: a pipe whose bytes the run collects, the
// file at `Launch::outFile`, a terminal in raw mode (its standard input and
// error too, so that the line discipline adds no carriage returns of its
// own), /dev/full, a pipe that nobody reads, or not open at all.
enum class Stdout { Pipe, File, Terminal, Full, BrokenPipe, Closed };

// Everything about how a program is started. Paths given for its standard
// input and output are taken in `dir`.
struct Launch {
    Launch(std::string program_, std::vector<std::string> args_, std::string dir_)
        : program(std::move(program_)), args(std::move(args_)), dir(std::move(dir_))
    {
    }

    std::string program;
    std::vector<std::string> args;
    std::string dir;
    Stdin in;
    Stdout out = Stdout::Pipe;
    std::string outFile;                        // for Stdout::File: created, or emptied
    std::optional<std::uint64_t> addressSpace;  // RLIMIT_AS in bytes, if limited
    std::optional<std::uint64_t> fileSize;      // RLIMIT_FSIZE in bytes, if limited
    bool ignoreFileSizeSignal = false;          // SIGXFSZ ignored, not at its default
};

// A started program, which starts with every signal unblocked and at its
// default action (but SIGXFSZ, as asked), whatever the test process has
// set. Standard error goes to a pipe that the run collects.
class Process {
public:
    explicit Process(const Launch& launch);
    // Kills the program and waits for it, should the test not have finished
    // the run: an assertion that failed on the way must not leave the test
    // waiting for a program that waits for the test.
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    int Pid() const { return pid_; }
    // Reads standard output and error to their ends, then waits for the
    // program. The exit code is 128 and the signal's number for a program
    // that a signal ended.
    Run Finish();

private:
    int pid_ = -1;
    int out_ = -1;  // the pipe's or the terminal's end, where the run reads it
    int err_ = -1;
    bool finished_ = false;
};

// For a program started apart from Process, as the interactions start two
// that talk to each other: its argv, made before the fork, since the child
// may call nothing but system calls; and, in the child, the signals as
// Process leaves them, whatever the test process has set.
std::vector<char*> Argv(const std::string& program, const std::vector<std::string>& args);
void ResetSignals(bool ignoreFileSizeSignal);

// Starts a program as `launch` tells and waits for it.
Run RunProgram(const Launch& launch);

// RunProgram with standard input as `in`, capturing standard error too.
Run RunProgram(const std::string& program, const std::vector<std::string>& args,
               const std::string& dir, const Stdin& in);
#endif

// A fresh directory for one test, removed with it. Names and paths are
// UTF-8, on Windows too.
class Scratch {
public:
    Scratch();
    ~Scratch();
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    // The path of `name` inside the directory.
    std::string Path(const std::string& name) const;
    // Writes `bytes` to `name` and returns its path.
    std::string Write(const std::string& name, const std::string& bytes) const;
    // The bytes of `name`, or nothing when it does not exist.
    std::optional<std::string> Read(const std::string& name) const;

    const std::string& Dir() const { return dir_; }

private:
    std::string dir_;
};

// The files of one verifier run, by the names the verifier is given: in.txt,
// out.txt, ans.txt and res.txt. A file left out does not exist.
struct Files {
    std::optional<std::string> input, output, answer;
};

enum class ResultForm { None, Plain, Xml };

struct Verdict {
    int exitCode = -1;
    std::string out;
    std::optional<std::string> result;  // the result file, if one was written
};

// Sets the environment variable `variable` for the programs the test starts
// from now on; an empty setting removes it.
void SetEnvironment(const char* variable, const std::string& setting);

// Writes `files` into a fresh directory and runs `program` on them there.
Verdict RunVerifier(const std::string& program, const Files& files, ResultForm form);

#ifndef _WIN32
// Permissions do not bind root, and CI runs as root: there, a test of a
// file the verifier may not touch runs it as nobody. Rewrites `program` and
// `args` to do so (through setpriv, from a copy of the program in the
// scratch directory, since nobody may have no way into the build tree);
// for any other user they stay as they are.
void RunAsNobodyIfRoot(const Scratch& scratch, std::string& program,
                       std::vector<std::string>& args);

// Runs `program` in `dir` with its standard output on a raw terminal
// (Stdout::Terminal).
Run RunOnTerminal(const char* program, const std::string& dir,
                  const std::vector<std::string>& args);

// RunVerifier with no result file and the output a named pipe, fed
// `pieceSize` bytes per write, so that the verifier's reads end anywhere.
Run RunVerifierThroughAPipe(const std::string& program, const Files& files, std::size_t pieceSize);

// Makes a named pipe and feeds it from a thread, a piece per write, then
// closes it: a verifier reads the pipe as the file it is named as.
class FifoWriter {
public:
    FifoWriter(std::string path, std::vector<std::string> pieces);
    FifoWriter(std::string path, std::string bytes)
        : FifoWriter(std::move(path), std::vector<std::string>{std::move(bytes)})
    {
    }
    // Waits for the writer. Should the verifier never have opened the pipe,
    // reading it here lets the writer's open return and its writes end.
    ~FifoWriter();
    FifoWriter(const FifoWriter&) = delete;
    FifoWriter& operator=(const FifoWriter&) = delete;

private:
    void Feed(const std::vector<std::string>& pieces) const;

    std::string path_;
    std::thread thread_;
};

// What an output validator of the package format left: its exit code, its
// standard error and the two files of its feedback directory.
struct FeedbackRun {
    int exitCode = -1;
    std::string err;
    std::optional<std::string> judgeMessage, judgeError;
};

// Runs the validator `program` as the package format starts it, with an
// empty input, `answer`, a fresh feedback directory and `flags`, the output
// on standard input from a file or, `piped`, through a named pipe.
FeedbackRun RunOutputValidator(const std::string& program, const std::string& output,
                               const std::string& answer, const std::vector<std::string>& flags,
                               bool piped);
#endif

}  // namespace harness

#endif
