// relay: a two-pass interactive problem. In the first pass the contestant's
// program is told a number and answers with a note of at most 13 letters;
// in the second, a new run of the program is told only the note and must
// answer with the number. The interactor speaks first in each pass.
//
//   pass 1, input "encode X":  interactor -> "X\n"     contestant -> "NOTE\n"
//   pass 2, input "decode NOTE": interactor -> "NOTE\n"  contestant -> "X\n"
//
// X is from 0 to 10^18, in decimal without leading zeros; a note is 1 to 13
// letters a to z. The answer file holds X. The first pass ends by asking for
// the second, whose input it writes; the contestant's program exits after
// its line in each pass.
#include <quelvar/quelvar.h>

#include <string>

using namespace quelvar;

#ifndef RELAY_CONVENTION
#define RELAY_CONVENTION IcpcInteractive
#endif

namespace {

constexpr std::size_t longestNumber = 19;  // 10^18
constexpr std::size_t longestNote = 13;    // 26^13 > 10^18 + 1

const CharSet digits("0123456789");
const CharSet letters("abcdefghijklmnopqrstuvwxyz");

// The jury's token, `what`, of 1 to `longest` bytes of `allowed`.
std::string ReadJuryWord(InStream& stream, const CharSet& allowed, std::size_t longest,
                         const std::string& what)
{
    std::string word = stream.ReadToken(Blanks, Blanks);
    bool good = !word.empty() && word.size() <= longest;
    for (char byte : word)
        good = good && allowed.Contains(static_cast<unsigned char>(byte));
    if (!good)
        stream.Report(Fail, "expected " + what + ", found " + word);
    return word;
}

// The contestant's line of 1 to `longest` bytes of `allowed`: anything else
// is a wrong answer at its first wrong byte, which the message quotes the
// line up to.
std::string ReadLineOf(const CharSet& allowed, std::size_t longest, const std::string& what)
{
    std::string line;
    while (line.size() < longest && allowed.Contains(outputStream.Current()))
        line += static_cast<char>(outputStream.Advance());
    unsigned char next = outputStream.Current();
    bool ended = outputStream.AtEnd();
    if (line.empty() || (next != '\n' && !ended)) {
        if (!ended)
            line += static_cast<char>(next);
        ReportVerdict(WrongAnswer, "expected " + what + " on a line, found \"" + line + "\"");
    }
    outputStream.Advance();
    return line;
}

}  // namespace

int main(int argc, char* argv[])
{
    StartUp(argc, argv, Convention::RELAY_CONVENTION, RefuseExtraArguments);
    std::string pass = inputStream.ReadToken(Blanks, Blanks);
    const std::string number = ReadJuryWord(answerStream, digits, longestNumber, "a number");
    if (pass == "encode") {
        if (ReadJuryWord(inputStream, digits, longestNumber, "a number") != number)
            inputStream.Report(Fail, "the number is not the answer's");
        toContestant << number << '\n';
        std::string note = ReadLineOf(letters, longestNote, "1 to 13 letters a to z");
        ExpectEndOfOutput();
        ReportNextPass("decode " + note + "\n", "note " + note);
    }
    if (pass != "decode")
        inputStream.Report(Fail, "expected encode or decode, found " + pass);
    std::string note = ReadJuryWord(inputStream, letters, longestNote, "a note");
    toContestant << note << '\n';
    std::string found = ReadLineOf(digits, longestNumber, "the number");
    ExpectEndOfOutput();
    if (found != number)
        ReportVerdict(WrongAnswer, "expected " + number + ", found " + found);
    ReportVerdict(Accepted, number);
}
