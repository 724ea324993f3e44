// Writes the one header: the whole library in a file that a checker
// includes and is compiled alone, generated from the library's sources.
//
//     one_header_generator --output FILE [--depfile FILE] --version VERSION --copyright FILE
//         --root DIR --public DIR --include DIR... --common SOURCE...
//         --posix SOURCE... --windows SOURCE...
//
// The lists come from the build, the one place that names the sources.
#include "bundle.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Arguments {
    fs::path output;
    fs::path depfile;
    std::string version;
    fs::path copyright;
    one_header::Sources sources;
};

// An option with one value takes the next word at once, and given twice the last one counts. A
// list option only points `list` at its vector, and bare words go there until another list option:
// `--common a.cpp b.cpp --posix c.cpp` puts two paths in common and one in posix.
Arguments Parse(int argc, char* argv[])
{
    Arguments arguments;
    // Null until the first list option, so that a bare word before it is refused.
    std::vector<fs::path>* list = nullptr;
    for (int i = 1; i < argc; ++i) {
        std::string word = argv[i];
        // An option that ends the command line without its value matches no branch and is reported
        // as unexpected.
        bool hasValue = i + 1 < argc;
        if (word == "--output" && hasValue)
            arguments.output = argv[++i];
        else if (word == "--depfile" && hasValue)
            arguments.depfile = argv[++i];
        else if (word == "--version" && hasValue)
            arguments.version = argv[++i];
        else if (word == "--copyright" && hasValue)
            arguments.copyright = argv[++i];
        else if (word == "--root" && hasValue)
            arguments.sources.root = fs::weakly_canonical(argv[++i]);
        else if (word == "--public" && hasValue)
            arguments.sources.publicDirectory = fs::weakly_canonical(argv[++i]);
        else if (word == "--include")
            list = &arguments.sources.includeDirectories;
        else if (word == "--common")
            list = &arguments.sources.common;
        else if (word == "--posix")
            list = &arguments.sources.posix;
        else if (word == "--windows")
            list = &arguments.sources.windows;
        else if (list != nullptr && word.rfind("--", 0) != 0)
            list->push_back(fs::weakly_canonical(word));
        else
            throw std::runtime_error("unexpected argument " + word);
    }
    // Checked after the loop, as the options may come in any order.
    if (arguments.output.empty() || arguments.version.empty())
        throw std::runtime_error("--output and --version are required");
    return arguments;
}

// The copyright and licence of the Debian copyright file, as comment lines.
std::string Notice(const fs::path& copyright)
{
    std::ifstream file(copyright);
    std::string notice;
    std::string line;
    bool inLicence = false;
    while (std::getline(file, line)) {
        if (line.rfind("Copyright: ", 0) == 0) {
            notice += "// Copyright " + line.substr(11) + "\n";
            inLicence = false;
        } else if (line.rfind("License: ", 0) == 0) {
            notice += "// Licence: " + line.substr(9) + "\n";
            inLicence = true;
        } else if (inLicence && !line.empty() && line[0] == ' ') {
            // A line " ." stands for an empty line in this format. Other lines keep their leading
            // space, which parts the text from the slashes.
            notice += line == " ." ? "//\n" : "//" + line + "\n";
        } else {
            inLicence = false;
        }
    }
    // A file that cannot be opened yields no lines, so it ends here too.
    if (notice.empty())
        throw std::runtime_error("no copyright or licence in " + copyright.string());
    return notice;
}

std::string Header(const Arguments& arguments, const one_header::Bundle& bundle)
{
    std::string inner = one_header::innerNamespace;
    std::string text =
        "// quelvar.hpp: QUELVAR " + arguments.version +
        ", the whole library in one header: the interface\n"
        "// of quelvar/quelvar.h and every definition behind it, for POSIX and Windows\n"
        "// alike. Put it beside the checker, write `#include \"quelvar.hpp\"`, and\n"
        "// compile the checker alone: no other file, no include path, no flag. Several\n"
        "// files of one program may include it; they share one library.\n"
        "//\n"
        "// Generated from the library's sources, which stay the one truth: change\n"
        "// those, never this file.\n"
        "//\n" +
        Notice(arguments.copyright) +
        "\n"
        "#ifndef QUELVAR_HPP\n"
        "#define QUELVAR_HPP\n"
        "#define QUELVAR_VERSION \"" +
        arguments.version + "\"\n\n" + bundle.common + "\n#if defined(_WIN32)\n" + bundle.windows +
        "#else\n" + bundle.posix +
        "#endif\n\n"
        "// The interface under the name that checkers use; the library's other\n"
        "// names stay in " +
        inner + ", out of the way of `using namespace quelvar`.\n" + "namespace quelvar {\n";
    // These come after the bundled text because a using-declaration needs its name declared
    // already.
    for (const std::string& name : bundle.publicNames)
        text += "using " + inner + "::" + name + ";\n";
    // A using-declaration cannot name a namespace, hence an alias.
    for (const std::string& name : bundle.publicNamespaces)
        text += "namespace " + name + " = " + inner + "::" + name + ";\n";
    text += "}  // namespace quelvar\n\n#endif\n";
    return text;
}

// Rewritten only when it changed, so that nothing built on it is rebuilt.
void WriteIfChanged(const fs::path& output, const std::string& text)
{
    // Binary here and in the write below, so that no line end is translated and the comparison is
    // byte for byte.
    std::ifstream old(output, std::ios::binary);
    std::ostringstream content;
    content << old.rdbuf();
    // A missing output leaves `old` failed, so the file is written even if the text is empty.
    if (old && content.str() == text)
        return;
    // Closed before the rename, since Windows may refuse to replace a file that is open.
    old.close();
    // Written beside the output and renamed over it, so a failed write leaves the old file as it
    // was. The same directory keeps the rename within one file system.
    fs::path temporary = output;
    temporary += ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << text;
        // Flushing brings out a write error, such as a full disk, while the old output is still in
        // place.
        if (!file.flush())
            throw std::runtime_error("cannot write " + temporary.string());
    }
    fs::rename(temporary, output);
}

// The files the header was made of, in the form make reads.
void WriteDepfile(const fs::path& depfile, const fs::path& output, const std::set<fs::path>& files)
{
    auto escaped = [](const fs::path& path) {
        std::string text;
        for (char byte : path.generic_string()) {
            if (byte == ' ' || byte == '#')
                text += '\\';
            else if (byte == '$')
                text += '$';
            text += byte;
        }
        return text;
    };
    std::string text = escaped(output) + ":";
    // The set is sorted, so the same files give the same text and WriteIfChanged can leave the
    // depfile alone.
    for (const fs::path& file : files)
        text += " \\\n " + escaped(file);
    WriteIfChanged(depfile, text + "\n");
}

}  // namespace

int main(int argc, char* argv[])
{
    try {
        Arguments arguments = Parse(argc, argv);
        one_header::Bundle bundle = one_header::Join(arguments.sources);
        // Every fault is printed before giving up, so one run shows them all, and nothing is
        // written when there is one.
        for (const std::string& fault : bundle.faults)
            std::cerr << "one header: " << fault << "\n";
        if (!bundle.faults.empty())
            return 1;
        WriteIfChanged(arguments.output, Header(arguments, bundle));
        if (!arguments.depfile.empty()) {
            std::set<fs::path> files = bundle.filesRead;
            files.insert(arguments.copyright);
            WriteDepfile(arguments.depfile, arguments.output, files);
        }
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "one header: " << error.what() << "\n";
        return 1;
    }
}
