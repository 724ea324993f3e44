// Output and answer that arrive through pipes: their content ends where the
// writer closes, and a pipe cannot be read twice, so a long token is kept
// whole while it is compared.
#include "harness.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Feeds a named pipe from a thread, a piece per write, and closes it.
class PipeWriter {
public:
    PipeWriter(std::string path, std::vector<std::string> pieces)
        : path_(std::move(path)), thread_([this, pieces] { Feed(pieces); })
    {
    }

    // Waits for the writer. Should the verifier never have opened the pipe,
    // reading it here lets the writer's open return and its writes end.
    ~PipeWriter()
    {
        int drain = open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (drain >= 0 && fcntl(drain, F_SETFL, 0) == 0)
            for (char sink[4096]; read(drain, sink, sizeof sink) > 0;) {
            }
        thread_.join();
        if (drain >= 0)
            close(drain);
    }

private:
    void Feed(const std::vector<std::string>& pieces)
    {
        // A reader that has gone must fail the write, not end the test.
        sigset_t pipeSignal;
        sigemptyset(&pipeSignal);
        sigaddset(&pipeSignal, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
        int pipe = open(path_.c_str(), O_WRONLY | O_CLOEXEC);
        for (const std::string& piece : pieces)
            if (!WriteAll(pipe, piece))
                break;
        close(pipe);
    }

    static bool WriteAll(int pipe, const std::string& bytes)
    {
        for (std::size_t done = 0; done < bytes.size();) {
            ssize_t written = write(pipe, bytes.data() + done, bytes.size() - done);
            if (written <= 0)
                return false;
            done += static_cast<std::size_t>(written);
        }
        return true;
    }

    std::string path_;
    std::thread thread_;
};

TEST(ComparePipe, LongTokenOfAPipedAnswerIsShownWhole)
{
    const std::string body(300000, 'q');
    const std::string upper(300000, 'Q');
    harness::Scratch scratch;
    scratch.Write("in.txt", "");
    scratch.Write("out.txt", "1 x" + body + "c");
    ASSERT_EQ(mkfifo(scratch.Path("ans.pipe").c_str(), 0600), 0);
    harness::Run run;
    {
        PipeWriter writer(scratch.Path("ans.pipe"), {"1\nx" + body + "b\n"});
        run = harness::RunProgram(COMPARE, {"in.txt", "out.txt", "ans.pipe"}, scratch.Dir());
    }
    EXPECT_EQ(run.out, "wrong answer at 2 expected: X" + upper + "B, found: X" + upper + "C \r\n");
    EXPECT_EQ(run.exitCode, 1);
}

TEST(ComparePipe, OutputEndsWhereItsWriterCloses)
{
    const struct {
        const char* name;
        std::string answer;
        std::vector<std::string> outputPieces;
        std::string out;
        int exitCode;
    } cases[] = {
        {"whole", "1 2 3", {"1", " 2", "\r\n", "3\n"}, "ok 3 \r\n", 0},
        {"early", "1 2 3", {"1 ", "2"}, "wrong answer file too short \r\n", 1},
        {"inside a token",
         "1 2 345",
         {"1 2 3", "4"},
         "wrong answer at 3 expected: 345, found: 34 \r\n",
         1},
        {"at once", "1", {}, "wrong answer file too short \r\n", 1},
        {"nothing expected", "", {}, "ok 0 \r\n", 0},
    };
    for (const auto& c : cases) {
        harness::Scratch scratch;
        scratch.Write("in.txt", "");
        scratch.Write("ans.txt", c.answer);
        ASSERT_EQ(mkfifo(scratch.Path("out.txt").c_str(), 0600), 0);
        harness::Run run;
        {
            PipeWriter writer(scratch.Path("out.txt"), c.outputPieces);
            run = harness::RunProgram(COMPARE, {"in.txt", "out.txt", "ans.txt"}, scratch.Dir());
        }
        EXPECT_EQ(run.out, c.out) << c.name;
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name;
    }
}

// Megabytes of a token through a pipe on either side, written in pieces,
// differing only at its end: what is kept of the answer's token spans many
// reads, and the comment shows both tokens whole.
TEST(ComparePipe, AVeryLongTokenThroughEitherPipeIsShownWhole)
{
    std::string body;
    for (int i = 0; i < (3 << 20) + 5; ++i)
        body += static_cast<char>('a' + i % 26);
    std::string upper = body;
    for (char& c : upper)
        c = static_cast<char>(c - 32);
    const std::string expected = ".Quelvar Result Number = 1\r\n"
                                 ".Result name (optional) = wrong answer \r\n"
                                 ".Check Comments = at 1 expected: " +
                                 upper + "X, found: " + upper + "Y\r\n";
    for (const std::string piped : {"out.txt", "ans.txt"}) {
        const bool outputPiped = piped == "out.txt";
        harness::Scratch scratch;
        scratch.Write("in.txt", "");
        scratch.Write(outputPiped ? "ans.txt" : "out.txt", body + (outputPiped ? "x" : "y"));
        ASSERT_EQ(mkfifo(scratch.Path(piped).c_str(), 0600), 0);
        const std::string fed = body + (outputPiped ? "y" : "x");
        std::vector<std::string> pieces;
        for (std::size_t at = 0; at < fed.size(); at += 100000)
            pieces.push_back(fed.substr(at, 100000));
        harness::Run run;
        {
            PipeWriter writer(scratch.Path(piped), pieces);
            run = harness::RunProgram(COMPARE, {"in.txt", "out.txt", "ans.txt", "res.txt"},
                                      scratch.Dir());
        }
        EXPECT_EQ(run.out, "\r\n") << piped;
        EXPECT_EQ(run.exitCode, 0) << piped;
        // Compared as a whole: a failure would print megabytes.
        EXPECT_TRUE(scratch.Read("res.txt") == expected) << piped;
    }
}

}  // namespace
