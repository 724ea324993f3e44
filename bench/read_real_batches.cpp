// read_real_batches: a loop of ReadReals, the batch reader against the
// benchmark's loop of ReadReal (read_reals.cpp) on the same files. The input
// holds the count of the answer's reals; both files are read in batches of
// up to 4096, the answer's batch first, nothing compared. Accepts with the
// count.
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
    constexpr double largest = std::numeric_limits<double>::max();
    const auto count = static_cast<std::uint64_t>(
        inputStream.ReadInteger(0, std::numeric_limits<std::int64_t>::max(), "the count"));
    constexpr std::size_t batch = 4096;
    std::vector<double> expected(batch), found(batch);
    double sum = 0;
    for (std::uint64_t done = 0; done < count;) {
        const auto size = static_cast<std::size_t>(std::min<std::uint64_t>(batch, count - done));
        answerStream.ReadReals(expected.data(), size, -largest, largest, "x");
        outputStream.ReadReals(found.data(), size, -largest, largest, "x");
        for (std::size_t i = 0; i < size; ++i)
            sum += expected[i] - found[i];
        done += size;
    }
    // The sum keeps the reads from being optimised away.
    ReportVerdict(Accepted, std::to_string(count) + (sum == 12345.678 ? " " : ""));
}
