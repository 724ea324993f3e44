// How the fuzz targets of the readers take their input apart: byte 0's low
// five bits are the length of the script, bit 5 tells whether the file is
// the answer, read through a pipe, rather than the output, and bits 6 and 7
// pick the widest ways that ReadInteger, ReadIntegers and ReadReals take (of
// those that run here, in turn); the script follows, the rest is the file.
#ifndef QUELVAR_FUZZ_READER_INPUT_H
#define QUELVAR_FUZZ_READER_INPUT_H

#include "fuzz_run.h"
#include "streams/reader_ways.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

struct ReaderInput {
    std::string_view script;
    std::string_view file;
    std::string_view content;  // the file up to its first byte 26
    bool fromAnswer;
};

// Takes `data`, of at least one byte, apart, and sets the ways it picks.
inline ReaderInput TakeReaderInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t scriptSize = std::min<std::size_t>(data[0] & 31, size - 1);
    ReaderInput input;
    input.script = bytes.substr(1, scriptSize);
    input.file = bytes.substr(1 + scriptSize);
    input.content = input.file.substr(0, input.file.find('\x1A'));
    input.fromAnswer = (data[0] & 32) != 0;
    for (const char* reader : {"integer", "integers", "reals"}) {
        const auto ways = quelvar::reader_ways::WaysHere(reader);
        Check(!ways.empty() && quelvar::reader_ways::UseWay(
                                   reader, ways[(std::size_t{data[0]} >> 6) % ways.size()]),
              std::string("no way for ") + reader);
    }
    return input;
}

}  // namespace fuzz

#endif
