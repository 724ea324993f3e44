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
[[noreturn]] void ReportReached(double fraction, bool multiplier, const std::string& comment);
std::int64_t ReadPass();
[[noreturn]] void EndPass(std::int64_t pass, const std::string& state, double points);

#ifndef FRAGMENTS_CONVENTION
#define FRAGMENTS_CONVENTION Quelvar
#endif

int main(int argc, char* argv[])
{
    StartUp(argc, argv, Convention::FRAGMENTS_CONVENTION);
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
    if (piece == "reached") {
        double fraction = inputStream.ReadReal(0, 1, "the fraction");
        bool multiplier = inputStream.ReadToken(Blanks, Blanks) == "multiplier";
        if (multiplier)
            UseScoreMultiplier();
        ReportReached(fraction, multiplier, "reached");
    }
    if (piece == "pass") {
        // The pass on its line, then the state for the next: the rest.
        std::int64_t pass = ReadPass();
        inputStream.ReadLine();
        std::string state;
        while (!inputStream.AtEnd())
            state += static_cast<char>(inputStream.Advance());
        EndPass(pass, state, 7);
    }
    if (piece == "count")
        ReportVerdict(Accepted, std::to_string(CountLineFeeds(outputStream)));
    ReportVerdict(Fail, "no piece " + piece);
}
