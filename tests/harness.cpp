/*
 * Gives a test its own temporary directory and runs a verifier on files written there. RunVerifier
 * writes the files it was given, runs the program inside the directory and reads the result file
 * back before its Scratch goes out of scope and deletes everything. Scratch keeps the directory as
 * a UTF-8 string and converts it to a path at each file access.
 */
#include "harness.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace harness {

void SetEnvironment(const char* variable, const std::string& setting)
{
#ifdef _WIN32
    _putenv_s(variable, setting.c_str());
#else
    // setenv with an empty string would leave the variable set but empty, whereas _putenv_s
    // removes it.
    if (setting.empty())
        unsetenv(variable);
    else
        setenv(variable, setting.c_str(), 1);
#endif
}

std::filesystem::path Utf8Path(const std::string& utf8)
{
#if defined(__cpp_char8_t)
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
#else
    return std::filesystem::u8path(utf8);
#endif
}

std::string Utf8Name(const std::filesystem::path& path)
{
    const auto name = path.u8string();
    return std::string(name.begin(), name.end());
}

Verdict RunVerifier(const std::string& program, const Files& files, ResultForm form)
{
    Scratch scratch;
    if (files.input)
        scratch.Write("in.txt", *files.input);
    if (files.output)
        scratch.Write("out.txt", *files.output);
    if (files.answer)
        scratch.Write("ans.txt", *files.answer);

    std::vector<std::string> args{"in.txt", "out.txt", "ans.txt"};
    if (form != ResultForm::None)
        args.push_back("res.txt");
    // The flag follows res.txt, so the Xml form passes five arguments to the Plain form's four.
    if (form == ResultForm::Xml)
        args.push_back("-appes");
    Run run = RunProgram(program, args, scratch.Dir());
    return {run.exitCode, run.out, scratch.Read("res.txt")};
}

Scratch::Scratch()
{
    // Tests run in parallel processes: a name is ours once create_directory
    // has made it, and taken by another when it finds it there already.
    std::random_device random;
    const std::filesystem::path temp = std::filesystem::temp_directory_path();
    std::filesystem::path dir;
    do
        dir = temp / ("quelvar-" + std::to_string(random()));
    while (!std::filesystem::create_directory(dir));
    dir_ = Utf8Name(dir);
}

Scratch::~Scratch()
{
    std::error_code ignored;
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(Utf8Path(dir_), ignored);
}

std::string Scratch::Path(const std::string& name) const
{
    return dir_ + "/" + name;
}

std::string Scratch::Write(const std::string& name, const std::string& bytes) const
{
    std::string path = Path(name);
    // Binary mode keeps line endings as given, and the temporary stream closes at the end of this
    // statement, before a program is started on the file.
    std::ofstream(Utf8Path(path), std::ios::binary) << bytes;
    return path;
}

std::optional<std::string> Scratch::Read(const std::string& name) const
{
    std::ifstream file(Utf8Path(Path(name)), std::ios::binary);
    if (!file)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(file), {});
}

}  // namespace harness
