// read_integer_batches: the benchmark's checker of integers on ReadIntegers.
// The input holds the count of the answer's integers; the output must hold
// the same integers. Both are read in batches of up to 4096, the answer's
// batch first; accepts with the count.
#include <quelvar/quelvar.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

using namespace quelvar;

int main(int argc, char* argv[])
{
    StartUp(argc, argv);
    constexpr std::int64_t min = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t max = std::numeric_limits<std::int64_t>::max();
    const auto count = static_cast<std::uint64_t>(inputStream.ReadInteger(0, max, "the count"));
    constexpr std::size_t batch = 4096;
    std::vector<std::int64_t> expected(batch), found(batch);
    for (std::uint64_t done = 0; done < count;) {
        const auto size = static_cast<std::size_t>(std::min<std::uint64_t>(batch, count - done));
        answerStream.ReadIntegers(expected.data(), size, min, max, "n");
        outputStream.ReadIntegers(found.data(), size, min, max, "n");
        for (std::size_t i = 0; i < size; ++i)
            if (found[i] != expected[i])
                ReportVerdict(WrongAnswer, "integer " + std::to_string(done + i + 1) + " differs");
        done += size;
    }
    ReportVerdict(Accepted, std::to_string(count));
}
