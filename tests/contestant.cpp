// A contestant's program for the tests of interactors, right or wrong as
// its first argument says. It talks on standard input and output and logs
// the conversation on standard error: "> " and each line it wrote, "< "
// and each line it read, "< (end)" at the end of its input.
//
//   say LINE...      writes each line, reading one reply after each; exits
//   say-then-wait LINE...  the same, then reads to the end before it exits
//   crash            writes 500, reads the reply, then aborts
//   no-flush         writes 500 without flushing it, then waits for a reply
//   long-line SIZE   writes SIZE digits 1 and a line feed, then reads to the end
//   unended TEXT     writes TEXT with no line feed, then reads to the end
//   close-output     closes standard output, then reads to the end
//   stop-reading     closes standard input, then writes 1 until a write fails
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

void Log(const std::string& text)
{
    std::string line = text + "\n";
    if (write(STDERR_FILENO, line.data(), line.size()) < 0)
        std::exit(3);
}

bool WriteAll(const std::string& bytes)
{
    for (std::size_t done = 0; done < bytes.size();) {
        ssize_t written = write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
        if (written <= 0)
            return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

void Say(const std::string& line)
{
    Log("> " + line);
    if (!WriteAll(line + "\n"))
        Log("(write failed)");
}

// One line of standard input, a byte at a time so that nothing is read
// past it; false at the end.
bool Hear()
{
    std::string line;
    for (char byte; read(STDIN_FILENO, &byte, 1) == 1;) {
        if (byte == '\n') {
            Log("< " + line);
            return true;
        }
        line += byte;
    }
    Log("< (end)");
    return false;
}

void ReadToEnd()
{
    while (Hear()) {
    }
}

}  // namespace

int main(int argc, char* argv[])
{
    // A verifier that has gone fails the write instead of ending the test's contestant.
    std::signal(SIGPIPE, SIG_IGN);
    std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "say" || mode == "say-then-wait") {
        for (int i = 2; i < argc; ++i) {
            Say(argv[i]);
            if (!Hear())
                return 0;
        }
        if (mode == "say-then-wait")
            ReadToEnd();
        return 0;
    }
    if (mode == "crash") {
        Say("500");
        Hear();
        std::abort();
    }
    if (mode == "no-flush") {
        Log("> 500 (not flushed)");
        std::fputs("500\n", stdout);
        Hear();
        return 0;
    }
    if (mode == "long-line" && argc == 3) {
        std::size_t size = std::strtoull(argv[2], nullptr, 10);
        std::string block(std::size_t{1} << 16, '1');
        for (std::size_t done = 0; done < size; done += block.size()) {
            if (!WriteAll(
                    block.substr(0, size - done < block.size() ? size - done : block.size()))) {
                Log("(write failed)");
                ReadToEnd();
                return 0;
            }
        }
        Log("> (" + std::string(argv[2]) + " digits)");
        WriteAll("\n");
        ReadToEnd();
        return 0;
    }
    if (mode == "unended" && argc == 3) {
        Log("> " + std::string(argv[2]) + " (no line feed)");
        if (!WriteAll(argv[2]))
            Log("(write failed)");
        ReadToEnd();
        return 0;
    }
    if (mode == "close-output") {
        close(STDOUT_FILENO);
        ReadToEnd();
        return 0;
    }
    if (mode == "stop-reading") {
        close(STDIN_FILENO);
        while (WriteAll("1\n"))
            usleep(10000);
        Log("(write failed)");
        return 0;
    }
    Log("contestant: unknown mode " + mode);
    return 2;
}
