// What the conventions share: the choice, the extra arguments, and the
// hand-over from StartUp and ReportVerdict.
#include "conventions.h"

#include "comment.h"
#include "interaction.h"
#include "platform.h"
#include <quelvar/quelvar.h>

#include <cstdio>

namespace quelvar {

Convention convention = Convention::Quelvar;
std::vector<std::string> extraArguments;

void KeepExtraArguments(const std::vector<std::string>& args, std::size_t first)
{
    if (args.size() > first)
        extraArguments.assign(args.begin() + static_cast<std::ptrdiff_t>(first), args.end());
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

void StartUpByConvention(const std::vector<std::string>& args)
{
    if (convention == Convention::Icpc)
        StartUpIcpc(args);
    else if (convention == Convention::IcpcInteractive)
        StartUpIcpcInteractive(args);
    else if (convention == Convention::CmsCommunication)
        StartUpCmsCommunication(args);
    else
        StartUpCms(args);
}

void ReportByConvention(unsigned char code, std::string_view verdictText,
                        const std::vector<CommentPiece>& comment)
{
    // Whatever the verifier printed itself goes out before the verdict.
    std::fflush(stdout);
    // What an interactor wrote last, "correct" say, reaches the contestant
    // before the verdict is told; a Fail ends the run as it stands.
    if (code != Fail)
        SendLastMessages();
    if (convention == Convention::Icpc || convention == Convention::IcpcInteractive)
        ReportIcpc(code, verdictText, comment);
    ReportCms(code, verdictText, comment);
}

bool SendComment(const std::vector<CommentPiece>& comment, const ByteSink& sink)
{
    bool sent = true;
    const InStream* unread =
        WriteCommentBlocks(comment, [&](std::string_view block) { sent = sink(block) && sent; });
    return sent && unread == nullptr;
}

void WriteFailToStandardError(std::string_view verdictText,
                              const std::vector<CommentPiece>& comment)
{
    platform::WriteStandardError(verdictText);
    SendComment(comment, [](std::string_view bytes) {
        platform::WriteStandardError(bytes);
        return true;
    });
    platform::WriteStandardError("\n");
}

}  // namespace quelvar
