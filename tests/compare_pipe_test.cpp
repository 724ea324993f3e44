// An answer that arrives through a pipe cannot be read twice: a long token
// is then kept whole while it is compared.
#include "harness.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

void WriteToPipe(const std::string& path, const std::string& bytes)
{
    int pipe = open(path.c_str(), O_WRONLY);
    for (std::size_t done = 0; pipe >= 0 && done < bytes.size();) {
        ssize_t written = write(pipe, bytes.data() + done, bytes.size() - done);
        if (written <= 0)
            break;
        done += static_cast<std::size_t>(written);
    }
    close(pipe);
}

TEST(ComparePipe, LongTokenOfAPipedAnswerIsShownWhole)
{
    const std::string body(300000, 'q');
    const std::string upper(300000, 'Q');
    harness::Scratch scratch;
    scratch.Write("in.txt", "");
    scratch.Write("out.txt", "1 x" + body + "c");
    ASSERT_EQ(mkfifo(scratch.Path("ans.pipe").c_str(), 0600), 0);
    std::thread writer(WriteToPipe, scratch.Path("ans.pipe"), "1\nx" + body + "b\n");
    harness::Run run = harness::RunProgram(COMPARE, {"in.txt", "out.txt", "ans.pipe"},
                                           scratch.Dir());
    writer.join();
    EXPECT_EQ(run.out, "wrong answer at 2 expected: X" + upper + "B, found: X" + upper + "C \r\n");
    EXPECT_EQ(run.exitCode, 1);
}

}  // namespace
