// What the library's own files know of the streams beyond the public header.
#ifndef QUELVAR_STREAMS_H
#define QUELVAR_STREAMS_H

#include "platform.h"

#include <string>

namespace quelvar {

// True when `file` is a file that one of the streams holds open, which the
// result file must never overwrite.
bool IsReadByAStream(platform::File file);

// Arguments 1 to 3, recorded by StartUp before any stream opens: a run can
// end before the later streams open, and their files must still never
// become the result file.
extern std::string streamFileNames[3];

}  // namespace quelvar

#endif
