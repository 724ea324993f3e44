// line_by_line: the output must hold the answer's tokens on the same lines.
// Spaces, tabs and carriage returns within a line are free, and so are blank
// lines at the end; letters are compared as they are.
#include <quelvar/quelvar.h>

#include <cstdint>
#include <string>

using namespace quelvar;

namespace {

// Skipping these leaves the line feed in place, so a token read never runs
// past the end of its line.
const CharSet inLine(" \t\r");
// A token ends at a blank or at the end, which ends the last line.
const CharSet tokenEnd = Blanks | CharSet(std::string(1, static_cast<char>(EndMarker)));

// The tokens of the next line joined by single blanks. The stream then stands
// at the start of the following line.
std::string ReadLine(InStream& stream)
{
    std::string line;
    // An empty token: the current character is the line feed, or the end.
    for (std::string token; !(token = stream.ReadToken(inLine, tokenEnd)).empty();)
        line += (line.empty() ? "" : " ") + token;
    stream.Advance();  // the line feed; at the end it stays there
    return line;
}

}  // namespace

int main(int argc, char* argv[])
{
    StartUp(argc, argv);
    std::uint64_t number = 0;
    // Past the end of its content an output reads as empty lines, which
    // match the blank lines that may end the answer.
    while (!answerStream.AtEnd()) {
        ++number;
        std::string expected = ReadLine(answerStream);
        std::string found = ReadLine(outputStream);
        if (found != expected)
            ReportVerdict(WrongAnswer, "line " + std::to_string(number) + " expected: " + expected +
                                           ", found: " + found);
    }
    if (!outputStream.AtEndAfterBlanks())
        ReportVerdict(WrongAnswer, "more lines than the answer");
    ReportVerdict(Accepted, std::to_string(number) + " lines");
}
