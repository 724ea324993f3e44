// A verifier that may hand StartUp an argv of its own making, and reports the
// names that the library took for the three streams. With a first argument
// that begins with "keep", argv goes to StartUp as main received it.
// Otherwise the output and the answer are swapped, after a first argument
// "drop" has been dropped: the library must use such an argv as given, not
// the process's own command line.
#include <quelvar/quelvar.h>

#include <string>
#include <utility>
#include <vector>

int main(int argc, char* argv[])
{
    std::vector<char*> args(argv, argv + argc);
    bool keep = args.size() > 1 && std::string(args[1]).rfind("keep", 0) == 0;
    if (!keep && args.size() > 1 && std::string(args[1]) == "drop")
        args.erase(args.begin() + 1);
    if (!keep && args.size() > 3)
        std::swap(args[2], args[3]);
    args.push_back(nullptr);
    quelvar::StartUp(static_cast<int>(args.size() - 1), args.data());
    quelvar::ReportVerdict(quelvar::Accepted, quelvar::inputStream.Name() + "|" +
                                                  quelvar::outputStream.Name() + "|" +
                                                  quelvar::answerStream.Name());
}
