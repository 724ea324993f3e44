// A verifier over the guide's pieces of code: its input file names the piece
// to run, which then reads the output (or the answer, for answer-yes-no).
#include <quelvar/quelvar.h>

#include <cstdint>
#include <string>

using namespace quelvar;

// The guide's pieces.
bool ReadYesNo(InStream& stream);
std::string ReadWordOnLine(InStream& stream);
std::int64_t SumOfOutput(std::int64_t most);
void CompareReal(const std::string& what);
void CompareTitle();
[[noreturn]] void AcceptWhateverFollows(const std::string& comment);
std::uint64_t CountLineFeeds(InStream& stream);
void CheckTokenLength(std::uint64_t length);

int main(int argc, char* argv[])
{
    StartUp(argc, argv);
    std::string piece = inputStream.ReadToken(Blanks, Blanks);
    if (piece == "yes-no")
        ReportVerdict(Accepted, ReadYesNo(outputStream) ? "yes" : "no");
    if (piece == "answer-yes-no")
        ReportVerdict(Accepted, ReadYesNo(answerStream) ? "yes" : "no");
    if (piece == "words") {
        // The first line's words in brackets, up to the empty one.
        std::string log, word;
        do
            log += "[" + (word = ReadWordOnLine(outputStream)) + "]";
        while (!word.empty());
        ReportVerdict(Accepted, log + "(" + std::to_string(outputStream.Current()) + ")");
    }
    if (piece == "sum")
        ReportVerdict(Accepted, std::to_string(SumOfOutput(10)));
    if (piece == "real") {
        CompareReal("x");
        ReportVerdict(Accepted, "close");
    }
    if (piece == "lines") {
        // Each line in brackets until the end, where one more is reported.
        std::string log;
        do
            log += "[" + outputStream.ReadLine() + "]";
        while (!outputStream.AtEnd());
        ReportVerdict(Accepted, log);
    }
    if (piece == "one-more-line") {
        outputStream.ReadLine();
        outputStream.ReadLine();
    }
    if (piece == "title") {
        CompareTitle();
        ReportVerdict(Accepted, "title");
    }
    if (piece == "require") {
        answerStream.RequireFile();
        ReportVerdict(Accepted, "there");
    }
    if (piece == "rest")
        AcceptWhateverFollows("rest");
    if (piece == "length") {
        CheckTokenLength(std::stoull(inputStream.ReadToken(Blanks, Blanks)));
        ReportVerdict(Accepted, "length");
    }
    if (piece == "count")
        ReportVerdict(Accepted, std::to_string(CountLineFeeds(outputStream)));
    ReportVerdict(Fail, "no piece " + piece);
}
