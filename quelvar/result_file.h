// The result file, in its plain and its XML form.
#ifndef QUELVAR_RESULT_FILE_H
#define QUELVAR_RESULT_FILE_H

#include <quelvar/quelvar.h>

#include <string>
#include <string_view>
#include <vector>

namespace quelvar {

// Creates or truncates `name` and writes the verdict into it. False when
// the file cannot be created, written or closed, or is one of the files the
// run reads (left as it was). A result file that could not be written whole
// is left empty, or removed when this run created it; so is one whose
// comment held a stretch that could not be read again: `unread` is then
// that stretch's stream.
bool WriteResultFile(const std::string& name, bool xml, unsigned char code,
                     std::string_view verdictText, const std::vector<CommentPiece>& comment,
                     const InStream*& unread);

}  // namespace quelvar

#endif
