// The testing systems other than ours: how each starts a verifier and how
// it is told the verdict. StartUp and ReportVerdict hand over to these.
#ifndef QUELVAR_CONVENTIONS_H
#define QUELVAR_CONVENTIONS_H

#include <quelvar/quelvar.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quelvar {

// The command line of the chosen convention, other than ours (`args`, the
// arguments after the program name), in two steps, so that the verifier's
// check of the extra arguments comes between them: the first checks the
// command line and fills the settings, the second opens the three streams.
// Either may end the run with Fail.
void ReadCommandLineByConvention(const std::vector<std::string>& args);
void OpenStreamsByConvention(const std::vector<std::string>& args);

// Tells the verdict as the chosen convention expects and ends the run. The
// code is Accepted (the output already checked for more), WrongAnswer,
// PresentationError, Fail or ExtraOutput; `verdictText` is ours for it
// ("wrong answer "), and `comment` is what goes with it.
[[noreturn]] void ReportByConvention(unsigned char code, std::string_view verdictText,
                                     const std::vector<CommentPiece>& comment);

[[noreturn]] void ReportIcpc(unsigned char code, std::string_view verdictText,
                             const std::vector<CommentPiece>& comment);
[[noreturn]] void ReportCms(unsigned char code, std::string_view verdictText,
                            const std::vector<CommentPiece>& comment);
void ReadCommandLineIcpc(const std::vector<std::string>& args);
void OpenStreamsIcpc(const std::vector<std::string>& args);
void ReadCommandLineCms(const std::vector<std::string>& args);
void OpenStreamsCms(const std::vector<std::string>& args);

// The arguments from index `first` on become extraArguments.
void KeepExtraArguments(const std::vector<std::string>& args, std::size_t first);

// Opens a jury file, input or answer, that the testing system always
// passes: one that does not exist is a broken package, a Fail, not an
// empty file.
void OpenRequiredJuryFile(InStream& stream, const std::string& name, StreamRole role);

// Where a channel's bytes go, in order; false when they could not be written.
using ByteSink = std::function<bool(std::string_view)>;

// The one way a channel receives the comment, so that each channel sees it
// only as bytes handed to its sink, however the comment is held.
bool SendComment(const std::vector<CommentPiece>& comment, const ByteSink& sink);

// A Fail's line on standard error: the verdict text, the comment and a
// line feed.
void WriteFailToStandardError(std::string_view verdictText,
                              const std::vector<CommentPiece>& comment);

}  // namespace quelvar

#endif
