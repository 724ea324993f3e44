// Running a built verifier on fixture files and collecting what it left.
#ifndef QUELVAR_TESTS_HARNESS_H
#define QUELVAR_TESTS_HARNESS_H

#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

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

// Runs `program` in `dir` with its standard output on a raw terminal, so
// that the line discipline adds no carriage returns of its own.
Run RunOnTerminal(const char* program, const std::string& dir,
                  const std::vector<std::string>& args);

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
#endif

}  // namespace harness

#endif
