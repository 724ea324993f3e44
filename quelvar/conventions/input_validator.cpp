// The input validators' command line, streams and verdict line.
#include "conventions/input_validator.h"

#include "channels/comment_pieces.h"
#include "core/once_per_run.h"
#include <quelvar/quelvar.h>

#include <string>

namespace quelvar {

namespace {

// Our texts for the output speak of output; an input is valid or not.
std::string_view InputVerdictText(unsigned char code)
{
    if (code == Accepted)
        return "valid ";
    return code == Fail ? "FAIL " : "invalid ";
}

}  // namespace

QUELVAR_ONCE_PER_RUN void ReadInputCommandLine(const std::vector<std::string>& args,
                                               RunSettings& settings)
{
    KeepExtraArguments(args, 0, settings);
}

void OpenInputStreams(const RunSettings&)
{
    inputStream.Strict();
    inputStream.OpenStandardInput("stdin", InputFile);
}

QUELVAR_ONCE_PER_RUN TellStatus TellInputVerdict(const VerdictRecord& verdict,
                                                 const VerdictChannel& channel,
                                                 const InputExitCodes& codes)
{
    bool taken = channel.write(InputVerdictText(verdict.code));
    bool whole = WriteCommentBlocks(verdict.comment, [&taken, &channel](std::string_view bytes) {
        taken = channel.write(bytes) && taken;
    });
    taken = channel.write("\n") && taken;
    if (verdict.code == Fail)
        return TellStatus::Told(codes.fail);
    // A rejection for a stretch of the input that was cut short since it was
    // read is no verdict on the input: its read error is the verdict.
    if (!whole)
        return RefusedForCutStretch(codes.fail, *CutStretch());
    // The testing system shows this line to the setter, who is to see why.
    if (!taken)
        return TellStatus::Refused(codes.fail,
                                   "Can not write the verdict to " + std::string(channel.name));
    return TellStatus::Told(verdict.code == Accepted ? codes.valid : codes.invalid);
}

int TellInputOutOfMemory(std::string_view message, const VerdictChannel& channel,
                         const InputExitCodes& codes)
{
    channel.write("FAIL ");
    channel.write(message);
    channel.write("\n");
    return codes.fail;
}

}  // namespace quelvar
