// read_reals: the benchmark's loop of ReadReal alone, the least that a
// checker of reals on the library can cost: every real of the answer and
// of the output read, nothing compared. Accepts with their count.
#include <quelvar/quelvar.h>

#include <cstdint>
#include <limits>
#include <string>

using namespace quelvar;

int main(int argc, char* argv[])
{
    StartUp(argc, argv);
    constexpr double largest = std::numeric_limits<double>::max();
    std::uint64_t count = 0;
    double sum = 0;
    while (!answerStream.AtEndAfterBlanks()) {
        ++count;
        sum += answerStream.ReadReal(-largest, largest, "x");
        sum -= outputStream.ReadReal(-largest, largest, "x");
    }
    // The sum keeps the reads from being optimised away.
    ReportVerdict(Accepted, std::to_string(count) + (sum == 12345.678 ? " " : ""));
}
