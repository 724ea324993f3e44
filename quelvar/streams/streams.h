// What the library's own files know of the streams beyond the public header.
#ifndef QUELVAR_STREAMS_H
#define QUELVAR_STREAMS_H

#include "platform/platform.h"

#include <quelvar/quelvar.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace quelvar {

// instream.cpp keeps the handle of every stream's open file for the library
// alone: a verifier sees no handle, which it could close or move under its
// stream.

// True when `name`, its links followed, is a file that a stream holds open,
// even one renamed since: no file the run writes may replace it.
bool IsReadByAStream(const std::string& name);

// The file that `stream` holds open; noFile when it holds none.
platform::File FileOf(const InStream& stream);

// Reads up to `size` bytes of the stream's file from `offset`, without
// moving the stream: the count, 0 at the end of the file, -1 on a read
// error or when the stream holds no file that can be read again.
std::ptrdiff_t ReadAgain(const InStream& stream, std::uint64_t offset, unsigned char* buffer,
                         std::size_t size);

// The comment of a Fail that `stream` reports: `message` as it is for the
// output, with the file's name added for the jury's files.
std::string FailComment(const InStream& stream, const std::string& message);

// The Fail comment of a read error of `stream`: "Read error" and its name.
// A stretch of a comment that cannot be read again is this failure.
std::string ReadErrorComment(const InStream& stream);

// Closes the files of the three streams: the end of every run but a Fail,
// which leaves them to the system.
void CloseStreams();

}  // namespace quelvar

#endif
