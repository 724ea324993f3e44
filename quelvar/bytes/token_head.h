// The head of a token or of a line as a message shows it, gathered a piece
// at a time while it is read, so that one of any length costs a few bytes.
#ifndef QUELVAR_TOKEN_HEAD_H
#define QUELVAR_TOKEN_HEAD_H

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace quelvar {

// The first `shown` bytes of what is added, and "..." when there are more.
// The rest is never held.
template <std::size_t shown> class BoundedHead {
public:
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
    // One more than is shown, to tell whether there are more.
    char bytes_[shown + 1] = {};
    std::size_t size_ = 0;
};

// A token's first 20 bytes.
using TokenHead = BoundedHead<20>;

}  // namespace quelvar

#endif
