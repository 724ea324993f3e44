// validate_integers: the benchmark's input validator. The input, on
// standard input, holds lines of ten integers from -10^9 to 10^9, one space
// between them; read strictly, as the package format's validator, it is
// valid with the count of its integers.
#include <quelvar/quelvar.h>

#include <cstdint>
#include <string>

using namespace quelvar;

int main(int argc, char* argv[])
{
    StartUp(argc, argv, Convention::IcpcInput, RefuseExtraArguments);
    std::uint64_t count = 0;
    while (!inputStream.AtEnd()) {
        for (int i = 0; i < 9; ++i) {
            inputStream.ReadInteger(-1000000000, 1000000000, "n");
            inputStream.ReadSpace();
        }
        inputStream.ReadInteger(-1000000000, 1000000000, "n");
        inputStream.ReadNewline();
        count += 10;
    }
    ReportVerdict(Accepted, std::to_string(count));
}
