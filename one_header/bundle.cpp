/*
 * Joins a library's sources into three texts, one for every system, one for POSIX and one for
 * Windows, by editing each file's text at offsets that its tokens give. Join runs a Joiner twice:
 * the first run finds the names of unnamed namespaces that would meet, the second writes the text
 * with them renamed. Within a run, Emit handles one file and is called again through IncludeEdits
 * for a header, so a header's text arrives already edited and the includer's edits touch only its
 * own text. The emitted files and the tables of declared names are shared by the whole run, and
 * FindClashes needs those tables complete.
 */
#include "bundle.h"

#include "declarations.h"
#include "tokens.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>
#include <utility>

namespace one_header {

namespace {

namespace fs = std::filesystem;

enum class Section : unsigned char { Common, Posix, Windows };

// The Posix and Windows texts stand under opposite conditions, so one name in a file of each is no
// clash: (Posix, Windows) gives false, (Common, Windows) gives true.
bool MeetInOneProgram(Section a, Section b)
{
    return a == Section::Common || b == Section::Common || a == b;
}

std::string ReadWhole(const fs::path& file)
{
    // Binary mode keeps the line ends as they are. A file that can't be opened reads as an empty
    // string; Emit tells that from a file that is really empty.
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

// Replaces `length` bytes at `offset` of the file's unedited text; a length of 0 inserts.
struct Edit {
    std::size_t offset;
    std::size_t length;
    std::string text;
};

std::string Applied(std::string_view text, std::vector<Edit> edits)
{
    // The loop needs ascending offsets, and no edit may start inside the text that an earlier one
    // replaces, because the gap is computed unsigned. Edits at one offset keep the order in which
    // they were added.
    std::stable_sort(edits.begin(), edits.end(),
                     [](const Edit& a, const Edit& b) { return a.offset < b.offset; });
    std::string result;
    std::size_t copied = 0;
    // With "int a;" and the edit {4, 1, "b"}, "int " is copied, "b" is added, `copied` becomes 5,
    // and the tail ";" follows after the loop.
    for (const Edit& edit : edits) {
        result.append(text.substr(copied, edit.offset - copied));
        result.append(edit.text);
        copied = edit.offset + edit.length;
    }
    result.append(text.substr(copied));
    return result;
}

// The directive's word ("include", "if", ...) and what follows it.
std::pair<std::string_view, std::string_view> DirectiveParts(std::string_view directive)
{
    std::size_t start = directive.find_first_not_of(" \t", 1);
    if (start == std::string_view::npos)
        return {};
    // A quote or "<" ends the word too, so `#include<map>` splits into "include" and "<map>".
    std::size_t end = directive.find_first_of(" \t<\"", start);
    std::string_view word = directive.substr(start, end - start);
    std::string_view rest = end == std::string_view::npos ? "" : directive.substr(end);
    rest.remove_prefix(std::min(rest.find_first_not_of(" \t"), rest.size()));
    return {word, rest};
}

struct UnnamedName {
    std::string file;
    Section section;
};

// One pass over all the sources. Run serves one call per object, since it moves the bundle out and
// the tables keep what they gathered; Clashes has its answer only after Run.
class Joiner {
public:
    using Renames = std::map<std::string, std::set<std::string>>;

    Joiner(const Sources& sources, Renames renames)
        : sources_(sources), renames_(std::move(renames))
    {
    }

    Bundle Run()
    {
        for (const fs::path& file : sources_.common)
            bundle_.common += Emit(file, Section::Common);
        // Windows starts again from what the common text holds. A header that came in through a
        // Posix source is not in the Windows text and has to be emitted there again.
        std::set<fs::path> common = emitted_;
        for (const fs::path& file : sources_.posix)
            bundle_.posix += Emit(file, Section::Posix);
        emitted_ = common;
        for (const fs::path& file : sources_.windows)
            bundle_.windows += Emit(file, Section::Windows);
        FindClashes();
        return std::move(bundle_);
    }

    // The names to give a file's own suffix, so that no two files' unnamed
    // namespaces meet: those that FindClashes found.
    const Renames& Clashes() const { return clashes_; }

private:
    std::string Relative(const fs::path& file) const
    {
        return file.lexically_relative(sources_.root).generic_string();
    }

    bool IsPublic(const fs::path& file) const
    {
        // A file outside the public directory gets a path such as "../src/a.cpp"; rfind from
        // position 0 tests just the start.
        std::string relative = file.lexically_relative(sources_.publicDirectory).generic_string();
        return relative.rfind("..", 0) != 0;
    }

    // Gives nothing when no directory holds the file, as for a system header, and the directive
    // then stays as written. `spelled` must not be empty, which IncludeEdits checks.
    std::optional<fs::path> Resolve(std::string_view spelled, const fs::path& includer) const
    {
        bool quoted = spelled.front() == '"';
        std::size_t close = spelled.find(quoted ? '"' : '>', 1);
        if (close == std::string_view::npos)
            return std::nullopt;
        fs::path name(std::string(spelled.substr(1, close - 1)));
        std::vector<fs::path> directories;
        // Only the quoted form looks beside the including file, and it looks there first.
        if (quoted)
            directories.push_back(includer.parent_path());
        directories.insert(directories.end(), sources_.includeDirectories.begin(),
                           sources_.includeDirectories.end());
        // The first directory that has the file wins. The canonical path makes different spellings
        // of one header a single entry in emitted_.
        for (const fs::path& directory : directories)
            if (fs::exists(directory / name))
                return fs::weakly_canonical(directory / name);
        return std::nullopt;
    }

    // The file's text as it goes into the one header.
    std::string Emit(const fs::path& file, Section section)
    {
        // Marked before its includes are followed, so that headers which include each other end
        // the recursion.
        emitted_.insert(file);
        bundle_.filesRead.insert(file);
        std::string text = ReadWhole(file);
        if (text.empty() && !fs::exists(file))
            bundle_.faults.push_back(Relative(file) + ": not found");
        std::vector<Token> tokens = Tokenize(text);
        FileShape shape = ShapeOf(tokens);
        bool isSource = file.extension() != ".h" && file.extension() != ".hpp";
        std::vector<Edit> edits = IncludeEdits(file, tokens, section);
        std::string unnamed = UnnamedNamespaceName(file);
        RenameEdits(file, tokens, unnamed, edits);
        for (const NamespaceOpening& opening : shape.openings) {
            if (!opening.names.empty())
                continue;
            // The empty namespace comes first because a using-directive needs one already
            // declared; the directive then keeps the names visible without qualification. In
            // src/a.cpp the namespace becomes src_a_cpp.
            std::size_t start = tokens[opening.keyword].offset;
            std::size_t end = tokens[opening.brace].offset + 1;
            edits.push_back(Edit{start, end - start,
                                 "namespace " + unnamed + " {} using namespace " + unnamed +
                                     "; namespace " + unnamed + " {"});
        }
        for (const Declaration& declaration : shape.declarations) {
            // Names in headers can clash as well, so they are recorded too, but a header's
            // definitions get no `inline` added.
            Record(file, section, declaration);
            if (isSource)
                MakeInline(tokens, declaration, edits);
        }
        if (IsPublic(file))
            RecordInterface(shape);
        std::string banner = "// ---- " + Relative(file) + " ----\n";
        std::string body = Applied(text, std::move(edits));
        // Without a final newline, whatever is joined next would run on in this file's last line.
        if (!body.empty() && body.back() != '\n')
            body += '\n';
        return banner + body;
    }

    // Each #include of a library file becomes that file's text at its first
    // inclusion outside any #if, and nothing after; system headers stay.
    std::vector<Edit> IncludeEdits(const fs::path& file, const std::vector<Token>& tokens,
                                   Section section)
    {
        std::vector<Edit> edits;
        int depth = 0;
        bool guarded = HasIncludeGuard(tokens);
        for (const Token& token : tokens) {
            if (token.kind != TokenKind::Directive)
                continue;
            auto [word, rest] = DirectiveParts(token.text);
            if (word == "if" || word == "ifdef" || word == "ifndef")
                ++depth;
            else if (word == "endif")
                --depth;
            if (word != "include" || rest.empty())
                continue;
            std::optional<fs::path> header = Resolve(rest, file);
            if (!header)
                continue;
            // The guard's own #ifndef encloses the whole header and must not count as a condition.
            // In a guarded header an include at depth 1 gives 1 - 1 = 0 and is unconditional;
            // inside one more #if it gives 1.
            bool unconditional = depth - (guarded ? 1 : 0) <= 0;
            std::string replacement;
            // A header already in the text leaves an empty replacement, which removes the
            // directive. After a conditional inclusion the header is forgotten again, because a
            // later include can't count on that condition having been true.
            if (emitted_.count(*header) == 0) {
                replacement = Emit(*header, section);
                if (!unconditional)
                    emitted_.erase(*header);
            }
            edits.push_back(Edit{token.offset, token.text.size(), replacement});
        }
        return edits;
    }

    // The library's namespace becomes the inner one; a name of the file's
    // unnamed namespace that another file's would meet takes the file's
    // suffix, everywhere but where it names a member.
    void RenameEdits(const fs::path& file, const std::vector<Token>& tokens,
                     const std::string& suffix, std::vector<Edit>& edits) const
    {
        auto renamed = renames_.find(Relative(file));
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            const Token& token = tokens[i];
            // A directive is a single token, so the names in a macro's body never come up as
            // identifiers here and need their own search.
            if (token.kind == TokenKind::Directive && DirectiveParts(token.text).first == "define")
                RenameInMacro(token, edits);
            if (token.kind != TokenKind::Identifier)
                continue;
            if (token.text == "quelvar") {
                edits.push_back(Edit{token.offset, token.text.size(), innerNamespace});
                continue;
            }
            if (renamed == renames_.end() || renamed->second.count(std::string(token.text)) == 0)
                continue;
            // The tokens keep "->" as "-" and ">", hence the look two tokens back. `count` alone
            // is renamed; `p->count` and `box.count` are not.
            bool member = i > 0 && (tokens[i - 1].Is(".") || tokens[i - 1].Is("::") ||
                                    (tokens[i - 1].Is(">") && i > 1 && tokens[i - 2].Is("-")));
            if (!member)
                edits.push_back(Edit{token.offset + token.text.size(), 0, "_" + suffix});
        }
    }

    // A macro's body names the library's namespace as "quelvar::".
    static void RenameInMacro(const Token& directive, std::vector<Edit>& edits)
    {
        std::string_view text = directive.text;
        for (std::size_t at = text.find("quelvar::"); at != std::string_view::npos;
             at = text.find("quelvar::", at + 1)) {
            // In "my_quelvar::" the byte before is "_", so nothing changes. The cast is needed
            // because isalnum is undefined for negative char values. The 7 bytes replaced are
            // "quelvar"; the "::" stays.
            char before = at > 0 ? text[at - 1] : ' ';
            bool wordStart = !(std::isalnum(static_cast<unsigned char>(before)) || before == '_');
            if (wordStart)
                edits.push_back(Edit{directive.offset + at, 7, innerNamespace});
        }
    }

    static bool HasIncludeGuard(const std::vector<Token>& tokens)
    {
        std::vector<std::string_view> directives;
        for (const Token& token : tokens)
            if (token.kind == TokenKind::Directive && directives.size() < 2)
                directives.push_back(token.text);
        if (directives.size() < 2)
            return false;
        auto [first, guard] = DirectiveParts(directives[0]);
        auto [second, defined] = DirectiveParts(directives[1]);
        return first == "ifndef" && second == "define" && guard == defined;
    }

    std::string UnnamedNamespaceName(const fs::path& file) const
    {
        // "net/tcp-io.cpp" becomes "net_tcp_io_cpp". Emit and Record both use this spelling, so
        // that recorded names match the written ones.
        std::string name = Relative(file);
        std::replace_if(
            name.begin(), name.end(),
            [](char byte) { return byte == '/' || byte == '.' || byte == '-'; }, '_');
        return name;
    }

    // Every function and variable that a source defines becomes inline, so
    // that it is one for the whole program however many files include the
    // header; `static` at namespace scope becomes `inline` for the same
    // reason. Templates need neither.
    static void MakeInline(const std::vector<Token>& tokens, const Declaration& declaration,
                           std::vector<Edit>& edits)
    {
        bool definesOne = declaration.kind == DeclarationKind::Function ||
                          declaration.kind == DeclarationKind::Variable;
        if (!definesOne || declaration.isTemplate || declaration.isInline)
            return;
        // "extern" with an initializer defines the variable it declares.
        std::optional<std::size_t> replaced = declaration.staticToken;
        // A plain `extern` refers to something defined elsewhere and stays. In `extern const int
        // limit = 4;` the `extern` gives way, even if a static token was found: `inline const int
        // limit = 4;`.
        if (declaration.externToken) {
            if (declaration.kind != DeclarationKind::Variable || !declaration.hasInitializer)
                return;
            replaced = declaration.externToken;
        }
        if (replaced) {
            const Token& token = tokens[*replaced];
            edits.push_back(Edit{token.offset, token.text.size(), "inline"});
            return;
        }
        edits.push_back(Edit{tokens[declaration.specifiersStart].offset, 0, "inline "});
    }

    void Record(const fs::path& file, Section section, const Declaration& declaration)
    {
        std::vector<std::string> names = declaration.enumerators;
        if (!declaration.name.empty())
            names.push_back(declaration.name);
        std::vector<std::string> scope = declaration.scope;
        bool unnamed = InUnnamedNamespace(scope);
        // What an unnamed namespace declares is visible in the namespace around it, so the empty
        // parts are dropped: {"quelvar", ""} gives the key "quelvar::".
        scope.erase(std::remove(scope.begin(), scope.end(), ""), scope.end());
        std::string key;
        for (const std::string& part : scope)
            key += part + "::";
        auto renamed = renames_.find(Relative(file));
        // Must build the name just as RenameEdits writes it. Under its old name it would clash
        // again in the second pass, and Join would report a fault.
        for (std::string name : names) {
            if (unnamed && renamed != renames_.end() && renamed->second.count(name) != 0)
                name += "_" + UnnamedNamespaceName(file);
            if (unnamed)
                unnamedNames_[name].push_back(UnnamedName{Relative(file), section});
            else
                namedNames_[key + name].push_back(UnnamedName{Relative(file), section});
            if (unnamed)
                unnamedScopes_[name].insert(key);
        }
    }

    void RecordInterface(const FileShape& shape)
    {
        for (const Declaration& declaration : shape.declarations) {
            if (declaration.scope != std::vector<std::string>{"quelvar"})
                continue;
            if (!declaration.name.empty())
                bundle_.publicNames.insert(declaration.name);
            bundle_.publicNames.insert(declaration.enumerators.begin(),
                                       declaration.enumerators.end());
        }
        for (const NamespaceOpening& opening : shape.openings) {
            // `namespace quelvar::io {` has an empty scope and two names, `namespace io {` inside
            // quelvar has one of each. Joined, both give {"quelvar", "io"} and publish "io".
            std::vector<std::string> path = opening.scope;
            path.insert(path.end(), opening.names.begin(), opening.names.end());
            // "detail" holds what the interface's own inline code needs.
            if (path.size() >= 2 && path[0] == "quelvar" && !path[1].empty() && path[1] != "detail")
                bundle_.publicNamespaces.insert(path[1]);
        }
    }

    // In one translation unit the unnamed namespaces of all the sources are
    // seen together: a name that two of them declare, or that one declares
    // beside the same name of its namespace, could be taken for the other
    // without a word from the compiler.
    void FindClashes()
    {
        for (const auto& [name, places] : unnamedNames_) {
            // Each pair is compared once and both files are marked. A name declared twice in one
            // file, as overloads are, is no clash.
            for (std::size_t i = 0; i < places.size(); ++i)
                for (std::size_t j = i + 1; j < places.size(); ++j)
                    if (places[i].file != places[j].file &&
                        MeetInOneProgram(places[i].section, places[j].section)) {
                        clashes_[places[i].file].insert(name);
                        clashes_[places[j].file].insert(name);
                    }
            // For Foo in an unnamed namespace inside quelvar this looks up "quelvar::Foo". Just
            // the unnamed side is marked for renaming, since other files may use the named one.
            for (const std::string& scope : unnamedScopes_[name]) {
                auto named = namedNames_.find(scope + name);
                if (named == namedNames_.end())
                    continue;
                for (const UnnamedName& place : places)
                    for (const UnnamedName& other : named->second)
                        if (place.file != other.file &&
                            MeetInOneProgram(place.section, other.section))
                            clashes_[place.file].insert(name);
            }
        }
    }

    const Sources& sources_;
    Renames renames_;
    Renames clashes_;
    Bundle bundle_;
    // Files whose text needs no repeating at the point reached; Run sets it back between the
    // systems.
    std::set<fs::path> emitted_;
    std::map<std::string, std::vector<UnnamedName>> unnamedNames_;
    std::map<std::string, std::set<std::string>> unnamedScopes_;
    std::map<std::string, std::vector<UnnamedName>> namedNames_;
};

}  // namespace

// Twice: the first pass finds the names that meet, the second renames them.
// Renamed, none meets another, which the second pass confirms.
Bundle Join(const Sources& sources)
{
    // This pass's bundle is dropped. Its faults are not lost, because the second pass reads all
    // the files afresh.
    Joiner first(sources, {});
    first.Run();
    Joiner second(sources, first.Clashes());
    Bundle bundle = second.Run();
    if (!second.Clashes().empty())
        bundle.faults.push_back("names of unnamed namespaces still meet after renaming");
    return bundle;
}

}  // namespace one_header
