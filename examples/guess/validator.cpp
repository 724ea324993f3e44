// The input validator of guess: one line, "fixed N" with N from 1 to 1000,
// or "random S" or "adaptive S" with S an integer of any length, written
// as ReadInteger takes one; one space between, a line feed at the end.
// Built for the ICPC package format and for scripts: VALIDATOR_CONVENTION
// names it.
#include <quelvar/quelvar.h>

#include <cstdio>
#include <string>
#include <string_view>

using namespace quelvar;

#ifndef VALIDATOR_CONVENTION
#define VALIDATOR_CONVENTION IcpcInput
#endif

namespace {

// An integer of any length: a seed is taken modulo 2^64.
void ReadSeed()
{
    std::string seed = inputStream.ReadWord(CharSet("-0123456789"), 1, 1000, "S");
    const std::string_view digits = std::string_view(seed).substr(seed[0] == '-');
    const bool integer = !digits.empty() && digits.find('-') == std::string_view::npos &&
                         (digits[0] != '0' || digits.size() == 1) && seed != "-0";
    if (!integer)
        ReportVerdict(PresentationError, "S: expected an integer, found " + seed);
}

}  // namespace

int main(int argc, char* argv[])
{
    constexpr Convention chosen = Convention::VALIDATOR_CONVENTION;
    if (argc == 2 && std::string_view(argv[1]) == "--help") {
        std::printf("Usage: validator %s\nValidates an input of guess.\n",
                    std::string(UsageArguments(chosen)).c_str());
        return 0;
    }
    StartUp(argc, argv, chosen, RefuseExtraArguments);
    const std::string mode =
        inputStream.ReadWord(CharSet("abcdefghijklmnopqrstuvwxyz"), 1, 8, "mode");
    inputStream.ReadSpace();
    if (mode == "fixed")
        inputStream.ReadInteger(1, 1000, "N");
    else if (mode == "random" || mode == "adaptive")
        ReadSeed();
    else
        ReportVerdict(WrongAnswer, "mode: expected fixed, random or adaptive, found " + mode);
    inputStream.ReadNewline();
    inputStream.ReadEndOfFile();
    ReportVerdict(Accepted, mode);
}
