// real_tolerance: the answer holds real numbers; the output must hold as
// many, each within an absolute or a relative error of 1e-6 of the
// answer's. Built for every testing system's convention: CHECKER_CONVENTION
// names it.
#include <quelvar/quelvar.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

using namespace quelvar;

#ifndef CHECKER_CONVENTION
#define CHECKER_CONVENTION Quelvar
#endif

namespace {

constexpr double tolerance = 1e-6;
constexpr double largest = std::numeric_limits<double>::max();

// Ten significant digits: enough to see an error of 1e-6 in either.
std::string Shown(double value)
{
    char text[32];
    auto [end, error] =
        std::to_chars(text, text + sizeof text, value, std::chars_format::general, 10);
    return error == std::errc() ? std::string(text, end) : std::string("?");
}

}  // namespace

int main(int argc, char* argv[])
{
    // No settings: a problem that passes some is the jury's mistake, told
    // before any file is read.
    StartUp(argc, argv, Convention::CHECKER_CONVENTION, RefuseExtraArguments);
    std::uint64_t count = 0;
    // "x[N]", the name of the number in messages.
    IndexedName name("x");
    while (!answerStream.AtEndAfterBlanks()) {
        ++count;
        name.Next();
        const std::string_view what = name.View();
        double expected = answerStream.ReadReal(-largest, largest, what);
        double found = outputStream.ReadReal(-largest, largest, what);
        if (!WithinTolerance(expected, found, tolerance, tolerance)) {
            double error = std::fabs(expected - found);
            Place place = outputStream.PlaceOfLastToken();
            ReportVerdict(WrongAnswer, std::string(what) + ": expected " + Shown(expected) +
                                           ", found " + Shown(found) + ", error " + Shown(error) +
                                           " (line " + std::to_string(place.line) + ")");
        }
    }
    ReportVerdict(Accepted, std::to_string(count) + " numbers");
}
