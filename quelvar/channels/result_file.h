// The result file, in its plain and its XML form.
#ifndef QUELVAR_RESULT_FILE_H
#define QUELVAR_RESULT_FILE_H

#include "core/run_settings.h"

#include <quelvar/quelvar.h>

#include <string>
#include <string_view>
#include <vector>

namespace quelvar {

// Names the result file of the settings, once the files the run reads are
// recorded there, and removes an earlier run's record from it. An empty
// name names none: the console carries the verdict.
void PrepareResultFile(const RunSettings& settings);

// True while a result file is named and has not failed: it carries the
// verdict, and the console does not.
bool ResultFileCarriesVerdict();

// From now on the console tells what the result file could not take, and
// the file is never tried twice.
void GiveUpResultFile();

// Writes the verdict in place of the result file that PrepareResultFile
// named, whole, or nothing (see WrittenFile::Write), in the form the
// settings ask. False when it is refused or cannot be written, a stretch of
// the comment cut short (see CutStretch) included.
bool WriteResultFile(unsigned char code, std::string_view verdictText,
                     const std::vector<CommentPiece>& comment);

}  // namespace quelvar

#endif
