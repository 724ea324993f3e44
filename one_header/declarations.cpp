/*
 * Finds what a file declares at namespace scope by walking its tokens, without parsing C++ in
 * full. Run repeats Step, which opens or closes a namespace or hands over to DeclarationFrom; that
 * finds where the declaration ends, and Describe then works out its kind and name from the tokens
 * in between. scope_ and blocks_ hold the namespaces open at the current token, so declarations
 * must be taken strictly in order. The skipping methods return the index after what they passed,
 * or the number of tokens when a bracket never closes.
 */
#include "declarations.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace one_header {

namespace {

// Keywords after which a "(" opens no function's parameters.
bool OpensNoParameters(const Token& token)
{
    static constexpr std::array<std::string_view, 8> words = {
        "alignas",       "decltype",   "noexcept", "sizeof",
        "__attribute__", "__declspec", "throw",    "operator"};
    // Keywords are tokens of the identifier kind too, hence the list. A "(" after a punctuator or
    // a literal opens no parameters either.
    return token.kind != TokenKind::Identifier ||
           std::find(words.begin(), words.end(), token.text) != words.end();
}

bool IsClassKey(const Token& token)
{
    return token.Is("class") || token.Is("struct") || token.Is("union") || token.Is("enum");
}

class Walker {
public:
    explicit Walker(const std::vector<Token>& tokens) : tokens_(tokens) {}

    FileShape Run()
    {
        std::size_t at = 0;
        // Step returns an index beyond the one it was given, whichever branch it takes, so the
        // walk ends.
        while ((at = SkipDirectives(at)) < tokens_.size())
            at = Step(at);
        return shape_;
    }

private:
    std::size_t SkipDirectives(std::size_t at) const
    {
        while (at < tokens_.size() && tokens_[at].kind == TokenKind::Directive)
            ++at;
        return at;
    }

    const Token& At(std::size_t at) const
    {
        // Stands for whatever lies past the end. It is no identifier and its text is empty, so
        // callers can look ahead without checking bounds.
        static const Token none{TokenKind::Punctuator, "", 0};
        return at < tokens_.size() ? tokens_[at] : none;
    }

    // Handles what starts at `at` at namespace scope; returns what follows.
    std::size_t Step(std::size_t at)
    {
        const Token& token = tokens_[at];
        if (token.Is("}")) {
            // DeclarationFrom consumes the braces of bodies and classes, so one met here is taken
            // to close a namespace or a linkage block. With no block open it is passed over.
            if (!blocks_.empty()) {
                scope_.resize(scope_.size() - blocks_.back());
                blocks_.pop_back();
            }
            return at + 1;
        }
        if (token.Is(";"))
            return at + 1;
        std::size_t keyword = token.Is("inline") && At(at + 1).Is("namespace") ? at + 1 : at;
        if (tokens_[keyword].Is("namespace"))
            return Namespace(keyword);
        if (token.Is("extern") && At(at + 1).kind == TokenKind::Literal && At(at + 2).Is("{")) {
            // A linkage block adds no namespace; the 0 makes its closing brace leave scope_ as it
            // is.
            blocks_.push_back(0);
            return at + 3;
        }
        return DeclarationFrom(at);
    }

    std::size_t Namespace(std::size_t keyword)
    {
        std::vector<std::string> names;
        std::size_t at = keyword + 1;
        while (At(at).kind == TokenKind::Identifier || At(at).Is("::")) {
            // `namespace a::inline b {` gives "a" and "b".
            if (At(at).kind == TokenKind::Identifier && !At(at).Is("inline"))
                names.emplace_back(At(at).text);
            ++at;
        }
        if (At(at).Is("=")) {
            Declaration alias;
            alias.kind = DeclarationKind::Alias;
            alias.first = keyword;
            alias.name = names.empty() ? "" : names.front();
            alias.scope = scope_;
            while (at < tokens_.size() && !tokens_[at].Is(";"))
                ++at;
            alias.last = at;
            shape_.declarations.push_back(alias);
            return at + 1;
        }
        // Recorded before the empty name is added: for an unnamed namespace the opening's names
        // stay empty, which Emit tests, while scope_ gets a "" for InUnnamedNamespace to find.
        shape_.openings.push_back(NamespaceOpening{keyword, at, names, scope_});
        if (names.empty())
            names.emplace_back();
        scope_.insert(scope_.end(), names.begin(), names.end());
        // `namespace a::b {` adds two names, and its single closing brace must take off both.
        blocks_.push_back(names.size());
        return at + 1;
    }

