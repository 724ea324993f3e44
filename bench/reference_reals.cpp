// reference_reals: the benchmark's yardstick for ReadReal, written without
// the library: read() in 64 KiB blocks, blanks skipped byte by byte, each
// token converted by the standard library's std::from_chars, which rounds
// correctly. Its syntax is from_chars's, a little looser than ReadReal's.
//
//   reference_reals OUTPUT ANSWER
//
// Reads one real from each file in turn, as a checker does, and sums their
// differences. Exits 0 and prints the count when both files hold as many
// reals, 1 when they do not or a token is no real, 2 when a file cannot be
// read.
#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace {

constexpr std::size_t blockSize = 64 * 1024;

[[noreturn]] void Die(const char* name, const char* why, int code)
{
    std::fprintf(stderr, "reference_reals: %s: %s\n", name, why);
    std::exit(code);
}

bool IsBlank(char byte)
{
    return byte == ' ' || byte == '\n' || byte == '\r' || byte == '\t';
}

class Reader {
public:
    explicit Reader(const char* name) : name_(name), fd_(open(name, O_RDONLY))
    {
        if (fd_ < 0)
            Die(name, "cannot open", 2);
    }

    // The next real; false at the end of the file.
    bool Read(double& value)
    {
        for (;;) {
            while (next_ < end_ && IsBlank(*next_))
                ++next_;
            if (next_ < end_)
                break;
            if (!Refill())
                return false;
        }
        const char* stop = next_;
        while (stop < end_ && !IsBlank(*stop))
            ++stop;
        if (stop == end_ && !ended_) {
            Refill();
            return Read(value);
        }
        auto [at, error] = std::from_chars(next_, stop, value);
        if (error != std::errc() || at != stop)
            Die(name_, "not a real", 1);
        next_ = stop;
        return true;
    }

private:
    // Keeps the unread bytes and reads more behind them.
    bool Refill()
    {
        std::size_t kept = static_cast<std::size_t>(end_ - next_);
        if (kept == blockSize)
            Die(name_, "token too long", 1);
        std::memmove(data_, next_, kept);
        next_ = data_;
        end_ = data_ + kept;
        ssize_t got = read(fd_, data_ + kept, blockSize - kept);
        if (got < 0)
            Die(name_, "read error", 2);
        ended_ = got == 0;
        end_ += got;
        return got > 0;
    }

    const char* name_;
    int fd_;
    bool ended_ = false;
    char data_[blockSize];
    const char* next_ = data_;
    const char* end_ = data_;
};

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: reference_reals OUTPUT ANSWER\n");
        return 2;
    }
    static Reader output(argv[1]), answer(argv[2]);
    unsigned long long count = 0;
    double expected, found, sum = 0;
    while (answer.Read(expected)) {
        if (!output.Read(found))
            Die(argv[1], "too few reals", 1);
        sum += expected - found;
        ++count;
    }
    if (output.Read(found))
        Die(argv[1], "too many reals", 1);
    std::printf("ok %llu sum %g\n", count, sum);
    return 0;
}
