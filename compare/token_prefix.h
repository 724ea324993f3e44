// The part of a token already read, kept in pieces of bounded size so that
// a token of hundreds of megabytes is never copied while it grows.
#ifndef QUELVAR_COMPARE_TOKEN_PREFIX_H
#define QUELVAR_COMPARE_TOKEN_PREFIX_H

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class TokenPrefix {
public:
    void Append(std::string_view bytes)
    {
        while (!bytes.empty()) {
            if (pieces_.empty() || pieces_.back().size() == pieceSize)
                pieces_.emplace_back();
            std::string& last = pieces_.back();
            std::size_t room = pieceSize - last.size();
            last.append(bytes.substr(0, room));
            bytes.remove_prefix(bytes.size() < room ? bytes.size() : room);
        }
    }

    void Clear() { pieces_.clear(); }

    std::string Joined() const
    {
        std::string all;
        for (const std::string& piece : pieces_)
            all += piece;
        return all;
    }

private:
    static constexpr std::size_t pieceSize = 1 << 20;
    std::vector<std::string> pieces_;
};

#endif