    // Past a balanced "<...>" that starts at `at`.
    std::size_t SkipAngles(std::size_t at) const
    {
        int depth = 0;
        for (; at < tokens_.size(); ++at) {
            if (tokens_[at].Is("<"))
                ++depth;
            else if (tokens_[at].Is(">") && --depth == 0)
                return at + 1;
        }
        return at;
    }

    // Past attributes: [[...]], alignas(...), __attribute__((...)).
    std::size_t SkipAttributes(std::size_t at) const
    {
        // Attributes may follow one another, so this repeats until none starts at `at`. For
        // `[[nodiscard]]` one call to SkipBalanced takes both pairs of brackets.
        for (;;) {
            if (At(at).Is("[") && At(at + 1).Is("[")) {
                at = SkipBalanced(at);
            } else if ((At(at).Is("alignas") || At(at).Is("__attribute__") ||
                        At(at).Is("__declspec")) &&
                       At(at + 1).Is("(")) {
                at = SkipBalanced(at + 1);
            } else {
                return at;
            }
        }
    }

    // Past the bracket that opens at `at` and everything up to its match.
    std::size_t SkipBalanced(std::size_t at) const
    {
        // `at` must be on the opening bracket. The three kinds share one count, which is enough
        // where brackets are properly nested; those inside a literal don't count.
        int depth = 0;
        for (; at < tokens_.size(); ++at) {
            std::string_view text = tokens_[at].text;
            if (tokens_[at].kind != TokenKind::Punctuator)
                continue;
            if (text == "(" || text == "[" || text == "{")
                ++depth;
            else if ((text == ")" || text == "]" || text == "}") && --depth == 0)
                return at + 1;
        }
        return at;
    }

    // A declaration ends at its ";" or, for a function's definition, at the
    // brace that closes its body.
    std::size_t DeclarationFrom(std::size_t first)
    {
        Declaration declaration;
        declaration.first = first;
        declaration.scope = scope_;
        std::size_t at = SkipAttributes(first);
        if (At(at).Is("template") && At(at + 1).Is("<")) {
            // `template <>` begins an explicit specialization; a full specialization of a function
            // is an ordinary definition that still needs `inline`, so it is not marked as a
            // template.
            declaration.isTemplate = !At(at + 2).Is(">");
            at = SkipAttributes(SkipAngles(at + 1));
        }
        // `inline` can't stand before `template`, so its place is after the template's head and
        // the attributes.
        declaration.specifiersStart = at;
        // Set when a "}" back at depth 0 is not the end. `int F() { return 1; }` ends at its
        // brace, but `struct P { int x; } p;` and `int t[] = {1, 2};` go on to the ";".
        bool goesOnToSemicolon = false;
        int depth = 0;
        for (; at < tokens_.size(); ++at) {
            const Token& token = tokens_[at];
            if (token.kind != TokenKind::Punctuator && token.kind != TokenKind::Identifier)
                continue;
            // Just at depth 0: the "=" of a default argument or a `struct` inside a body says
            // nothing about where the declaration ends.
            if (depth == 0 && (token.Is("=") || token.Is("typedef") || IsClassKey(token)))
                goesOnToSemicolon = true;
            if (token.Is("(") || token.Is("[") || token.Is("{")) {
                ++depth;
            } else if (token.Is(")") || token.Is("]")) {
                --depth;
            } else if (token.Is("}")) {
                if (--depth == 0 && !goesOnToSemicolon)
                    break;
            } else if (token.Is(";") && depth == 0) {
                break;
            }
        }
        // If the tokens run out first, the last one closes the declaration. Step was given a valid
        // index, so there is at least one token and size() - 1 can't wrap.
        declaration.last = std::min(at, tokens_.size() - 1);
        Describe(declaration);
        shape_.declarations.push_back(declaration);
        return declaration.last + 1;
    }

