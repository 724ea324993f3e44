// What a terminal is shown of a comment's bytes.
#ifndef QUELVAR_TERMINAL_MASK_H
#define QUELVAR_TERMINAL_MASK_H

#include <cstddef>
#include <string_view>

namespace quelvar {

// A comment carries the contestant's bytes, which a terminal would obey as
// control codes: bytes below 32 and 127 on every terminal, 128 to 159 (C1)
// on one in 8-bit mode, and their UTF-8 forms, U+0080 to U+009F, on one in
// UTF-8 mode. Each of those is shown as one "?"; every other byte, and every
// other valid UTF-8 sequence, is shown as it is. A byte of 128 to 159 is a
// control only where it is not inside a valid sequence: a byte of 160 or
// more outside one is shown as it is, since neither kind of terminal obeys
// it.
//
// The text may come in blocks that split a sequence: its first bytes are
// held until the next block tells whether it is valid.
class TerminalMask {
public:
    // The most bytes that Mask produces for a block of `size` bytes.
    static constexpr std::size_t MostShown(std::size_t size) { return size + 3; }

    // Writes what the terminal is shown of `block` to `shown` and returns
    // its size.
    std::size_t Mask(std::string_view block, char* shown);

    // Ends the text: a sequence left unfinished is shown as bytes of none.
    // Writes at most 3 bytes.
    std::size_t Finish(char* shown);

private:
    char* ShowOrHoldLead(unsigned char byte, char* shown);
    char* ShowBrokenSequence(char* shown);

    unsigned char held_[4] = {};
    std::size_t heldCount_ = 0;
    // Bytes the held sequence still needs, and the range of the next one.
    std::size_t missing_ = 0;
    unsigned char low_ = 0x80;
    unsigned char high_ = 0xBF;
};

}  // namespace quelvar

#endif
