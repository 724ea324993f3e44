#include "about.h"

#include "validator_flags.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// What the program does, after the usage line; one paragraph for each
// convention, so that each is amended on its own.
std::string_view Summary(quelvar::Convention chosen)
{
    switch (chosen) {
    case quelvar::Convention::Icpc:
        return "An output validator of the ICPC problem package format, judging as its\n"
               "default validator: compares the output on standard input with the\n"
               "answer as tokens, with any whitespace (space, tab, line feed, carriage\n"
               "return, vertical tab, form feed) between them and letters in either\n"
               "case; a byte 26 is an ordinary byte. Exit code 42 accepted, 43\n"
               "rejected (judgemessage.txt in FEEDBACK-DIR tells why), 1 failure.\n"
               "Takes the flags of the format's default validator, in any order:\n"
               "  case_sensitive              letters compare exactly\n"
               "  space_change_sensitive      the blanks must be the answer's, byte for byte\n"
               "  float_absolute_tolerance E  where the answer has a real number, the output's\n"
               "                              must be one at most E away\n"
               "  float_relative_tolerance E  the same, at most E times the answer's size away\n"
               "  float_tolerance E           both: either one suffices\n"
               "Any other argument is refused as a failure.\n";
    case quelvar::Convention::Cms:
        return "A checker for CMS, judging as its white-diff: compares the output with\n"
               "the answer line by line, each line's whitespace (space, tab, carriage\n"
               "return, vertical tab, form feed) normalised, letters exactly; lines of\n"
               "whitespace may follow where either file ends, and a byte 26 is an\n"
               "ordinary byte. Prints 1.0 or 0.0, the verdict on standard error, exit\n"
               "code 0; a failure is exit code 1.\n"
               "Takes no other argument: any is refused as a failure.\n";
    // compare talks to no contestant's program and validates no input: it
    // is never built for those conventions, and its own text is the one
    // left.
    case quelvar::Convention::IcpcInteractive:
    case quelvar::Convention::IcpcInput:
    case quelvar::Convention::PlainInput:
    case quelvar::Convention::CmsCommunication:
    case quelvar::Convention::EjudgeInteractive:
    // ejudge reads compare's own exit codes: it is not built again for it.
    case quelvar::Convention::Ejudge:
    case quelvar::Convention::Quelvar:
        break;
    }
    return "Compares the output with the answer as tokens, with any blanks between\n"
           "them and letters in either case. Exit code 0 accepted, 1 wrong answer,\n"
           "2 wrong output format, 3 failure. With <Result_File>, the verdict goes\n"
           "there (as XML with -appes) and the exit code is 0, or 3 for a failure.\n";
}

// The command line that the program built for `chosen` takes: compare-icpc
// names its flags, and compare-cms, which refuses every argument beyond the
// three files, shows none.
std::string_view CommandLine(quelvar::Convention chosen)
{
    if (chosen == quelvar::Convention::Icpc)
        return flagUsageArguments;
    if (chosen == quelvar::Convention::Cms)
        return "<INPUT-FILE> <ANSWER-FILE> <OUTPUT-FILE>";
    return quelvar::UsageArguments(chosen);
}

}  // namespace

void AnswerHelpOrVersion(int argc, char* argv[], quelvar::Convention chosen, const char* name)
{
    // argc counts the program's name, so 2 means exactly one argument: "--help x" gives 3 and
    // returns. The test also guards the read of argv[1].
    if (argc != 2)
        return;
    const std::string_view argument = argv[1];
    std::string text;
    if (argument == "--help") {
        // Starting from a std::string makes each + join text; two literals or pointers cannot be
        // added. `name` must not be null.
        text = std::string("Usage: ") + name + " " + std::string(CommandLine(chosen)) + "\n" +
               std::string(Summary(chosen)) +
               "\n"
               "  --help     show this help and exit\n"
               "  --version  show the version and exit\n"
               "\n"
               "See the manual page quelvar-compare(1).\n";
    } else if (argument == "--version") {
        // QUELVAR_VERSION must expand to a string literal, since it is joined to its neighbours at
        // compile time.
        text = std::string(name) + " " QUELVAR_VERSION "\n";
    } else {
        return;
    }
    bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    // A full disk may show only when the buffer is flushed. fflush stands first in the && so that
    // it runs even after a short write.
    written = std::fflush(stdout) == 0 && written;
    std::exit(written ? EXIT_SUCCESS : EXIT_FAILURE);
}