    void Describe(Declaration& declaration) const
    {
        std::size_t at = declaration.specifiersStart;
        // Stops at the first "(", "=" or "{", so that a `static` local in a function's body is not
        // taken for a specifier.
        for (std::size_t i = at; i <= declaration.last; ++i) {
            if (tokens_[i].Is("inline"))
                declaration.isInline = true;
            if (tokens_[i].Is("extern") && !declaration.externToken)
                declaration.externToken = i;
            if (tokens_[i].Is("static") && !declaration.staticToken)
                declaration.staticToken = i;
            if (tokens_[i].Is("(") || tokens_[i].Is("=") || tokens_[i].Is("{"))
                break;
        }
        const Token& head = At(at);
        if (head.Is("static_assert") || (head.Is("using") && At(at + 1).Is("namespace")))
            return;
        if (head.Is("using")) {
            declaration.kind = DeclarationKind::Alias;
            // `using Size = int;` has its "=" two tokens on and takes the token between; `using
            // std::swap;` has none and takes the last identifier, "swap".
            declaration.name = At(at + 1).Is("=") || At(at + 2).Is("=")
                                   ? std::string(At(at + 1).text)
                                   : LastIdentifierBefore(at, declaration.last);
            return;
        }
        if (head.Is("typedef")) {
            declaration.kind = DeclarationKind::Alias;
            declaration.name = LastIdentifierBefore(at, declaration.last);
            return;
        }
        // Specifiers are passed only to find a class key. `struct stat info;` gets as far as
        // DescribeType, which refuses it because `info` follows the name, and it is then described
        // as a variable.
        std::size_t type = at;
        while (At(type).Is("inline") || At(type).Is("constexpr") || At(type).Is("static") ||
               At(type).Is("extern") || At(type).Is("const"))
            ++type;
        if (IsClassKey(At(type)) && DescribeType(declaration, type))
            return;
        DescribeFunctionOrVariable(declaration, at);
    }

    // A class or enum itself, not a variable of an elaborated type.
    bool DescribeType(Declaration& declaration, std::size_t key) const
    {
        bool scoped = At(key).Is("enum") && (At(key + 1).Is("class") || At(key + 1).Is("struct"));
        std::size_t name = SkipAttributes(key + (scoped ? 2 : 1));
        if (At(name).kind != TokenKind::Identifier)
            return false;
        // A class of another namespace, defined here by its qualified name.
        bool qualified = false;
        while (At(name + 1).Is("::") && At(name + 2).kind == TokenKind::Identifier) {
            name += 2;
            qualified = true;
        }
        const Token& after = At(name + 1);
        if (!after.Is("{") && !after.Is(":") && !after.Is(";") && !after.Is("final"))
            return false;
        declaration.kind = DeclarationKind::Type;
        // Without a name the type is not recorded as one of the namespace that this declaration
        // stands in.
        if (!qualified)
            declaration.name = std::string(At(name).text);
        if (At(key).Is("enum") && !scoped)
            declaration.enumerators = EnumeratorsFrom(name + 1, declaration.last);
        return true;
    }

    std::vector<std::string> EnumeratorsFrom(std::size_t at, std::size_t last) const
    {
        // Passes over an underlying type, as in `enum E : int {`. A declaration without braces
        // leaves `at` beyond `last` and gives no names.
        while (at <= last && !tokens_[at].Is("{"))
            ++at;
        std::vector<std::string> names;
        int depth = 0;
        // True at the start and after each comma at depth 1. In `{ A = Max(1, 2), B }` A takes the
        // first turn, so Max is passed over; the comma in parentheses is at depth 2, and the next
        // one lets B in.
        bool expectName = true;
        for (; at <= last; ++at) {
            const Token& token = tokens_[at];
            if (token.Is("{") || token.Is("(") || token.Is("[")) {
                ++depth;
            } else if (token.Is("}") || token.Is(")") || token.Is("]")) {
                --depth;
            } else if (depth == 1 && token.Is(",")) {
                expectName = true;
            } else if (depth == 1 && expectName && token.kind == TokenKind::Identifier) {
                names.emplace_back(token.text);
                expectName = false;
            }
        }
        return names;
    }

