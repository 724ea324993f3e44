// The result file, in its plain and its XML form.
#ifndef QUELVAR_RESULT_FILE_H
#define QUELVAR_RESULT_FILE_H

#include <quelvar/quelvar.h>

#include <string>
#include <string_view>
#include <vector>

namespace quelvar {

// Creates or truncates `name` and writes the verdict into it. False when
// the file cannot be created, written or closed, or is one being read, and
// when a stretch of the comment cannot be read: `unread` is then its stream.
bool WriteResultFile(const std::string& name, bool xml, unsigned char code,
                     std::string_view verdictText, const std::vector<CommentPiece>& comment,
                     const InStream*& unread);

}  // namespace quelvar

#endif
