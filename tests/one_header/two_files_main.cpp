// A checker of two files that both include the library, as a problem
// package compiles them together: this one starts the run and reads the
// answer, the other reads the output and gives the verdict, which must go
// where this file's StartUp sent it.
#include <quelvar/quelvar.h>

#include <string>

using namespace quelvar;

[[noreturn]] void JudgeTheWord(const std::string& expected);

int main(int argc, char* argv[])
{
    StartUp(argc, argv, Convention::Quelvar, RefuseExtraArguments);
    JudgeTheWord(answerStream.ReadToken(Blanks, Blanks));
}
