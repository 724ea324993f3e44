// The head of a line as compare-cms's message shows it, gathered as the
// line is passed, so that a line of any length costs a few bytes.
#ifndef QUELVAR_COMPARE_LINE_HEAD_H
#define QUELVAR_COMPARE_LINE_HEAD_H

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

// A line's first 100 bytes, and "..." when there are more.
class LineHead {
public:
    // Bytes passed in a stream: the line goes on with them, or, after a
    // line feed among them, a new line starts after the last one.
    void Pass(std::string_view bytes)
    {
        std::size_t feed = bytes.rfind('\n');
        if (feed != std::string_view::npos) {
            size_ = 0;
            bytes.remove_prefix(feed + 1);
        }
        Add(bytes);
    }
    void Add(std::string_view bytes)
    {
        std::size_t taken = std::min(bytes.size(), sizeof bytes_ - size_);
        if (taken > 0)
            std::memcpy(bytes_ + size_, bytes.data(), taken);
        size_ += taken;
    }
    void Clear() { size_ = 0; }
    bool Full() const { return size_ == sizeof bytes_; }
    std::string Shown() const
    {
        if (!Full())
            return std::string(bytes_, size_);
        return std::string(bytes_, shown) + "...";
    }

private:
    static constexpr std::size_t shown = 100;
    // One more than is shown, to tell whether there are more.
    char bytes_[shown + 1] = {};
    std::size_t size_ = 0;
};

#endif
