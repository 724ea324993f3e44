// The console line of our own convention: the verdict in colour, the
// comment as a terminal may be shown it, and the tone of a Fail.
#ifndef QUELVAR_CONSOLE_H
#define QUELVAR_CONSOLE_H

#include <quelvar/quelvar.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace quelvar {

// Windows console text attributes, which the other systems' terminals are
// given as the matching colours.
inline constexpr std::uint16_t plainColor = 7;   // light grey
inline constexpr std::uint16_t greenColor = 10;  // light green
inline constexpr std::uint16_t cyanColor = 11;   // light cyan
inline constexpr std::uint16_t redColor = 12;    // light red

// True when the console line carries the verdict: under a convention whose
// standard output people read, with no result file named.
bool ConsoleCarriesTheVerdict();

// WriteColored for a comment in pieces followed by `after`, a block at a
// time, so that a comment of gigabytes is neither held nor copied to add
// its blank. False when a stretch could not be read again (see CutStretch).
bool WriteCommentColored(std::uint16_t attribute, const std::vector<CommentPiece>& comment,
                         std::string_view after);

// The tone of a Fail, sounded once in a run: a failure to write the result
// file is told as a second verdict, a Fail.
void BeepOnce();

}  // namespace quelvar

#endif
