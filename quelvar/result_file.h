// The result file, in its plain and its XML form.
#ifndef QUELVAR_RESULT_FILE_H
#define QUELVAR_RESULT_FILE_H

#include <quelvar/quelvar.h>

#include <string>
#include <string_view>
#include <vector>

namespace quelvar {

// Names the result file at start-up, once arguments 1 to 3 are recorded,
// and removes an earlier run's record from it.
void PrepareResultFile(const std::string& name);

// Writes the verdict in place of the result file `name`, whole, or nothing
// (see WrittenFile::Write). False when it is refused or cannot be written;
// `unread` is then the stream of a stretch of the comment that could not be
// read again, if that was the reason.
bool WriteResultFile(const std::string& name, bool xml, unsigned char code,
                     std::string_view verdictText, const std::vector<CommentPiece>& comment,
                     const InStream*& unread);

}  // namespace quelvar

#endif
