// yes_no: the answer is one word, YES or NO, in either case, and so must be
// the output.
#include <quelvar/quelvar.h>

#include <string>

using namespace quelvar;

namespace {

// The stream's word in capitals. Any other word is a problem of that stream:
// the contestant's format, or the jury's mistake.
std::string YesOrNo(InStream& stream)
{
    std::string word = UpperAscii(stream.ReadToken(Blanks, Blanks));
    if (word != "YES" && word != "NO")
        stream.Report(PresentationError, "expected YES or NO, found " + word);
    return word;
}

}  // namespace

int main(int argc, char* argv[])
{
    StartUp(argc, argv);
    std::string expected = YesOrNo(answerStream);
    if (!answerStream.AtEndAfterBlanks())
        answerStream.Report(Fail, "more than one word");
    std::string found = YesOrNo(outputStream);
    if (found != expected)
        ReportVerdict(WrongAnswer, "expected " + expected + ", found " + found);
    // A second word in the output makes this a presentation error.
    ReportVerdict(Accepted, found);
}
