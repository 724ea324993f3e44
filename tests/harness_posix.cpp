/*
 * Starts a program as a child process with its standard streams, directory and limits set as a
 * Launch asks, and brings back its output and exit code as a Run. The Process constructor prepares
 * everything and forks, StartChild finishes the set-up in the child and executes the program, and
 * Finish empties the pipes before it reaps the child. A FifoWriter feeds a named pipe from a
 * thread of its own, so it must be made before the program that reads the pipe starts and outlive
 * that program's run.
 */
#include "harness.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace harness {

namespace {

void MakePipe(int ends[2])
{
    if (pipe(ends) != 0)
        throw std::runtime_error("pipe");
}

// Puts the file at `path`, opened with `flags`, on descriptor `target`.
bool OpenOn(int target, const char* path, int flags)
{
    int file = open(path, flags, 0666);
    if (file < 0)
        return false;
    // open returns the lowest free descriptor, so with descriptor 0 closed the file may land on
    // target 0 by itself. Closing it as below would then lose it.
    if (file == target)
        return true;
    bool moved = dup2(file, target) >= 0;
    close(file);
    return moved;
}

bool SetLimit(int resource, const std::optional<std::uint64_t>& bytes)
{
    if (!bytes)
        return true;
    // The soft and the hard limit are the same, so an unprivileged program cannot raise its own
    // limit again.
    const rlimit limit{static_cast<rlim_t>(*bytes), static_cast<rlim_t>(*bytes)};
    return setrlimit(resource, &limit) == 0;
}

// The child's side, between fork and exec, where only calls that are safe
// after a fork may be made: everything it needs was prepared before.
[[noreturn]] void StartChild(const Launch& launch, char* const* argv, int outEnd, int errEnd,
                             const int* closeAfter, int closeCount)
{
    // forkpty has already put the terminal on all three standard streams, so only its mode is left
    // to set. Raw mode stops the terminal from turning each "\n" of the output into "\r\n".
    if (launch.out == Stdout::Terminal) {
        termios mode;
        if (tcgetattr(STDOUT_FILENO, &mode) != 0)
            _exit(127);
        cfmakeraw(&mode);
        if (tcsetattr(STDOUT_FILENO, TCSANOW, &mode) != 0)
            _exit(127);
    }
    // This comes before the files are opened, so relative paths for standard input and output are
    // taken from launch.dir.
    if (chdir(launch.dir.c_str()) != 0)
        _exit(127);
    if (launch.out != Stdout::Terminal) {
        bool ready = true;
        // With standard input closed, descriptor 0 is free and a later open for standard output
        // gets it. OpenOn then moves that file to 1 and closes 0 again, so the program still
        // starts without standard input.
        if (launch.in.kind == Stdin::Closed)
            close(STDIN_FILENO);
        else
            ready = OpenOn(STDIN_FILENO,
                           launch.in.kind == Stdin::FromPath ? launch.in.path.c_str() : "/dev/null",
                           O_RDONLY);
        switch (launch.out) {
        case Stdout::Pipe:
        case Stdout::BrokenPipe:
            ready = ready && dup2(outEnd, STDOUT_FILENO) >= 0;
            break;
        case Stdout::File:
            ready = ready &&
                    OpenOn(STDOUT_FILENO, launch.outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC);
            break;
        case Stdout::Full:
            ready = ready && OpenOn(STDOUT_FILENO, "/dev/full", O_WRONLY);
            break;
        case Stdout::Closed:
            close(STDOUT_FILENO);
            break;
        case Stdout::Terminal:
            break;
        }
        ready = ready && dup2(errEnd, STDERR_FILENO) >= 0;
        if (!ready)
            _exit(127);
    }
    // The streams now have their own copies, so the original pipe ends must go: a spare write end
    // would hide the end of the output, and a spare read end would keep a pipe from breaking. The
    // test skips the -1 entries and any number that is now a standard stream.
    for (int i = 0; i < closeCount; ++i)
        if (closeAfter[i] > STDERR_FILENO)
            close(closeAfter[i]);

    ResetSignals(launch.ignoreFileSizeSignal);
    if (!SetLimit(RLIMIT_AS, launch.addressSpace) || !SetLimit(RLIMIT_FSIZE, launch.fileSize))
        _exit(127);
    execv(argv[0], argv);
    // Reached only if execv failed. _exit leaves the parent's exit handlers and the copied stdio
    // buffers alone; the price is that a failed start looks like a program that itself returned
    // 127.
    _exit(127);
}

}  // namespace

