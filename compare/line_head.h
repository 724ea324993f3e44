// The head of a line as compare-cms's message shows it, gathered as the
// line is passed, so that a line of any length costs a few bytes.
#ifndef QUELVAR_COMPARE_LINE_HEAD_H
#define QUELVAR_COMPARE_LINE_HEAD_H

#include "token_head.h"

#include <string_view>

// A line's first 100 bytes, and "..." when there are more.
class LineHead : public quelvar::BoundedHead<100> {
public:
    // Bytes passed in a stream: the line goes on with them, or, after a
    // line feed among them, a new line starts after the last one.
    void Pass(std::string_view bytes)
    {
        std::size_t feed = bytes.rfind('\n');
        if (feed != std::string_view::npos) {
            Clear();
            bytes.remove_prefix(feed + 1);
        }
        Add(bytes);
    }
};

#endif
