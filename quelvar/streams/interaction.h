// Interactive runs: what the streams and the verdict ask of the stream to
// the contestant's program, which runs beside the verifier.
#ifndef QUELVAR_INTERACTION_H
#define QUELVAR_INTERACTION_H

#include <quelvar/quelvar.h>

namespace quelvar {

// Before a read of a stream read on demand may wait for its writer: sends
// what is buffered for the contestant, who may be waiting for it. A
// contestant who has stopped reading ends the run as Flush reports it.
void SendMessagesBeforeWaiting();

// Before a verdict is told: sends what is buffered for the contestant, as
// far as it goes. A contestant who has gone changes no verdict.
void SendLastMessages();

}  // namespace quelvar

#endif