// The pointers lead into `program` and `args`, so both must outlive the result and stay unchanged.
// The vector allocates memory, which is why it is built before the fork.
std::vector<char*> Argv(const std::string& program, const std::vector<std::string>& args)
{
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    return argv;
}

// Ignored signals and the signal mask survive exec, so without this the program would inherit
// whatever the test runner had set. With SIGXFSZ ignored, a write beyond the file size limit fails
// with an error instead of ending the program.
void ResetSignals(bool ignoreFileSizeSignal)
{
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(SIGPIPE, &action, nullptr);
    action.sa_handler = ignoreFileSizeSignal ? SIG_IGN : SIG_DFL;
    sigaction(SIGXFSZ, &action, nullptr);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
}

Process::Process(const Launch& launch)
{
    std::vector<char*> argv = Argv(launch.program, launch.args);
    int outEnds[2] = {-1, -1}, errEnds[2] = {-1, -1};
    if (launch.out == Stdout::Terminal) {
        // The terminal is a single descriptor for both directions, so standard error arrives mixed
        // into out_.
        pid_ = forkpty(&out_, nullptr, nullptr, nullptr);
        if (pid_ == 0)
            StartChild(launch, argv.data(), -1, -1, nullptr, 0);
        if (pid_ < 0)
            throw std::runtime_error("forkpty");
        return;
    }
    if (launch.out == Stdout::Pipe || launch.out == Stdout::BrokenPipe)
        MakePipe(outEnds);
    if (launch.out == Stdout::BrokenPipe) {
        close(outEnds[0]);  // nobody will ever read
        outEnds[0] = -1;
    }
    MakePipe(errEnds);
    const int ends[4] = {outEnds[0], outEnds[1], errEnds[0], errEnds[1]};
    pid_ = fork();
    if (pid_ == 0)
        StartChild(launch, argv.data(), outEnds[1], errEnds[1], ends, 4);
    // The parent must give up its copies of the write ends, or Finish would wait for ever for an
    // end of file that the parent itself holds back.
    for (int end : {outEnds[1], errEnds[1]})
        if (end >= 0)
            close(end);
    out_ = outEnds[0];
    err_ = errEnds[0];
    // No destructor runs for an object whose constructor throws, so the read ends are closed here.
    if (pid_ < 0) {
        finished_ = true;
        for (int end : {out_, err_})
            if (end >= 0)
                close(end);
        throw std::runtime_error("cannot start " + launch.program);
    }
}

// A Process that was never finished is killed, and Finish then closes its pipes and reaps it, so
// that no zombie stays behind.
Process::~Process()
{
    if (finished_)
        return;
    kill(pid_, SIGKILL);
    Finish();
}

