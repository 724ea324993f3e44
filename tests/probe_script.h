// The words of a probe's script, which it reads from its input stream, and
// the stream a word names: shared by the test verifiers that run scripts.
#ifndef QUELVAR_TESTS_PROBE_SCRIPT_H
#define QUELVAR_TESTS_PROBE_SCRIPT_H

#include <quelvar/quelvar.h>

#include <string>

namespace probe_script {

// The script's next word.
inline std::string Word()
{
    return quelvar::inputStream.ReadToken(quelvar::Blanks, quelvar::Blanks);
}

// The stream the next word names: out, ans or in.
inline quelvar::InStream& Stream()
{
    std::string name = Word();
    if (name == "out")
        return quelvar::outputStream;
    if (name == "ans")
        return quelvar::answerStream;
    if (name == "in")
        return quelvar::inputStream;
    quelvar::ReportVerdict(quelvar::Fail, "probe: no stream " + name);
}

}  // namespace probe_script

#endif
