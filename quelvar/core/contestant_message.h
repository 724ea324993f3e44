// The message for the contestant that a verifier may set before its verdict,
// as the conventions that tell one read it.
#ifndef QUELVAR_CONTESTANT_MESSAGE_H
#define QUELVAR_CONTESTANT_MESSAGE_H

#include <optional>
#include <string>

namespace quelvar {

// The last text given to SetContestantMessage, cut to its bound; none
// without a call, or once dropped.
const std::optional<std::string>& ContestantMessage();

// For a verdict that is not the verifier's own, extra output found after an
// Accepted: a message written for another verdict would mislead.
void DropContestantMessage();

}  // namespace quelvar

#endif
