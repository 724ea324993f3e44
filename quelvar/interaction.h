// Interactive runs: what start-up, the streams and the verdict ask of the
// conventions in which the verifier talks to the contestant's program.
#ifndef QUELVAR_INTERACTION_H
#define QUELVAR_INTERACTION_H

#include <quelvar/quelvar.h>

#include <string>
#include <string_view>
#include <vector>

namespace quelvar {

// True under the conventions of an interaction, where the contestant's
// program runs beside the verifier: its output is read on demand, and a
// verdict never waits for that output to end.
bool IsInteraction();

// The command lines of the interactive conventions (`args`, the arguments
// after the program name): fill the settings and open the streams, or end
// the run with Fail.
void StartUpIcpcInteractive(const std::vector<std::string>& args);
void StartUpCmsCommunication(const std::vector<std::string>& args);

// Before a read of a stream read on demand may wait for its writer: sends
// what is buffered for the contestant, who may be waiting for it. A
// contestant who has stopped reading ends the run as Flush reports it.
void SendMessagesBeforeWaiting();

// Before a verdict is told: sends what is buffered for the contestant, as
// far as it goes. A contestant who has gone changes no verdict.
void SendLastMessages();

// Writes `input` into the feedback directory as the next pass's input
// file, or ends the run with Fail; under the ICPC conventions only.
void WriteNextPassInput(std::string_view input);

}  // namespace quelvar

#endif
