// checker: the checker of guess as an ejudge problem. ejudge runs it as
// `checker INPUT OUTPUT ANSWER` only after guess-ejudge has accepted the
// run, and OUTPUT is then the file that the interactor wrote: its verdict
// line, "ok " and the comment. The interactor has judged the run; this
// passes its verdict on. Anything else in OUTPUT is the jury's fault.
#include <quelvar/quelvar.h>

#include <string>

using namespace quelvar;

int main(int argc, char* argv[])
{
    StartUp(argc, argv, Convention::Quelvar, RefuseExtraArguments);
    // Checked before anything is read: a problem of the output stream is
    // charged to the contestant, who never wrote this file.
    if (outputStream.AtEndAfterBlanks())
        ReportVerdict(Fail, "the interactor left OUTPUT empty");
    std::string line = outputStream.ReadLine();
    if (line.rfind("ok ", 0) != 0 || !outputStream.AtEndAfterBlanks())
        ReportVerdict(Fail, "the interactor left no accepted verdict in OUTPUT: " + line);
    ReportVerdict(Accepted, line.substr(3));
}
