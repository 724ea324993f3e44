// read_integers: the benchmark's checker of integers. The output must hold
// the answer's integers, each read with ReadInteger; accepts with their
// count.
#include <quelvar/quelvar.h>

#include <cstdint>
#include <limits>
#include <string>

using namespace quelvar;

int main(int argc, char* argv[])
{
    StartUp(argc, argv);
    constexpr std::int64_t min = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t max = std::numeric_limits<std::int64_t>::max();
    std::uint64_t count = 0;
    while (!answerStream.AtEndAfterBlanks()) {
        ++count;
        std::int64_t expected = answerStream.ReadInteger(min, max, "n");
        std::int64_t found = outputStream.ReadInteger(min, max, "n");
        if (found != expected)
            ReportVerdict(WrongAnswer, "integer " + std::to_string(count) + " differs");
    }
    ReportVerdict(Accepted, std::to_string(count));
}
