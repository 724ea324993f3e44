// The command line of each convention, in one place: the usage message of a
// bad command line shows it, and so does a program's own --help.
#include <quelvar/quelvar.h>

namespace quelvar {

std::string_view UsageArguments(Convention chosen)
{
    switch (chosen) {
    case Convention::Icpc:
        return "<INPUT-FILE> <ANSWER-FILE> <FEEDBACK-DIR> [<ARGUMENT>...] < <OUTPUT-FILE>";
    case Convention::Cms:
        return "<INPUT-FILE> <ANSWER-FILE> <OUTPUT-FILE> [<ARGUMENT>...]";
    case Convention::Quelvar:
        break;
    }
    return "<INPUT-FILE> <OUTPUT-FILE> <ANSWER-FILE> [<Result_File> [-appes]]";
}

}  // namespace quelvar
