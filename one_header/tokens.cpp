/*
 * Cuts a C++ source into tokens in one pass from front to back. Tokenize runs a Lexer, which
 * alternates between skipping what lies between tokens and taking the next one until the source is
 * used up. Both steps advance one shared position, and a flag beside it, set at line ends and
 * cleared by each token, decides whether a # opens a directive. The tokens are views, so the
 * source's bytes must outlive them.
 */
#include "tokens.h"

#include <string>

namespace one_header {

namespace {

// Bytes from 0x80 on count, which keeps UTF-8 names whole; the cast is needed where char is
// signed. Digits count too, so Next tests for a number first.
bool IsIdentifierByte(char byte)
{
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
           (byte >= '0' && byte <= '9') || byte == '_' || static_cast<unsigned char>(byte) >= 0x80;
}

bool IsDigit(char byte)
{
    return byte >= '0' && byte <= '9';
}

class Lexer {
public:
    explicit Lexer(std::string_view source) : source_(source) {}

    std::vector<Token> Run()
    {
        // Next reads the byte at position_ unchecked, so it may run only after this returns true.
        while (SkipBlanksAndComments())
            tokens_.push_back(Next());
        return tokens_;
    }

private:
    // Zero past the end, so looking ahead needs no bounds check.
    char At(std::size_t offset) const { return offset < source_.size() ? source_[offset] : '\0'; }

    // True while a token is left. A directive starts only as the first
    // token of its line.
    bool SkipBlanksAndComments()
    {
        while (position_ < source_.size()) {
            char byte = source_[position_];
            if (byte == '\n') {
                lineStart_ = true;
                ++position_;
            } else if (byte == ' ' || byte == '\t' || byte == '\r' || byte == '\f' ||
                       byte == '\v') {
                ++position_;
            } else if (byte == '\\' && At(position_ + 1) == '\n') {
                // A continued line is still the same line, so lineStart_ stays as it is.
                position_ += 2;
            } else if (byte == '/' && At(position_ + 1) == '/') {
                // Stops at the newline, not after it, so that the loop sees it and sets
                // lineStart_.
                while (position_ < source_.size() && source_[position_] != '\n')
                    ++position_;
            } else if (byte == '/' && At(position_ + 1) == '*') {
                std::size_t end = source_.find("*/", position_ + 2);
                position_ = end == std::string_view::npos ? source_.size() : end + 2;
            } else {
                return true;
            }
        }
        return false;
    }

    Token Next()
    {
        std::size_t start = position_;
        char byte = source_[position_];
        TokenKind kind = TokenKind::Punctuator;
        if (byte == '#' && lineStart_) {
            kind = TokenKind::Directive;
            SkipDirective();
        } else if (StartsLiteral()) {
            // Tested before identifiers, or the prefix of `L"x"` would become a token of its own.
            kind = TokenKind::Literal;
            SkipLiteral();
        } else if (IsDigit(byte) || (byte == '.' && IsDigit(At(position_ + 1)))) {
            kind = TokenKind::Number;
            SkipNumber();
        } else if (IsIdentifierByte(byte)) {
            kind = TokenKind::Identifier;
            while (position_ < source_.size() && IsIdentifierByte(source_[position_]))
                ++position_;
        } else {
            // Only "::" is kept together; `->` gives two tokens.
            position_ += byte == ':' && At(position_ + 1) == ':' ? 2 : 1;
        }
        lineStart_ = false;
        return Token{kind, source_.substr(start, position_ - start), start};
    }

    // A directive ends at the first line end not escaped by a backslash; a
    // comment inside it may hide one.
    void SkipDirective()
    {
        while (position_ < source_.size() && source_[position_] != '\n') {
            if (source_[position_] == '\\' && At(position_ + 1) == '\n') {
                position_ += 2;
            } else if (source_[position_] == '/' && At(position_ + 1) == '*') {
                std::size_t end = source_.find("*/", position_ + 2);
                position_ = end == std::string_view::npos ? source_.size() : end + 2;
            } else if (source_[position_] == '/' && At(position_ + 1) == '/') {
                while (position_ < source_.size() && source_[position_] != '\n')
                    ++position_;
            } else {
                ++position_;
            }
        }
    }

    // A quote, after an encoding prefix (u8, u, U, L) and an R for raw.
    bool StartsLiteral() const
    {
        std::size_t at = position_;
        // u8 goes before u, or the 8 would hide the quote.
        if (source_.substr(at, 2) == "u8")
            at += 2;
        else if (At(at) == 'u' || At(at) == 'U' || At(at) == 'L')
            ++at;
        if (At(at) == 'R' && At(at + 1) == '"')
            return true;
        return At(at) == '"' || At(at) == '\'';
    }

    void SkipLiteral()
    {
        // StartsLiteral has found a quote or R ahead, so this loop stops within the source.
        while (source_[position_] != '"' && source_[position_] != '\'' && source_[position_] != 'R')
            ++position_;
        if (source_[position_] == 'R') {
            std::size_t open = source_.find('(', position_);
            // For `R"x(a)x"` the delimiter is the one byte between the quote and the parenthesis,
            // and the literal ends at `)x"`. Backslashes and quotes before that are plain text.
            std::string close =
                ")" + std::string(source_.substr(position_ + 2, open - position_ - 2)) + "\"";
            std::size_t end = source_.find(close, open);
            position_ = end == std::string_view::npos ? source_.size() : end + close.size();
            return;
        }
        char quote = source_[position_++];
        while (position_ < source_.size() && source_[position_] != quote) {
            // The byte after a backslash is stepped over, so `\"` does not end the literal.
            if (source_[position_] == '\\')
                ++position_;
            ++position_;
        }
        // An unclosed literal can leave position_ beyond the end; substr then cuts the token short
        // and the loops stop.
        ++position_;
    }

    // A preprocessing number: digits, letters, points, digit separators,
    // and a sign right after an exponent's letter.
    void SkipNumber()
    {
        ++position_;
        while (position_ < source_.size()) {
            char byte = source_[position_];
            char before = source_[position_ - 1];
            // `1e+5` is one number, while `1+5` is three tokens.
            bool sign = (byte == '+' || byte == '-') &&
                        (before == 'e' || before == 'E' || before == 'p' || before == 'P');
            if (!IsIdentifierByte(byte) && byte != '.' && byte != '\'' && !sign)
                break;
            ++position_;
        }
    }

    std::string_view source_;
    std::size_t position_ = 0;
    bool lineStart_ = true;
    std::vector<Token> tokens_;
};

}  // namespace

std::vector<Token> Tokenize(std::string_view source)
{
    return Lexer(source).Run();
}

}  // namespace one_header
