// The command line as the chosen convention read it: read once at start-up,
// into one record that every later step of the run reads.
#ifndef QUELVAR_RUN_SETTINGS_H
#define QUELVAR_RUN_SETTINGS_H

#include <string>
#include <vector>

namespace quelvar {

struct RunSettings {
    // The files the run reads by name; empty for one that comes on a
    // standard stream, or that the convention does not have.
    std::string inputName;
    std::string outputName;
    std::string answerName;
    // Our convention's argument 4, empty when none was given, and whether
    // argument 5 asked for XML.
    std::string resultName;
    bool xmlResult = false;
    // The ICPC conventions' directory for the verdict's files.
    std::string feedbackDirectory;
    // The named pipe to the contestant, under CMS communication.
    std::string toContestantName;
    // The arguments after the fixed ones, for the verifier's own settings.
    std::vector<std::string> extraArguments;
    // False for a verifier that refuses every extra argument: the usage
    // message of a bad command line then shows none.
    bool takesExtraArguments = true;
};

// The record of this run; empty before StartUp.
const RunSettings& Settings();

// Empties the record for a new command line, and returns it to be filled.
RunSettings& NewSettings();

// Gives back the record's memory, at process exit.
void ReleaseSettings();

}  // namespace quelvar

#endif
