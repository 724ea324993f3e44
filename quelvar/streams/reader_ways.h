// The ways a reader takes through its tokens, by name. A reader takes the
// widest of its ways that the build and the processor run, and a narrower
// one where the bytes that way needs are not in the buffer, down to its long
// way, which decides every token and gives every report. A test may make
// another way the widest taken, so that each way meets every case of the
// reader tables: each way has its own code, and a fault in it shows only
// where that way runs.
#ifndef QUELVAR_STREAMS_READER_WAYS_H
#define QUELVAR_STREAMS_READER_WAYS_H

#include <string_view>
#include <vector>

namespace quelvar::reader_ways {

// ReadInteger's ways, narrowest first: "slow", then "bytes" (a byte at a
// time), "words" (eight digits a word) and "sse2" (all of a token's digits
// at once), as the build has them.
enum class IntegerWay : unsigned char { Slow, Bytes, Words, Sse2 };

// The widest way ReadInteger takes; the widest of the build, unless a test
// has put another in its place.
extern IntegerWay integerWay;

// ReadIntegers' ways, narrowest first: "one-by-one" (ReadInteger for each
// value), then its loop through the buffer with "words" or "sse2", then
// "avx2", its windows of 64 bytes, as the build has them. Whatever these do
// not take goes to ReadInteger. Where the build has AVX2 but the processor
// does not, ReadIntegers takes "sse2" in its place.
enum class IntegersWay : unsigned char { OneByOne, Words, Sse2, Avx2 };
extern IntegersWay integersWay;

// ReadReals' ways, narrowest first: "one-by-one" (ReadReal for each value),
// then its loop through the buffer with ReadReal's own first step, "words"
// (eight bytes a word) or "sse2" (sixteen bytes at once), as the build has
// them. Whatever these do not take goes to ReadReal.
enum class RealsWay : unsigned char { OneByOne, Words, Sse2 };
extern RealsWay realsWay;

// The names of `reader`'s ways that this build and processor run, narrowest
// first; none for a reader of no such name.
std::vector<std::string_view> WaysHere(std::string_view reader);

// Makes the way named `way` the widest that `reader` takes, if it is one of
// WaysHere(reader); an empty name puts the widest back. Returns whether
// that way is now in use.
bool UseWay(std::string_view reader, std::string_view way);

}  // namespace quelvar::reader_ways

#endif
