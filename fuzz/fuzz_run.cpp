/*
 * Runs a checker body again and again inside one fuzzer process and hands back each run's exit
 * code and console bytes. A fuzz target splits its input, stores the parts through WriteFile or
 * Pipe and passes the paths to Run, which starts the library, calls the body and catches the
 * ProcessExit that ends it. The runs share one scratch directory, the redirected standard output
 * and the last pipe's reading end, so they must follow one another.
 */
#include "fuzz_run.h"

#include "platform/platform.h"
#include <quelvar/quelvar.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace fuzz {

namespace {

// Never destroyed: the removal at exit may run after the static destructors.
const std::string& Directory()
{
    static const std::string* directory = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quelvar-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        // The error_code overload keeps a failed removal from throwing out of an exit handler,
        // which would terminate the process.
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(Directory(), ignored);
        });
        return new std::string(pattern);
    }();
    return *directory;
}

// Standard output goes to a file of the scratch directory, emptied before
// each run: the verdict lines of millions of runs would flood the fuzzer's
// own report, and the console bytes are part of what is checked.
int Console()
{
    static const int console = [] {
        int descriptor = open(Path("console").c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
        if (descriptor < 0 || dup2(descriptor, STDOUT_FILENO) < 0) {
            std::perror("console");
            std::abort();
        }
        close(descriptor);
        return STDOUT_FILENO;
    }();
    return console;
}

std::string ReadConsole()
{
    std::string bytes;
    char block[4096];
    for (off_t at = 0;;) {
        // Reading at an explicit offset leaves the file position alone. 5000 bytes arrive as 4096,
        // then 904, then a 0 that ends the loop.
        ssize_t count = pread(Console(), block, sizeof block, at);
        if (count <= 0)
            return bytes;
        bytes.append(block, static_cast<std::size_t>(count));
        at += count;
    }
}

}  // namespace

std::string Path(const std::string& name)
{
    return Directory() + "/" + name;
}

std::string WriteFile(const std::string& name, std::string_view bytes)
{
    std::string path = Path(name);
    std::ofstream(path, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

std::string Pipe(std::string_view bytes)
{
    // The reading end is kept open until the next call, so that the name
    // leads to the pipe while the library opens it.
    static int reader = -1;
    if (reader >= 0)
        close(reader);
    reader = -1;
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        std::perror("pipe");
        std::abort();
    }
    // Nobody reads until the whole answer is written, so it must fit in the pipe or write would
    // block forever. If the larger size is refused, the present capacity is the limit.
    int capacity = fcntl(ends[1], F_SETPIPE_SZ, 1 << 20);
    if (capacity < 0)
        capacity = fcntl(ends[1], F_GETPIPE_SZ);
    if (capacity < 0 || bytes.size() > static_cast<std::size_t>(capacity)) {
        close(ends[0]);
        close(ends[1]);
        return WriteFile("ans.txt", bytes);
    }
    for (std::string_view rest = bytes; !rest.empty();) {
        ssize_t written = write(ends[1], rest.data(), rest.size());
        if (written <= 0) {
            std::perror("pipe");
            std::abort();
        }
        rest.remove_prefix(static_cast<std::size_t>(written));
    }
    // With the only writing end closed, the reader meets end of file after the last byte.
    close(ends[1]);
    reader = ends[0];
    return "/dev/fd/" + std::to_string(reader);
}

std::optional<std::string> ReadFile(const std::string& name)
{
    std::ifstream file(Path(name), std::ios::binary);
    if (!file)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(file), {});
}

Verdict Run(const std::vector<std::string>& args, void (*body)(), void (*beforeOpening)())
{
    // Truncating alone would keep the old offset: after a 20-byte verdict the next would start
    // behind 20 zero bytes.
    if (ftruncate(Console(), 0) != 0 || lseek(Console(), 0, SEEK_SET) != 0)
        std::abort();
    std::vector<std::string> owned{"fuzz"};
    owned.insert(owned.end(), args.begin(), args.end());
    // These pointers lead into the strings of owned, which must not change while the library runs.
    std::vector<char*> argv;
    for (std::string& arg : owned)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    try {
        quelvar::StartUp(static_cast<int>(owned.size()), argv.data(), quelvar::Convention::Quelvar,
                         beforeOpening);
        body();
    } catch (const quelvar::platform::ProcessExit& exit) {
        return {exit.code, ReadConsole()};
    }
    // Reached only when body returns without a ProcessExit.
    Check(false, "the run ended without a verdict");
    std::abort();
}

std::optional<AnswerAndOutput> SplitAnswerAndOutput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3)
        return std::nullopt;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // Bytes 1 and 4 ask for 260; with 103 bytes in all, the answer gets the 100 left and the
    // output is empty.
    std::size_t answerSize = std::min<std::size_t>(data[1] << 8 | data[2], size - 3);
    return AnswerAndOutput{bytes.substr(3, answerSize), bytes.substr(3 + answerSize)};
}

void ReadToTheEndOfTheFiles()
{
    for (quelvar::InStream* stream : {&quelvar::outputStream, &quelvar::answerStream})
        stream->SetContentEnd(quelvar::ContentEnd::AtEndOfFile);
}

void Check(bool holds, const std::string& what)
{
    if (holds)
        return;
    // Standard error, because standard output leads to the console file.
    std::fprintf(stderr, "\n%s\n", what.c_str());
    std::abort();
}

}  // namespace fuzz
