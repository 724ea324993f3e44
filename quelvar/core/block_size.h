// The block in which the library moves bytes that it does not hold whole.
#ifndef QUELVAR_BLOCK_SIZE_H
#define QUELVAR_BLOCK_SIZE_H

#include <cstddef>

namespace quelvar {

// A stream's buffer (unless the build asks for another), a stretch read
// again, a comment upper-cased, the bytes held for the contestant: large
// enough for few system calls, small beside any memory limit.
inline constexpr std::size_t blockSize = 64 * 1024;

}  // namespace quelvar

#endif
