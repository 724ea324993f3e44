// The input validator of pair_sum: n on the first line, then n integers on
// one line, one space between them, then the target s, every line ended
// by a line feed and nothing after. Built for the ICPC package format and
// for scripts: VALIDATOR_CONVENTION names it.
#include <quelvar/quelvar.h>

#include <cstdint>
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
        std::printf("Usage: validator %s\nValidates an input of pair_sum.\n",
                    std::string(UsageArguments(chosen)).c_str());
        return 0;
    }
    StartUp(argc, argv, chosen, RefuseExtraArguments);
    std::int64_t n = inputStream.ReadInteger(1, 1000000, "n");
    inputStream.ReadNewline();
    for (std::int64_t i = 1; i <= n; ++i) {
        inputStream.ReadInteger(-1000000000, 1000000000, "a");
        if (i < n)
            inputStream.ReadSpace();
    }
    inputStream.ReadNewline();
    inputStream.ReadInteger(-2000000000, 2000000000, "s");
    inputStream.ReadNewline();
    inputStream.ReadEndOfFile();
    ReportVerdict(Accepted, "");
}