Run Process::Finish()
{
    // Both ends at once: a program that fills one while the other is read
    // would wait for ever. A terminal tells its end by EIO, once the
    // program has gone.
    Run run;
    // poll passes over negative descriptors, so an absent or closed end can keep its place in the
    // array. `open` counts the ends still to be read.
    pollfd ends[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
    std::string* sinks[2] = {&run.out, &run.err};
    int open = (out_ >= 0) + (err_ >= 0);
    while (open > 0) {
        if (poll(ends, 2, -1) < 0)
            continue;
        for (int i = 0; i < 2; ++i) {
            // Any event leads to a read, not just POLLIN: a hang-up without data is reported by
            // itself, and the read then returns the end.
            if (ends[i].fd < 0 || ends[i].revents == 0)
                continue;
            char block[65536];
            ssize_t count = read(ends[i].fd, block, sizeof block);
            if (count < 0 && errno == EINTR)
                continue;
            if (count > 0) {
                sinks[i]->append(block, static_cast<std::size_t>(count));
                continue;
            }
            close(ends[i].fd);
            ends[i].fd = -1;
            --open;
        }
    }
    out_ = err_ = -1;
    finished_ = true;
    int status;
    // Reaping comes after the pipes are empty, since a program blocked on a full pipe would never
    // end.
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    // A program ended by SIGKILL, signal 9, gives 128 + 9 = 137.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

Run RunProgram(const Launch& launch)
{
    return Process(launch).Finish();
}

Run RunProgram(const std::string& program, const std::vector<std::string>& args,
               const std::string& dir)
{
    return RunProgram(program, args, dir, Stdin{});
}

Run RunProgram(const std::string& program, const std::vector<std::string>& args,
               const std::string& dir, const Stdin& in)
{
    Launch launch(program, args, dir);
    launch.in = in;
    return RunProgram(launch);
}

void RunAsNobodyIfRoot(const Scratch& scratch, std::string& program, std::vector<std::string>& args)
{
    if (geteuid() != 0)
        return;
    // The other user may have no access to the original program, so a copy goes into the scratch
    // directory. "./verifier" is relative, so the changed command works only when launched in that
    // directory; the verifier's own arguments follow it.
    std::filesystem::copy_file(program, scratch.Path("verifier"),
                               std::filesystem::copy_options::overwrite_existing);
    args.insert(args.begin(), {"--reuid=65534", "--regid=65534", "--clear-groups", "./verifier"});
    program = "/usr/bin/setpriv";
}

Run RunVerifierThroughAPipe(const std::string& program, const Files& files, std::size_t pieceSize)
{
    Scratch scratch;
    if (files.input)
        scratch.Write("in.txt", *files.input);
    if (files.answer)
        scratch.Write("ans.txt", *files.answer);
    std::vector<std::string> pieces;
    const std::string output = files.output.value_or("");
    // With 10 bytes and a pieceSize of 4 the pieces have 4, 4 and 2 bytes. pieceSize must not be
    // 0, or `at` would never advance. An absent output is treated like an empty one: no pieces,
    // just an immediate end of file.
    for (std::size_t at = 0; at < output.size(); at += pieceSize)
        pieces.push_back(output.substr(at, pieceSize));
    FifoWriter feeder(scratch.Path("out.txt"), pieces);
    return RunProgram(program, {"in.txt", "out.txt", "ans.txt"}, scratch.Dir());
}

Run RunOnTerminal(const char* program, const std::string& dir, const std::vector<std::string>& args)
{
    Launch launch(program, args, dir);
    launch.out = Stdout::Terminal;
    return RunProgram(launch);
}

FifoWriter::FifoWriter(std::string path, std::vector<std::string> pieces) : path_(std::move(path))
{
    if (mkfifo(path_.c_str(), 0600) != 0)
        throw std::runtime_error("mkfifo " + path_);
    thread_ = std::thread([this, pieces] { Feed(pieces); });
}

FifoWriter::~FifoWriter()
{
    // If the program never opened the pipe, Feed still waits in its open; this reader releases it.
    // O_NONBLOCK keeps this open from waiting for a writer in turn, and is cleared afterwards so
    // that the reads wait for data.
    int drain = open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (drain >= 0 && fcntl(drain, F_SETFL, 0) == 0)
        for (char sink[4096]; read(drain, sink, sizeof sink) > 0;) {
        }
    // `drain` stays open until the thread has ended, so that a Feed which comes late to its open
    // still finds a reader.
    thread_.join();
    if (drain >= 0)
        close(drain);
}

void FifoWriter::Feed(const std::vector<std::string>& pieces) const
{
    // A reader that has gone must fail the write, not end the test.
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
    // Blocks until somebody opens the pipe for reading.
    int pipe = open(path_.c_str(), O_WRONLY | O_CLOEXEC);
    if (pipe < 0)
        return;
    for (const std::string& piece : pieces) {
        std::size_t done = 0;
        while (done < piece.size()) {
            // A write may take only part of a piece, so `done` keeps the place. A failed write
            // leaves this loop with the piece incomplete, which the check below turns into the end
            // of the feeding.
            ssize_t written = write(pipe, piece.data() + done, piece.size() - done);
            if (written <= 0)
                break;
            done += static_cast<std::size_t>(written);
        }
        if (done < piece.size())
            break;
    }
    close(pipe);
}

FeedbackRun RunOutputValidator(const std::string& program, const std::string& output,
                               const std::string& answer, const std::vector<std::string>& flags,
                               bool piped)
{
    Scratch scratch;
    scratch.Write("in.txt", "");
    scratch.Write("ans.txt", answer);
    mkdir(scratch.Path("feedback").c_str(), 0700);
    std::vector<std::string> args{"in.txt", "ans.txt", "feedback"};
    args.insert(args.end(), flags.begin(), flags.end());
    Run run;
    if (piped) {
        // The block ends the feeder, and with it its thread, before the feedback is read; `run` is
        // declared outside to survive it.
        FifoWriter feeder(scratch.Path("out.pipe"), output);
        run = RunProgram(program, args, scratch.Dir(), {Stdin::FromPath, scratch.Path("out.pipe")});
    } else {
        run = RunProgram(program, args, scratch.Dir(),
                         {Stdin::FromPath, scratch.Write("out.txt", output)});
    }
    return {run.exitCode, run.err, scratch.Read("feedback/judgemessage.txt"),
            scratch.Read("feedback/judgeerror.txt")};
}

}  // namespace harness
