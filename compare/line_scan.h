// Scanning for compare-cms's lines: the line feeds among bytes passed, and
// the form of lines in which two files whose lines agree are the same bytes.
// Both count the testing systems' six whitespace bytes (system_whitespace.h).
#ifndef QUELVAR_COMPARE_LINE_SCAN_H
#define QUELVAR_COMPARE_LINE_SCAN_H

#include <cstddef>
#include <cstdint>

struct LineFeeds {
    std::size_t count;
    std::size_t afterLast;  // the offset after the last one; 0 when none
};

LineFeeds FindLineFeeds(const unsigned char* bytes, std::size_t size);

// The line form of a text that follows whitespace or starts a file: its
// tokens byte for byte, each line feed as itself, and each run of other
// whitespace as one space where it lies between two tokens of the text
// with no line feed in it; nothing else. Two such texts whose lines agree,
// each token on the same line and in the same order, have the same form.
//
// The text is taken in chunks of lineChunk bytes, each while the byte after
// it is there too (a run's space is decided by the byte after it) and while
// `limit` leaves room for a whole chunk's form.
constexpr std::size_t lineChunk = 64;

struct LineChunk {
    std::uint64_t keep;     // bit i set when byte i has a byte in the form
    std::size_t formStart;  // the offset in the form of the chunk's first byte kept
};

struct LineForm {
    std::size_t used;      // bytes of the text taken, whole chunks
    std::size_t produced;  // bytes of the form written
};

LineForm WriteLineForm(const unsigned char* text, std::size_t size, unsigned char* out,
                       LineChunk* chunks, std::size_t limit);

// The offset in the text of byte `at` of a form that WriteLineForm wrote,
// given its `chunks` and their `count`.
std::size_t TextOffsetOf(const LineChunk* chunks, std::size_t count, std::size_t at);

#endif
