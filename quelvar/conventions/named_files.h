// What the conventions share whose command line names all three files,
// the contestant's output among them: ours and ejudge's checker's.
#ifndef QUELVAR_CONVENTION_NAMED_FILES_H
#define QUELVAR_CONVENTION_NAMED_FILES_H

#include "conventions/convention.h"

namespace quelvar {

// Opens the settings' input, output and answer by name. The contestant's
// program writes the output itself, so an output that is a symbolic link,
// or the input or the answer under another name, is Fail; the very same
// name as theirs is read as it is.
void OpenNamedStreams(const RunSettings& settings);

}  // namespace quelvar

#endif
