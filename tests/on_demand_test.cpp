// The streams' on-demand mode and the stream to the contestant, in this
// process.
#include "harness.h"

#include <quelvar/quelvar.h>

#include <gtest/gtest.h>
#include <random>
#include <string>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#endif

using namespace quelvar;

namespace {

// A log of what a run of operations saw, decided by `seed`, on `stream`.
// No operation reports: each stop set holds the end.
std::string Operate(InStream& stream, unsigned seed)
{
    std::mt19937 random(seed);
    const CharSet letters("ab0");
    const CharSet lineEnd{'\n', EndMarker};
    std::string log;
    for (int step = 0; step < 40; ++step) {
        log += "@" + std::to_string(stream.Position());
        switch (random() % 7) {
        case 0:
            log += stream.AtEndAfterBlanks() ? "E" : "[" + stream.ReadToken(Blanks, Blanks) + "]";
            break;
        case 1:
            stream.SkipChars(letters);
            break;
        case 2:
            log += "<" + std::to_string(stream.Advance()) + ">";
            break;
        case 3:
            log += "(" + std::to_string(stream.Current()) + ")";
            break;
        case 4: {
            std::string_view bytes = stream.Peek();
            std::size_t count = bytes.empty() ? 0 : 1 + random() % bytes.size();
            log += "{" + std::string(bytes) + "}";
            stream.Consume(count);
            break;
        }
        case 5:
            log += "[" + stream.ReadToken(CharSet(), lineEnd) + "]";
            break;
        default:
            log += stream.AtEnd() ? "1" : "0";
            break;
        }
    }
    return log;
}

// Whatever the operations, a stream read on demand sees what a buffered
// one sees, across every edge of its buffer and the byte 26.
TEST(OnDemandStream, ReadsAsTheBufferedOneDoes)
{
    const std::string alphabet("ab0 \t\r\n\x1A", 8);
    harness::Scratch scratch;
    for (unsigned seed = 0; seed < 200; ++seed) {
        std::mt19937 random(seed);
        std::string content;
        for (std::size_t size = random() % 40; content.size() < size;)
            content += alphabet[random() % (seed % 2 == 0 ? 7 : alphabet.size())];
        std::string path = scratch.Write("file.txt", content);
        InStream buffered, onDemand;
        buffered.Open(path, AnswerFile);
        onDemand.ReadOnDemand();
        onDemand.Open(path, AnswerFile);
        EXPECT_EQ(Operate(onDemand, seed), Operate(buffered, seed)) << seed;
    }
}

#ifndef _WIN32
// Everything written, in order and formatted, reaches the reader: a message
// of any size, and what the stream holds when it is closed.
TEST(ToTheContestant, WritesFormattedBytesInOrder)
{
    harness::Scratch scratch;
    std::string path = scratch.Path("pipe");
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    std::string received;
    std::thread reader([&] {
        int pipe = open(path.c_str(), O_RDONLY);
        char block[4096];
        for (ssize_t count; (count = read(pipe, block, sizeof block)) > 0;)
            received.append(block, static_cast<std::size_t>(count));
        close(pipe);
    });
    const std::string large(100000, 'x');
    OutStream out;
    out.Open(path);
    out << "text " << std::string("string ") << 'c' << ' ' << -42 << ' ' << 42u << ' '
        << std::int64_t{-9223372036854775807 - 1} << ' ' << std::uint64_t{18446744073709551615u}
        << ' ' << static_cast<short>(-7) << ' ' << 0.1 << ' ' << 1e300 << ' ' << -2.5 << '\n';
    out.Flush();
    out << large << "end\n";
    out.Close();
    reader.join();
    EXPECT_EQ(received, "text string c -42 42 -9223372036854775808 18446744073709551615 -7 0.1 "
                        "1e+300 -2.5\n" +
                            large + "end\n");
    EXPECT_FALSE(out.IsOpen());
}
#endif

}  // namespace
