#include "token_prefix.h"

#include <algorithm>

namespace {

// A piped token's bytes are kept in pieces of 1 MiB: big enough that a
// token of gigabytes needs few of them, small enough that the last one's
// unused room costs little.
constexpr std::size_t pieceSize = 1 << 20;

}  // namespace

TokenPrefix::TokenPrefix(const quelvar::InStream& answer) : answer_(answer)
{
    readAgain_ = answer.CanReadAgain();
}

void TokenPrefix::Append(std::string_view bytes, std::uint64_t end)
{
    end_ = end;
    size_ += bytes.size();
    if (readAgain_)
        return;
    while (!bytes.empty()) {
        if (pieces_.empty() || pieces_.back().size() == pieceSize) {
            // Past the first piece the token is long: no piece grows by copying.
            pieces_.emplace_back();
            if (pieces_.size() > 1)
                pieces_.back().reserve(pieceSize);
        }
        std::string& last = pieces_.back();
        std::size_t taken = std::min(bytes.size(), pieceSize - last.size());
        last.append(bytes.substr(0, taken));
        bytes.remove_prefix(taken);
    }
}

void TokenPrefix::Clear()
{
    size_ = 0;
    pieces_.clear();
}

void TokenPrefix::AddTo(std::vector<quelvar::CommentPiece>& comment) const
{
    if (!readAgain_) {
        for (const std::string& piece : pieces_)
            comment.push_back(quelvar::CommentPiece(piece).Upper());
    } else if (size_ > 0) {
        comment.push_back(quelvar::CommentPiece::Stretch(answer_, end_ - size_, size_).Upper());
    }
}
