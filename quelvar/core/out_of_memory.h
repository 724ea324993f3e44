// Running out of memory, which has to be reported without any.
#ifndef QUELVAR_OUT_OF_MEMORY_H
#define QUELVAR_OUT_OF_MEMORY_H

namespace quelvar {

// From here on, an allocation that finds no memory ends the run as a Fail
// with "Out of memory", on every channel, instead of an exception that
// nobody catches.
void HandleOutOfMemory();

}  // namespace quelvar

#endif
