// The bytes of the current token that both streams have already passed.
#ifndef QUELVAR_COMPARE_TOKEN_PREFIX_H
#define QUELVAR_COMPARE_TOKEN_PREFIX_H

#include <quelvar/quelvar.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Where the answer is a regular file, only where the bytes lie is noted, and
// a wrong answer's comment reads them again from the answer's open file, so
// that a token of gigabytes takes no memory; elsewhere they are kept, in
// pieces that never move to grow.
class TokenPrefix {
public:
    explicit TokenPrefix(const quelvar::InStream& answer);

    // `bytes` went on the token, and end at offset `end` of the answer.
    void Append(std::string_view bytes, std::uint64_t end);
    void Clear();
    // Adds the bytes to a comment, upper-cased; the pieces refer to this
    // prefix, which must stay as it is while they are in use.
    void AddTo(std::vector<quelvar::CommentPiece>& comment) const;

private:
    const quelvar::InStream& answer_;
    bool readAgain_;
    std::uint64_t end_ = 0;
    std::uint64_t size_ = 0;
    std::vector<std::string> pieces_;
};

#endif
