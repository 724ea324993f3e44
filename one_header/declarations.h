// The declarations at namespace scope of one file, found from its tokens:
// what each declares, in which namespace, and where `inline` would go. The
// rest of a file (function bodies, class members) is passed over whole.
#ifndef QUELVAR_ONE_HEADER_DECLARATIONS_H
#define QUELVAR_ONE_HEADER_DECLARATIONS_H

#include "tokens.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace one_header {

enum class DeclarationKind : unsigned char {
    Type,      // a class, struct, union or enum, defined or only declared
    Alias,     // using, typedef, a namespace alias, a using-declaration
    Function,  // a function, declared or defined
    Variable,
    Other,  // static_assert, using namespace, anything unnamed
};

struct Declaration {
    DeclarationKind kind = DeclarationKind::Other;
    std::size_t first = 0;  // token indices, both included
    std::size_t last = 0;
    // The name declared, without qualification; empty for an out-of-class
    // member, an operator or anything unnamed.
    std::string name;
    // The enumerators of an unscoped enum, which its namespace receives.
    std::vector<std::string> enumerators;
    // The enclosing namespaces, outermost first; "" for an unnamed one.
    std::vector<std::string> scope;
    bool isTemplate = false;  // a primary template, which needs no `inline`
    std::optional<std::size_t> externToken;
    bool hasInitializer = false;  // a variable's "= ..." or "{...}"
    bool isInline = false;
    std::optional<std::size_t> staticToken;
    std::size_t specifiersStart = 0;  // the token before which `inline` goes
};

// "namespace [NAME[::NAME]...] {" opening a block at namespace scope.
struct NamespaceOpening {
    std::size_t keyword = 0;         // the token "namespace"
    std::size_t brace = 0;           // the token "{"
    std::vector<std::string> names;  // empty for an unnamed namespace
    std::vector<std::string> scope;  // the namespaces around it
};

struct FileShape {
    std::vector<Declaration> declarations;
    std::vector<NamespaceOpening> openings;
};

FileShape ShapeOf(const std::vector<Token>& tokens);

bool InUnnamedNamespace(const std::vector<std::string>& scope);

}  // namespace one_header

#endif
