// The one header's text: the library's sources joined in the build's order,
// each header in place of its first #include, with every definition made
// `inline` so that several files of one program may include the result.
#ifndef QUELVAR_ONE_HEADER_BUNDLE_H
#define QUELVAR_ONE_HEADER_BUNDLE_H

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace one_header {

struct Sources {
    // Where "..." and <...> includes of the library are found, in order;
    // a header found under `publicDirectory` is the interface.
    std::vector<std::filesystem::path> includeDirectories;
    std::filesystem::path publicDirectory;
    std::filesystem::path root;  // names in messages are relative to it
    std::vector<std::filesystem::path> common;
    std::vector<std::filesystem::path> posix;
    std::vector<std::filesystem::path> windows;
};

// The namespace that the library's own `quelvar` becomes, so that a
// checker's `using namespace quelvar` sees the interface alone.
inline constexpr const char* innerNamespace = "quelvar_impl";

struct Bundle {
    std::string common;   // for every system
    std::string posix;    // under #if !defined(_WIN32)
    std::string windows;  // under #if defined(_WIN32)
    // The names that the interface declares in namespace quelvar, and the
    // namespaces nested in it.
    std::set<std::string> publicNames;
    std::set<std::string> publicNamespaces;
    // Every file read, for the build's dependencies.
    std::set<std::filesystem::path> filesRead;
    // Problems that would make the one header differ from the library.
    std::vector<std::string> faults;
};

Bundle Join(const Sources& sources);

}  // namespace one_header

#endif
