// The input validator of relay: the first pass's input, one line "encode
// X" with X from 0 to 10^18, a line feed at the end. The second pass's
// input is the interactor's own. Built for the ICPC package format and for
// scripts: VALIDATOR_CONVENTION names it.
#include <quelvar/quelvar.h>

#include <cstdio>
#include <string>
#include <string_view>

using namespace quelvar;

#ifndef VALIDATOR_CONVENTION
#define VALIDATOR_CONVENTION IcpcInput
#endif

int main(int argc, char* argv[])
{
    constexpr Convention chosen = Convention::VALIDATOR_CONVENTION;
    if (argc == 2 && std::string_view(argv[1]) == "--help") {
        std::printf("Usage: validator %s\nValidates an input of relay.\n",
                    std::string(UsageArguments(chosen)).c_str());
        return 0;
    }
    StartUp(argc, argv, chosen, RefuseExtraArguments);
    const std::string pass =
        inputStream.ReadWord(CharSet("abcdefghijklmnopqrstuvwxyz"), 1, 6, "pass");
    if (pass != "encode")
        ReportVerdict(WrongAnswer, "pass: expected encode, found " + pass);
    inputStream.ReadSpace();
    inputStream.ReadInteger(0, 1000000000000000000, "X");
    inputStream.ReadNewline();
    inputStream.ReadEndOfFile();
    ReportVerdict(Accepted, "");
}
