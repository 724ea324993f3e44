// A verifier that hands StartUp an argv of its own making, with the output
// and the answer swapped (and a first argument "drop" dropped), and reports
// the names that the library took: the library must use such an argv as
// given, not the process's own command line.
#include <quelvar/quelvar.h>

#include <string>
#include <utility>
#include <vector>

int main(int argc, char* argv[])
{
    std::vector<char*> args(argv, argv + argc);
    if (args.size() > 1 && std::string(args[1]) == "drop")
        args.erase(args.begin() + 1);
    if (args.size() > 3)
        std::swap(args[2], args[3]);
    args.push_back(nullptr);
    quelvar::StartUp(static_cast<int>(args.size() - 1), args.data());
    quelvar::ReportVerdict(quelvar::Accepted, quelvar::inputStream.Name() + "|" +
                                                  quelvar::outputStream.Name() + "|" +
                                                  quelvar::answerStream.Name());
}
