#include "harness.h"

namespace harness {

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
    if (form == ResultForm::Xml)
        args.push_back("-appes");
    Run run = RunProgram(program, args, scratch.Dir());
    return {run.exitCode, run.out, scratch.Read("res.txt")};
}

}  // namespace harness
