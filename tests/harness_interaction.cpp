#include "harness_interaction.h"

#include "harness.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace harness {

namespace {

using Clock = std::chrono::steady_clock;

// What a child does to its descriptors before it runs the program, in
// order: takes a descriptor of the harness's, or opens a path.
struct Step {
    int target;
    int from;          // a descriptor to duplicate, or -1 and
    std::string path;  // a path to open
    int flags;
};

Step Take(int target, int from)
{
    return {target, from, "", 0};
}

Step OpenAt(int target, const std::string& path, int flags)
{
    return {target, -1, path, flags};
}

// A process of the interaction, with the pipes that carry its standard
// output (when captured) and standard error to the harness.
struct Child {
    pid_t pid = -1;
    bool running = false;
    int pipes[2] = {-1, -1};  // standard output, standard error
    Ending* ending = nullptr;
};

int Pipe(int ends[2])
{
    return pipe2(ends, O_CLOEXEC);
}

// Starts `party` in `dir` after the steps; the strings are made before the
// fork, since the child may call nothing but system calls.
Child Start(const Party& party, const std::string& dir, const std::vector<Step>& steps,
            bool captureOut, Ending& ending)
{
    std::vector<char*> argv = Argv(party.program, party.args);
    int out[2] = {-1, -1}, err[2];
    if ((captureOut && Pipe(out) != 0) || Pipe(err) != 0)
        throw std::runtime_error("pipe");

    pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error("fork");
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0)
            _exit(127);
        for (const Step& step : steps) {
            // Opened to be closed at exec: the program holds its end as the
            // target alone, and closing that closes the end.
            int descriptor =
                step.from >= 0 ? step.from : open(step.path.c_str(), step.flags | O_CLOEXEC);
            if (descriptor < 0 || dup2(descriptor, step.target) < 0)
                _exit(127);
        }
        if (captureOut)
            dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        ResetSignals(false);
        execv(argv[0], argv.data());
        _exit(127);
    }
    Child child;
    child.pid = pid;
    child.running = true;
    child.pipes[0] = out[0];
    child.pipes[1] = err[0];
    child.ending = &ending;
    if (captureOut)
        close(out[1]);
    close(err[1]);
    return child;
}

void Reap(Child& child, int options)
{
    int status;
    rusage usage;
    pid_t done;
    do
        done = wait4(child.pid, &status, options, &usage);
    while (done < 0 && errno == EINTR);
    if (done != child.pid)
        return;
    child.running = false;
    Ending& ending = *child.ending;
    ending.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    ending.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                        static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    ending.maxResidentKiB = usage.ru_maxrss;
}

void Kill(Child& child)
{
    if (!child.running)
        return;
    kill(child.pid, SIGKILL);
    child.ending->killed = true;
    Reap(child, 0);
}

// Collects both children's output until both have ended, killing them at
// the limit; the verifier is children[0].
void Watch(Child (&children)[2], double limit)
{
    const auto start = Clock::now();
    const auto deadline = start + std::chrono::duration<double>(limit);
    auto contestantDeadline = deadline;
    for (;;) {
        std::vector<pollfd> ends;
        std::vector<std::string*> sinks;
        for (Child& child : children)
            for (int i = 0; i < 2; ++i)
                if (child.pipes[i] >= 0) {
                    ends.push_back({child.pipes[i], POLLIN, 0});
                    sinks.push_back(i == 0 ? &child.ending->out : &child.ending->err);
                }
        bool running = children[0].running || children[1].running;
        if (ends.empty() && !running)
            return;
        // A short wait: a child's end is noticed by polling for it too.
        poll(ends.data(), ends.size(), 10);
        for (std::size_t i = 0; i < ends.size(); ++i) {
            if (ends[i].revents == 0)
                continue;
            char block[65536];
            ssize_t count = read(ends[i].fd, block, sizeof block);
            if (count > 0) {
                sinks[i]->append(block, static_cast<std::size_t>(count));
                continue;
            }
            if (count < 0 && errno == EINTR)
                continue;
            for (Child& child : children)
                for (int& pipe : child.pipes)
                    if (pipe == ends[i].fd) {
                        close(pipe);
                        pipe = -1;
                    }
        }
        for (Child& child : children)
            if (child.running)
                Reap(child, WNOHANG);
        auto now = Clock::now();
        if (!children[0].running && contestantDeadline == deadline)
            contestantDeadline = std::min(deadline, now + std::chrono::duration<double>(1));
        if (now >= deadline)
            Kill(children[0]);
        if (now >= contestantDeadline)
            Kill(children[1]);
    }
}

}  // namespace

Interaction RunIcpcInteraction(const Party& interactor, const Party& contestant,
                               const std::string& dir, double limit)
{
    int toVerifier[2], toContestant[2];
    if (Pipe(toVerifier) != 0 || Pipe(toContestant) != 0)
        throw std::runtime_error("pipe");
    Interaction run;
    Child children[2];
    children[0] = Start(interactor, dir,
                        {Take(STDIN_FILENO, toVerifier[0]), Take(STDOUT_FILENO, toContestant[1])},
                        false, run.verifier);
    children[1] = Start(contestant, dir,
                        {Take(STDIN_FILENO, toContestant[0]), Take(STDOUT_FILENO, toVerifier[1])},
                        false, run.contestant);
    // Only the two processes may hold the pipes: a reader or writer left
    // here would hide that the other party has gone.
    for (int end : {toVerifier[0], toVerifier[1], toContestant[0], toContestant[1]})
        close(end);
    Watch(children, limit);
    return run;
}

Interaction RunCmsCommunication(const Party& manager, const std::string& input,
                                const Party& contestant, const std::string& dir, double limit)
{
    const std::string fromUser = dir + "/from_user", toUser = dir + "/to_user";
    if (mkfifo(fromUser.c_str(), 0600) != 0 || mkfifo(toUser.c_str(), 0600) != 0)
        throw std::runtime_error("mkfifo");
    Party withPipes = manager;
    withPipes.args.insert(withPipes.args.end(), {fromUser, toUser});
    Interaction run;
    Child children[2];
    children[0] =
        Start(withPipes, dir, {OpenAt(STDIN_FILENO, input, O_RDONLY)}, true, run.verifier);
    children[1] =
        Start(contestant, dir,
              {OpenAt(STDIN_FILENO, toUser, O_RDONLY), OpenAt(STDOUT_FILENO, fromUser, O_WRONLY)},
              false, run.contestant);
    Watch(children, limit);
    return run;
}

}  // namespace harness
