#include "harness.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

extern char** environ;

namespace harness {

Run RunProgram(const std::string& program, const std::vector<std::string>& args,
               const std::string& dir)
{
    return RunProgram(program, args, dir, Stdin{});
}

Run RunProgram(const std::string& program, const std::vector<std::string>& args,
               const std::string& dir, const Stdin& in)
{
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    int pipeEnds[2], errEnds[2];
    if (pipe(pipeEnds) != 0)
        throw std::runtime_error("pipe");
    if (pipe(errEnds) != 0)
        throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    if (in.kind == Stdin::Closed)
        posix_spawn_file_actions_addclose(&actions, 0);
    else
        posix_spawn_file_actions_addopen(
            &actions, 0, in.kind == Stdin::FromPath ? in.path.c_str() : "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, errEnds[1], 2);
    for (int end : {pipeEnds[0], pipeEnds[1], errEnds[0], errEnds[1]})
        posix_spawn_file_actions_addclose(&actions, end);
    pid_t pid;
    int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    close(errEnds[1]);
    if (failed != 0) {
        close(pipeEnds[0]);
        close(errEnds[0]);
        throw std::runtime_error("cannot start " + program);
    }

    // Both pipes at once: a program that fills one while the other is read
    // would wait for ever.
    Run run;
    pollfd ends[2] = {{pipeEnds[0], POLLIN, 0}, {errEnds[0], POLLIN, 0}};
    std::string* sinks[2] = {&run.out, &run.err};
    for (int open = 2; open > 0;) {
        if (poll(ends, 2, -1) < 0)
            continue;
        for (int i = 0; i < 2; ++i) {
            if (ends[i].fd < 0 || ends[i].revents == 0)
                continue;
            char block[4096];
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
    int status;
    waitpid(pid, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

void RunAsNobodyIfRoot(const Scratch& scratch, std::string& program, std::vector<std::string>& args)
{
    if (geteuid() != 0)
        return;
    std::filesystem::copy_file(program, scratch.Path("verifier"),
                               std::filesystem::copy_options::overwrite_existing);
    args.insert(args.begin(), {"--reuid=65534", "--regid=65534", "--clear-groups", "./verifier"});
    program = "/usr/bin/setpriv";
}

Run RunOnTerminal(const char* program, const std::string& dir, const std::vector<std::string>& args)
{
    int terminal;
    pid_t pid = forkpty(&terminal, nullptr, nullptr, nullptr);
    if (pid == 0) {
        termios mode;
        tcgetattr(STDOUT_FILENO, &mode);
        cfmakeraw(&mode);
        tcsetattr(STDOUT_FILENO, TCSANOW, &mode);
        std::vector<char*> argv{const_cast<char*>(program)};
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        if (chdir(dir.c_str()) == 0)
            execv(program, argv.data());
        _exit(127);
    }
    Run run;
    char block[4096];
    // The terminal reports EIO once the program has gone.
    for (ssize_t count; (count = read(terminal, block, sizeof block)) > 0;)
        run.out.append(block, static_cast<std::size_t>(count));
    close(terminal);
    int status;
    waitpid(pid, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

FifoWriter::FifoWriter(std::string path, std::vector<std::string> pieces) : path_(std::move(path))
{
    if (mkfifo(path_.c_str(), 0600) != 0)
        throw std::runtime_error("mkfifo " + path_);
    thread_ = std::thread([this, pieces] { Feed(pieces); });
}

FifoWriter::~FifoWriter()
{
    int drain = open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (drain >= 0 && fcntl(drain, F_SETFL, 0) == 0)
        for (char sink[4096]; read(drain, sink, sizeof sink) > 0;) {
        }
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
    int pipe = open(path_.c_str(), O_WRONLY | O_CLOEXEC);
    if (pipe < 0)
        return;
    for (const std::string& piece : pieces) {
        std::size_t done = 0;
        while (done < piece.size()) {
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

}  // namespace harness
