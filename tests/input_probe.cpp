// An input validator for the tests of the input conventions: its arguments
// are a script that it runs on the input, and it accepts with what it read.
//
//   int MIN MAX WHAT      logs "[" ReadInteger "]"
//   word MIN MAX WHAT     logs "[" ReadWord of a to z "]"
//   space, newline, eof   ReadSpace, ReadNewline, ReadEndOfFile
//   verdict CODE TEXT     ReportVerdict(CODE, TEXT)
//   require NAME          opens NAME as a jury file of its own, which must be there
//   score REAL, points REAL   ReportScore(REAL, log), ReportPoints(REAL, log)
//   message TEXT          SetContestantMessage(TEXT)
//
// WHAT is the name in messages. A script that runs out reports Accepted
// with the log. Built once for each input convention, which
// PROBE_CONVENTION names.
#include <quelvar/quelvar.h>

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>

using namespace quelvar;

namespace {

std::size_t next = 0;

std::string Word()
{
    if (next == extraArguments.size())
        ReportVerdict(Fail, "probe: the script ends in a command");
    return extraArguments[next++];
}

std::int64_t Number()
{
    std::string word = Word();
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size())
        ReportVerdict(Fail, "probe: no number " + word);
    return value;
}

double Real()
{
    std::string word = Word();
    std::optional<double> value = ParseReal(word);
    if (!value)
        ReportVerdict(Fail, "probe: no real " + word);
    return *value;
}

}  // namespace

int main(int argc, char* argv[])
{
    StartUp(argc, argv, Convention::PROBE_CONVENTION);
    std::string log;
    InStream own;
    while (next < extraArguments.size()) {
        std::string command = Word();
        if (command == "int") {
            std::int64_t min = Number();
            std::int64_t max = Number();
            std::string what = Word();
            log += "[" + std::to_string(inputStream.ReadInteger(min, max, what)) + "]";
        } else if (command == "word") {
            auto minLength = static_cast<std::size_t>(Number());
            auto maxLength = static_cast<std::size_t>(Number());
            std::string what = Word();
            log += "[" +
                   inputStream.ReadWord(CharSet("abcdefghijklmnopqrstuvwxyz"), minLength, maxLength,
                                        what) +
                   "]";
        } else if (command == "space") {
            inputStream.ReadSpace();
        } else if (command == "newline") {
            inputStream.ReadNewline();
        } else if (command == "eof") {
            inputStream.ReadEndOfFile();
        } else if (command == "verdict") {
            auto code = static_cast<unsigned char>(Number());
            ReportVerdict(code, Word());
        } else if (command == "require") {
            std::string name = Word();
            own.Open(name, AnswerFile);
            own.RequireFile();
        } else if (command == "score") {
            ReportScore(Real(), log);
        } else if (command == "points") {
            ReportPoints(Real(), log);
        } else if (command == "message") {
            SetContestantMessage(Word());
        } else {
            ReportVerdict(Fail, "probe: no command " + command);
        }
    }
    ReportVerdict(Accepted, log);
}
