// What the conventions share whose command line names all three files,
// the contestant's output among them: ours and ejudge's checker's.
#ifndef QUELVAR_CONVENTION_NAMED_FILES_H
#define QUELVAR_CONVENTION_NAMED_FILES_H

#include "conventions/convention.h"

#include <string>
#include <vector>

namespace quelvar {

// Opens INPUT, OUTPUT and ANSWER, the first three arguments. The
// contestant's program writes OUTPUT itself, so an OUTPUT that is a symbolic
// link, or the input or the answer under another name, is Fail; the very
// same name as theirs is read as it is.
void OpenNamedStreams(const std::vector<std::string>& args);

}  // namespace quelvar

#endif
