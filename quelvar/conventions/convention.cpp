// The choice of a convention, and what the conventions share.
#include "conventions/convention.h"

#include "channels/comment_pieces.h"
#include "platform/platform.h"
#include "streams/streams.h"
#include <quelvar/quelvar.h>

namespace quelvar {

namespace {

// Every convention the library speaks; a new one is one more line.
const ConventionRules* const everyConvention[] = {
    &quelvarConvention,
    &icpcConvention,
    &cmsConvention,
    &icpcInteractiveConvention,
    &cmsCommunicationConvention,
    &ejudgeConvention,
    &ejudgeInteractiveConvention,
    &icpcInputConvention,
    &plainInputConvention,
};

Convention chosenConvention = Convention::Quelvar;
const ConventionRules* chosenRules = &quelvarConvention;

}  // namespace

const Convention& convention = chosenConvention;

const ConventionRules& RulesOf(Convention chosen)
{
    for (const ConventionRules* rules : everyConvention)
        if (rules->name == chosen)
            return *rules;
    // No value outside the enumeration is ever passed on purpose; our own
    // is the one that needs nothing of the testing system.
    return quelvarConvention;
}

void ChooseConvention(Convention chosen)
{
    chosenRules = &RulesOf(chosen);
    chosenConvention = chosenRules->name;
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

void RefuseExtraArguments()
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
