// The second file of the two-file checker: the streams and the result file
// are the ones that the first file's StartUp opened.
#include <quelvar/quelvar.h>

#include <string>

using namespace quelvar;

void JudgeTheWord(const std::string& expected)
{
    std::string found = outputStream.ReadToken(Blanks, Blanks);
    if (found == expected)
        ReportVerdict(Accepted, "the word " + found);
    ReportVerdict(WrongAnswer, "expected " + expected + ", found " + found);
}
