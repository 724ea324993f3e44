// A verifier over the guide's pieces of code: its input file names the piece
// to run, which then reads the output (or the answer, for answer-integer).
#include <quelvar/quelvar.h>

#include <cstdint>
#include <string>

using namespace quelvar;

// The guide's pieces.
std::int64_t ReadInteger(InStream& stream, std::int64_t low, std::int64_t high);
std::string ReadLine(InStream& stream);
[[noreturn]] void AcceptWhateverFollows(const std::string& comment);
std::uint64_t CountLineFeeds(InStream& stream);
void CheckTokenLength(std::uint64_t length);

int main(int argc, char* argv[])
{
    StartUp(argc, argv);
    std::string piece = inputStream.ReadToken(Blanks, Blanks);
    if (piece == "integer")
        ReportVerdict(Accepted, std::to_string(ReadInteger(outputStream, 1, 10)));
    if (piece == "answer-integer")
        ReportVerdict(Accepted, std::to_string(ReadInteger(answerStream, 1, 10)));
    if (piece == "lines") {
        // Each line in brackets, then one more read at the end.
        std::string log;
        do
            log += "[" + ReadLine(outputStream) + "]";
        while (!outputStream.AtEnd());
        log += "[" + ReadLine(outputStream) + "]";
        ReportVerdict(Accepted, log);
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
