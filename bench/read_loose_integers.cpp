// read_loose_integers: what validate_integers measures itself against. The
// output holds integers from -10^9 to 10^9, read with ReadInteger on a
// stream that is not strict, with any blanks between them; accepts with
// their count.
#include <quelvar/quelvar.h>

#include <cstdint>
#include <string>

using namespace quelvar;

int main(int argc, char* argv[])
{
    StartUp(argc, argv);
    std::uint64_t count = 0;
    while (!outputStream.AtEndAfterBlanks()) {
        outputStream.ReadInteger(-1000000000, 1000000000, "n");
        ++count;
    }
    ReportVerdict(Accepted, std::to_string(count));
}