    // The declarator's name: before the parameters' "(" for a function,
    // before "=", "{", "[" or ";" for a variable; template arguments and
    // brackets skipped on the way.
    void DescribeFunctionOrVariable(Declaration& declaration, std::size_t at) const
    {
        // In `std::map<Key, int> table;` the tokens between the angles are ignored, `table`
        // replaces `map` as the last name, and the ";" settles it as a variable.
        int angles = 0;
        std::size_t lastName = 0;
        // Kept apart from lastName, because 0 is also a valid token index.
        bool named = false;
        for (; at <= declaration.last; ++at) {
            const Token& token = tokens_[at];
            // An operator gets no name, so it is never compared for clashes, but its kind still
            // lets MakeInline handle it.
            if (token.Is("operator")) {
                declaration.kind = DeclarationKind::Function;
                return;
            }
            if (token.Is("<") && at > 0 && tokens_[at - 1].kind == TokenKind::Identifier) {
                ++angles;
                continue;
            }
            if (token.Is(">") && angles > 0) {
                --angles;
                continue;
            }
            if (angles > 0)
                continue;
            if (token.Is("(") && at > 0 && !OpensNoParameters(tokens_[at - 1])) {
                declaration.kind = DeclarationKind::Function;
                break;
            }
            // Brackets that hold no parameters, as after `decltype`. One is taken off because the
            // loop's ++at adds it again.
            if (token.Is("(")) {
                at = SkipBalanced(at) - 1;
                continue;
            }
            if (token.Is("=") || token.Is("{") || token.Is("[") || token.Is(";")) {
                declaration.kind = DeclarationKind::Variable;
                declaration.hasInitializer = HasInitializer(at, declaration.last);
                break;
            }
            if (token.kind == TokenKind::Identifier) {
                lastName = at;
                named = true;
            }
        }
        if (!named)
            return;
        // `int Parser::Next()` defines something declared elsewhere, so its name doesn't count for
        // the namespace around it.
        bool qualified = lastName > 0 && tokens_[lastName - 1].Is("::");
        if (!qualified)
            declaration.name = std::string(tokens_[lastName].text);
    }

    // From the end of a variable's name: an "=" or a "{" after its array
    // bounds.
    bool HasInitializer(std::size_t at, std::size_t last) const
    {
        // `int t[2][3] = {};` passes both bounds and finds the "="; `extern int t[2];` ends at the
        // ";" and gives false, which makes MakeInline leave it alone.
        while (at <= last && tokens_[at].Is("["))
            at = SkipBalanced(at);
        return at <= last && (tokens_[at].Is("=") || tokens_[at].Is("{"));
    }

    std::string LastIdentifierBefore(std::size_t first, std::size_t last) const
    {
        // Goes backwards from the end and leaves out `first`, which is the `using` or `typedef`
        // itself.
        for (std::size_t at = last; at > first; --at)
            if (tokens_[at].kind == TokenKind::Identifier)
                return std::string(tokens_[at].text);
        return "";
    }

    // A reference: the tokens must outlive the walker, which in ShapeOf lasts for a single call.
    const std::vector<Token>& tokens_;
    FileShape shape_;
    // The open namespaces, outermost first, copied into each declaration and opening.
    std::vector<std::string> scope_;
    // For each open block, how many names of scope_ it added.
    std::vector<std::size_t> blocks_;
};

}  // namespace

FileShape ShapeOf(const std::vector<Token>& tokens)
{
    return Walker(tokens).Run();
}

// Holds at any depth: {"quelvar", "", "x"} counts too, since what is nested in an unnamed
// namespace also belongs to its file alone.
bool InUnnamedNamespace(const std::vector<std::string>& scope)
{
    return std::find(scope.begin(), scope.end(), "") != scope.end();
}

}  // namespace one_header
