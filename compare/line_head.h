// The head of a line as compare-cms's message shows it, gathered as the
// line is passed, so that a line of any length costs a few bytes; and the
// line feeds passed, which number the line without reading the file again.
#ifndef QUELVAR_COMPARE_LINE_HEAD_H
#define QUELVAR_COMPARE_LINE_HEAD_H

#include "line_scan.h"
#include "token_head.h"

#include <cstdint>
#include <string_view>

// A line's first 100 bytes, and "..." when there are more.
class LineHead : public quelvar::BoundedHead<100> {
public:
    // Bytes passed in a stream: the line goes on with them, or, after a
    // line feed among them, a new line starts after the last one.
    void Pass(std::string_view bytes)
    {
        Pass(bytes,
             FindLineFeeds(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
    }

    // The same with the line feeds among the bytes found already.
    void Pass(std::string_view bytes, LineFeeds feeds)
    {
        if (feeds.count != 0) {
            feedsPassed_ += feeds.count;
            Clear();
            bytes.remove_prefix(feeds.afterLast);
        }
        Add(bytes);
    }

    // The number of the line the stream stands in.
    std::uint64_t Number() const { return feedsPassed_ + 1; }

private:
    std::uint64_t feedsPassed_ = 0;
};

#endif
