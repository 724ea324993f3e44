// A verifier for the library's tests: it runs a script read from its input
// file, so that one program reaches every stream operation and verdict.
//
//   token SKIP STOP S   logs "[" token "]"      skip SET S     SkipChars
//   blanks S            logs AtEndAfterBlanks   atend S        logs AtEnd
//   advance S           logs "<" byte ">"       current S      logs "(" byte ")"
//   rest S              logs every byte left    close S        Close
//   open S              logs IsOpen             args           logs "[" argument "]" for each extra
//   verdict CODE        ReportVerdict(CODE, log)
//   report CODE S       S.Report(CODE, log)
//   print               writes the log to stdout through the C library, empties it
//   colored ATTR        WriteColored(ATTR, log), empties the log
//   color ATTR          SetConsoleColor(ATTR)
//   rename FROM TO      renames the file FROM to TO, as a sandbox might
//   abort               ends the process at once, as a testing system's kill does
//   nextpass WORD       ReportNextPass(WORD, log)
//   tell WORD           writes WORD and a line feed to toContestant
//   score REAL          ReportScore(REAL, log)   points REAL   ReportPoints(REAL, log)
//   multiplier          UseScoreMultiplier       message S     SetContestantMessage(rest of S)
//   feedback            logs FeedbackDirectory()
//   checker WORD        SetOutputForChecker(WORD and a line feed)
//
// REAL is a real number as ReadReal takes it, or nan, inf or -inf.
// S is out, ans or in; a set is names joined by "+": blanks, none, all, end,
// digits, lf, space. A script that runs out reports Accepted with the log.
// Built once for each convention, which PROBE_CONVENTION names.
#include "probe_script.h"

#include <quelvar/quelvar.h>

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

using namespace quelvar;

#ifndef PROBE_CONVENTION
#define PROBE_CONVENTION Quelvar
#endif

namespace {

CharSet NamedSet(const std::string& name)
{
    if (name == "blanks")
        return Blanks;
    if (name == "end")
        return CharSet(std::string_view("\x1A"));
    if (name == "digits")
        return CharSet("0123456789");
    if (name == "lf")
        return CharSet("\n");
    if (name == "space")
        return CharSet(" ");
    if (name == "all") {
        std::string every;
        for (int byte = 0; byte < 256; ++byte)
            every += static_cast<char>(byte);
        return CharSet(every);
    }
    if (name != "none")
        ReportVerdict(Fail, "probe: no set " + name);
    return CharSet();
}

CharSet Set(const std::string& names)
{
    CharSet set;
    for (std::size_t start = 0; start <= names.size();) {
        std::size_t plus = names.find('+', start);
        if (plus == std::string::npos)
            plus = names.size();
        set = set | NamedSet(names.substr(start, plus - start));
        start = plus + 1;
    }
    return set;
}

using probe_script::Stream;
using probe_script::Word;

unsigned char Code()
{
    return static_cast<unsigned char>(std::stoi(Word()));
}

double Real()
{
    std::string word = Word();
    if (word == "nan")
        return std::numeric_limits<double>::quiet_NaN();
    if (word == "inf" || word == "-inf")
        return word == "inf" ? std::numeric_limits<double>::infinity()
                             : -std::numeric_limits<double>::infinity();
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
    while (!inputStream.AtEndAfterBlanks()) {
        std::string command = Word();
        if (command == "token") {
            CharSet skip = Set(Word());
            CharSet stop = Set(Word());
            log += "[" + Stream().ReadToken(skip, stop) + "]";
        } else if (command == "skip") {
            CharSet set = Set(Word());
            Stream().SkipChars(set);
        } else if (command == "blanks") {
            log += Stream().AtEndAfterBlanks() ? "1" : "0";
        } else if (command == "open") {
            log += Stream().IsOpen() ? "1" : "0";
        } else if (command == "args") {
            for (const std::string& argument : extraArguments)
                log += "[" + argument + "]";
        } else if (command == "atend") {
            log += Stream().AtEnd() ? "1" : "0";
        } else if (command == "advance") {
            log += "<" + std::to_string(Stream().Advance()) + ">";
        } else if (command == "current") {
            log += "(" + std::to_string(Stream().Current()) + ")";
        } else if (command == "rest") {
            for (InStream& stream = Stream(); !stream.AtEnd();)
                log += static_cast<char>(stream.Advance());
        } else if (command == "print") {
            std::fwrite(log.data(), 1, log.size(), stdout);
            log.clear();
        } else if (command == "colored") {
            WriteColored(static_cast<std::uint16_t>(std::stoi(Word())), log);
            log.clear();
        } else if (command == "color") {
            SetConsoleColor(static_cast<std::uint16_t>(std::stoi(Word())));
        } else if (command == "close") {
            Stream().Close();
        } else if (command == "rename") {
            std::string from = Word();
            std::string to = Word();
            std::rename(from.c_str(), to.c_str());
        } else if (command == "abort") {
            std::abort();
        } else if (command == "tell") {
            toContestant << Word() << '\n';
        } else if (command == "checker") {
            SetOutputForChecker(Word() + "\n");
        } else if (command == "nextpass") {
            ReportNextPass(Word(), log);
        } else if (command == "score") {
            ReportScore(Real(), log);
        } else if (command == "points") {
            ReportPoints(Real(), log);
        } else if (command == "multiplier") {
            UseScoreMultiplier();
        } else if (command == "message") {
            std::string text;
            for (InStream& stream = Stream(); !stream.AtEnd();)
                text += static_cast<char>(stream.Advance());
            SetContestantMessage(text);
        } else if (command == "feedback") {
            log += "[" + std::string(FeedbackDirectory()) + "]";
        } else if (command == "verdict") {
            ReportVerdict(Code(), log);
        } else if (command == "report") {
            unsigned char code = Code();
            Stream().Report(code, log);
        } else {
            ReportVerdict(Fail, "probe: no command " + command);
        }
    }
    ReportVerdict(Accepted, log);
}
