// The head of a token as a message shows it, gathered a piece at a time
// while the token is read, so that a token of any length costs a few bytes.
#ifndef QUELVAR_TOKEN_HEAD_H
#define QUELVAR_TOKEN_HEAD_H

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace quelvar {

// A token's first 20 bytes, and "..." when there are more. The rest is
// never held.
class TokenHead {
public:
    void Add(std::string_view bytes)
    {
        std::size_t taken = std::min(bytes.size(), sizeof bytes_ - size_);
        if (taken > 0)
            std::memcpy(bytes_ + size_, bytes.data(), taken);
        size_ += taken;
    }
    bool Full() const { return size_ == sizeof bytes_; }
    std::string Shown() const
    {
        if (!Full())
            return std::string(bytes_, size_);
        return std::string(bytes_, shown) + "...";
    }

private:
    static constexpr std::size_t shown = 20;
    // One more than is shown, to tell whether there are more.
    char bytes_[shown + 1] = {};
    std::size_t size_ = 0;
};

}  // namespace quelvar

#endif
