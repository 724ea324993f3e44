// The verifier that the library's header promises will compile and run.
#include <quelvar/quelvar.h>

int main(int argc, char* argv[])
{
    quelvar::StartUp(argc, argv);  // settings filled, three streams open
    if (quelvar::answerStream.AtEndAfterBlanks())
        quelvar::ReportVerdict(quelvar::Fail, "empty answer");
    std::string word =
        quelvar::UpperAscii(quelvar::outputStream.ReadToken(quelvar::Blanks, quelvar::Blanks));
    quelvar::CharSet digits("0123456789");
    quelvar::outputStream.SkipChars(digits);
    quelvar::ReportVerdict(quelvar::Accepted, word);  // never returns
}
