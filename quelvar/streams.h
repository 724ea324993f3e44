// What the library's own files know of the streams beyond the public header.
#ifndef QUELVAR_STREAMS_H
#define QUELVAR_STREAMS_H

#include "platform.h"

namespace quelvar {

// True when `file` is a file that one of the streams holds open, which the
// result file must never overwrite.
bool IsReadByAStream(platform::File file);

}  // namespace quelvar

#endif
