// The result file, in its plain and its XML form.
#ifndef QUELVAR_RESULT_FILE_H
#define QUELVAR_RESULT_FILE_H

#include <quelvar/quelvar.h>

#include <string>
#include <string_view>
#include <vector>

namespace quelvar {

// Names the result file at start-up, once arguments 1 to 3 are recorded,
// and removes an earlier run's record from it: from then on resultFileName
// and xmlResult tell of it. An empty name names none: the console carries
// the verdict.
void PrepareResultFile(const std::string& name, bool xml);

// Leaves resultFileName empty, so that the console tells what the result
// file could not take, and the file is never tried twice.
void ForgetResultFile();

// Gives back resultFileName's memory, at process exit.
void ReleaseResultFileName();

// Writes the verdict in place of the result file that PrepareResultFile
// named, whole, or nothing (see WrittenFile::Write), in the form xmlResult
// tells.
// False when it is refused or cannot be written; `unread` is then the
// stream of a stretch of the comment that could not be read again, if that
// was the reason.
bool WriteResultFile(unsigned char code, std::string_view verdictText,
                     const std::vector<CommentPiece>& comment, const InStream*& unread);

}  // namespace quelvar

#endif
