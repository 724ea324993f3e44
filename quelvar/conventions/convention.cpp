// The choice of a convention, and what the conventions share.
#include "conventions/convention.h"

#include "channels/comment_pieces.h"
#include "core/once_per_run.h"
#include "platform/platform.h"
#include "streams/streams.h"
#include <quelvar/quelvar.h>

#include <iterator>

namespace quelvar {

namespace {

// Every convention the library speaks, in the order of the enumeration, so
// that a convention's table is found by its value; a new one is one more
// line.
const ConventionRules* const everyConvention[] = {
    &quelvarConvention,
    &icpcConvention,
    &cmsConvention,
    &icpcInteractiveConvention,
    &cmsCommunicationConvention,
    &ejudgeInteractiveConvention,
    &ejudgeConvention,
    &icpcInputConvention,
    &plainInputConvention,
};

Convention chosenConvention = Convention::Quelvar;
const ConventionRules* chosenRules = &quelvarConvention;

}  // namespace

const Convention& convention = chosenConvention;

// Indexed rather than searched: a compiler that sees a constant
// convention, as StartUp's is in one translation unit with the verifier,
// folds the lookup to that one table, and leaves the other conventions'
// code out of the program.
const ConventionRules& RulesOf(Convention chosen)
{
    auto index = static_cast<std::size_t>(chosen);
    // No value outside the enumeration is ever passed on purpose; our own
    // is the one that needs nothing of the testing system.
    return index < std::size(everyConvention) ? *everyConvention[index] : quelvarConvention;
}

void ChooseConvention(const ConventionRules& chosen)
{
    chosenRules = &chosen;
    chosenConvention = chosen.name;
}

void ChooseConvention(Convention chosen)
{
    ChooseConvention(RulesOf(chosen));
}

const ConventionRules& ChosenRules()
{
    return *chosenRules;
}

void KeepExtraArguments(const std::vector<std::string>& args, std::size_t first,
                        RunSettings& settings)
{
    if (args.size() > first)
        settings.extraArguments.assign(args.begin() + static_cast<std::ptrdiff_t>(first),
                                       args.end());
}

QUELVAR_ONCE_PER_RUN void RefuseExtraArguments()
{
    if (extraArguments.empty())
        return;
    std::string message =
        extraArguments.size() == 1 ? "Unexpected extra argument:" : "Unexpected extra arguments:";
    for (const std::string& argument : extraArguments)
        message += " " + argument;
    ReportVerdict(Fail, message);
}

void OpenRequiredJuryFile(InStream& stream, const std::string& name, StreamRole role)
{
    stream.Open(name, role);
    // Open leaves a jury file closed only when nothing is at its name.
    if (!stream.IsOpen())
        stream.Report(Fail, "File not found " + name);
}

TellStatus RefusedForCutStretch(int exitCode, const InStream& stream)
{
    return TellStatus::Refused(exitCode, ReadErrorComment(stream));
}

void WriteFailToStandardError(std::string_view verdictText,
                              const std::vector<CommentPiece>& comment)
{
    platform::WriteStandardError(verdictText);
    WriteCommentBlocks(comment,
                       [](std::string_view bytes) { platform::WriteStandardError(bytes); });
    platform::WriteStandardError("\n");
}

}  // namespace quelvar
