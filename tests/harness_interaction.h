// Running an interactor and a contestant's program against each other, as
// the testing systems connect them: by two pipes (ICPC) or two named pipes
// (CMS), under a wall-time limit, so that a deadlock fails a test instead
// of hanging it.
#ifndef QUELVAR_TESTS_HARNESS_INTERACTION_H
#define QUELVAR_TESTS_HARNESS_INTERACTION_H

#include <string>
#include <vector>

namespace harness {

struct Party {
    std::string program;
    std::vector<std::string> args;
};

// How one process of an interaction ended.
struct Ending {
    int exitCode = -1;    // the exit code, or 128 + the signal that ended it
    bool killed = false;  // ended by the harness: the limit had passed
    double cpuSeconds = 0;
    long maxResidentKiB = 0;
    std::string out;  // standard output, where it is not the other party's
    std::string err;  // standard error
};

struct Interaction {
    Ending verifier, contestant;
};

// The interactor's standard input is the contestant's standard output and
// the other way round, both started in `dir`. When `limit` seconds have
// passed, what still runs is killed; a contestant still running once the
// verifier has ended gets a second more, as from a testing system that
// ends it then.
Interaction RunIcpcInteraction(const Party& interactor, const Party& contestant,
                               const std::string& dir, double limit);

// Makes the named pipes from_user and to_user in `dir` and starts the
// manager with their paths after its arguments and `input` as standard
// input, then the contestant with to_user as standard input and from_user
// as standard output, opened in that order as CMS's sandbox does.
Interaction RunCmsCommunication(const Party& manager, const std::string& input,
                                const Party& contestant, const std::string& dir, double limit);

}  // namespace harness

#endif
