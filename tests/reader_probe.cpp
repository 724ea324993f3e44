// A verifier for the tests of the readers: it runs a script read from its
// input file, logs what each reader returns and accepts with the log.
//
//   int MIN MAX WHAT S    logs "[" ReadInteger "]"
//   unsigned MIN MAX WHAT S
//                         logs "[" ReadUnsigned "]"
//   ints N MIN MAX WHAT S logs "[" each of ReadIntegers' N values "]"
//   real MIN MAX WHAT S   logs "[" ReadReal "]", the shortest decimal
//   reals N MIN MAX WHAT S
//                         logs "[" each of ReadReals' N values "]", as
//                         real logs them
//   line S                logs "[" ReadLine "]"
//   token S               logs "[" ReadToken(Blanks, Blanks) "]"
//   place S               logs "[line L token T]", PlaceOfLastToken
//   require S             RequireFile
//   bound N S             SetMaxLength(N)
//   strict S              Strict
//   space S, newline S, eof S
//                         ReadSpace, ReadNewline, ReadEndOfFile
//   word SET MIN MAX WHAT S
//                         logs "[" ReadWord "]"; SET is lower (a to z),
//                         lines (a to z and the line feed) or digits
//   fixed MIN MAX MIND MAXD WHAT S
//                         logs "[" ReadFixedReal "]", the shortest decimal
//
// S is out, ans or in (whose tokens then follow in the script); WHAT is
// the name in messages, "-" for none. Built once for each convention, which
// PROBE_CONVENTION names.
//
// READER_PROBE_WAYS in its environment, "READER=WAY ...", makes each WAY
// the widest that its READER takes (streams/reader_ways.h), before the run.
#include "probe_script.h"
#include "streams/reader_ways.h"

#include <quelvar/quelvar.h>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using namespace quelvar;

#ifndef PROBE_CONVENTION
#define PROBE_CONVENTION Quelvar
#endif

namespace {

using probe_script::Stream;
using probe_script::Word;

template <typename Integer = std::int64_t> Integer IntegerBound()
{
    std::string word = Word();
    Integer value = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size())
        ReportVerdict(Fail, "probe: no bound " + word);
    return value;
}

// Not every standard library has from_chars for doubles; the library's own
// syntax serves.
double RealBound()
{
    std::string word = Word();
    std::optional<double> value = ParseReal(word);
    if (!value)
        ReportVerdict(Fail, "probe: no bound " + word);
    return *value;
}

std::string What()
{
    std::string what = Word();
    return what == "-" ? "" : what;
}

CharSet NamedSet()
{
    std::string name = Word();
    if (name == "lower")
        return CharSet("abcdefghijklmnopqrstuvwxyz");
    if (name == "lines")
        return CharSet("abcdefghijklmnopqrstuvwxyz\n");
    if (name == "digits")
        return CharSet("0123456789");
    ReportVerdict(Fail, "probe: no set " + name);
}

std::string Shortest(double value)
{
    char text[32];
    auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return std::string(text, end);
}

// A way that this build or processor lacks is the test's mistake, never to
// be passed over as if the widest way had been asked for.
void UseWays()
{
    const char* setting = std::getenv("READER_PROBE_WAYS");
    std::istringstream words(setting == nullptr ? "" : setting);
    for (std::string word; words >> word;) {
        std::size_t equals = word.find('=');
        if (equals == std::string::npos ||
            !reader_ways::UseWay(word.substr(0, equals), word.substr(equals + 1)))
            ReportVerdict(Fail, "probe: no reader way " + word);
    }
}

}  // namespace

int main(int argc, char* argv[])
{
    StartUp(argc, argv, Convention::PROBE_CONVENTION);
    UseWays();
    std::string log;
    while (!inputStream.AtEndAfterBlanks()) {
        std::string command = Word();
        if (command == "int") {
            std::int64_t min = IntegerBound();
            std::int64_t max = IntegerBound();
            std::string what = What();
            log += "[" + std::to_string(Stream().ReadInteger(min, max, what)) + "]";
        } else if (command == "unsigned") {
            std::uint64_t min = IntegerBound<std::uint64_t>();
            std::uint64_t max = IntegerBound<std::uint64_t>();
            std::string what = What();
            log += "[" + std::to_string(Stream().ReadUnsigned(min, max, what)) + "]";
        } else if (command == "ints") {
            std::int64_t count = IntegerBound();
            std::int64_t min = IntegerBound();
            std::int64_t max = IntegerBound();
            std::string what = What();
            std::vector<std::int64_t> values(static_cast<std::size_t>(count));
            Stream().ReadIntegers(values.data(), values.size(), min, max, what);
            for (std::int64_t value : values)
                log += "[" + std::to_string(value) + "]";
        } else if (command == "real") {
            double min = RealBound();
            double max = RealBound();
            std::string what = What();
            log += "[" + Shortest(Stream().ReadReal(min, max, what)) + "]";
        } else if (command == "reals") {
            std::int64_t count = IntegerBound();
            double min = RealBound();
            double max = RealBound();
            std::string what = What();
            std::vector<double> values(static_cast<std::size_t>(count));
            Stream().ReadReals(values.data(), values.size(), min, max, what);
            for (double value : values)
                log += "[" + Shortest(value) + "]";
        } else if (command == "line") {
            log += "[" + Stream().ReadLine() + "]";
        } else if (command == "token") {
            log += "[" + Stream().ReadToken(Blanks, Blanks) + "]";
        } else if (command == "place") {
            Place place = Stream().PlaceOfLastToken();
            log += "[line " + std::to_string(place.line) + " token " + std::to_string(place.token) +
                   "]";
        } else if (command == "require") {
            Stream().RequireFile();
        } else if (command == "bound") {
            std::int64_t bytes = IntegerBound();
            Stream().SetMaxLength(static_cast<std::size_t>(bytes));
        } else if (command == "strict") {
            Stream().Strict();
        } else if (command == "space") {
            Stream().ReadSpace();
        } else if (command == "newline") {
            Stream().ReadNewline();
        } else if (command == "eof") {
            Stream().ReadEndOfFile();
        } else if (command == "word") {
            CharSet allowed = NamedSet();
            auto minLength = static_cast<std::size_t>(IntegerBound());
            auto maxLength = static_cast<std::size_t>(IntegerBound());
            std::string what = What();
            log += "[" + Stream().ReadWord(allowed, minLength, maxLength, what) + "]";
        } else if (command == "fixed") {
            double min = RealBound();
            double max = RealBound();
            int minDecimals = static_cast<int>(IntegerBound());
            int maxDecimals = static_cast<int>(IntegerBound());
            std::string what = What();
            log += "[" +
                   Shortest(Stream().ReadFixedReal(min, max, minDecimals, maxDecimals, what)) + "]";
        } else {
            ReportVerdict(Fail, "probe: no command " + command);
        }
    }
    ReportVerdict(Accepted, log);
}
