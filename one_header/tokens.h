// The tokens of a C++ source, as far as the generator of the one header
// needs them: identifiers, literals and punctuation with their place in the
// text, each preprocessor directive as one token, comments left out.
#ifndef QUELVAR_ONE_HEADER_TOKENS_H
#define QUELVAR_ONE_HEADER_TOKENS_H

#include <cstddef>
#include <string_view>
#include <vector>

namespace one_header {

enum class TokenKind : unsigned char {
    Identifier,
    Number,
    Literal,     // a string or character literal, raw ones included
    Punctuator,  // one character, or "::"
    Directive,   // a whole preprocessor line, its continuations included
};

struct Token {
    TokenKind kind;
    std::string_view text;  // a view into the source
    std::size_t offset;     // where text starts in the source

    bool Is(std::string_view spelling) const
    {
        return kind != TokenKind::Literal && text == spelling;
    }
};

std::vector<Token> Tokenize(std::string_view source);

}  // namespace one_header

#endif
