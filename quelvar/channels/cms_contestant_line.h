// The contestant's message as CMS takes it, the first line of a checker's
// standard error.
#ifndef QUELVAR_CMS_CONTESTANT_LINE_H
#define QUELVAR_CMS_CONTESTANT_LINE_H

#include <string>
#include <string_view>

namespace quelvar {

// CMS reads one line, strips the white space around it, and takes the
// evaluation for failed when the line is not valid UTF-8, or holds a control
// character or a code point from U+007F to U+00BF; a line that starts with
// "translate:" names one of its own texts, and any other after it fails too.
// So line feeds become spaces, every other refused character, and each byte
// of an invalid sequence, becomes "?", and so does the colon of a leading
// "translate:", after any white space that CMS strips. Every other character
// stays as it is. The result holds no line feed.
std::string CmsContestantLine(std::string_view text);

}  // namespace quelvar

#endif
