#include "token_prefix.h"

#include <filesystem>
#include <fstream>

namespace {

constexpr std::size_t pieceSize = 1 << 20;

}  // namespace

TokenPrefix::TokenPrefix(const quelvar::InStream& answer) : answer_(answer)
{
    std::error_code error;
    readAgain_ = std::filesystem::is_regular_file(answer.Name(), error);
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

std::string TokenPrefix::Joined() const
{
    std::string all;
    if (!readAgain_) {
        for (const std::string& piece : pieces_)
            all += piece;
        return all;
    }
    if (size_ == 0)
        return all;
    all.resize(size_);
    std::ifstream file(answer_.Name(), std::ios::binary);
    file.seekg(static_cast<std::streamoff>(end_ - size_));
    if (!file.read(all.data(), static_cast<std::streamsize>(size_)))
        answer_.Report(quelvar::Fail, "Read error" + answer_.Name());
    return all;
}
