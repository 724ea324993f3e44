// What the ICPC conventions share: the command line that names the jury's
// files and the feedback directory, and that directory, which takes the
// verdict and the input of a next pass.
#ifndef QUELVAR_CONVENTION_ICPC_H
#define QUELVAR_CONVENTION_ICPC_H

#include "conventions/convention.h"

#include <string>
#include <string_view>
#include <vector>

namespace quelvar {

// The entries of an ICPC table: the input, the answer and the feedback
// directory on the command line, the contestant's output on standard input
// and the verdict in the feedback directory, with its exit code.
void ReadIcpcCommandLine(const std::vector<std::string>& args, RunSettings& settings);
void OpenIcpcStreams(const RunSettings& settings);
TellStatus TellIcpc(const VerdictRecord& verdict);
int TellIcpcOutOfMemory(std::string_view verdictText, std::string_view message);

// Writes nextpass.in into the feedback directory, its last line ended, or
// ends the run with Fail. A verdict other than Accepted takes it back.
void WriteIcpcNextPass(std::string_view nextInput);

}  // namespace quelvar

#endif
