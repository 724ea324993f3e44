// A testing system's convention as one table of functions: how it starts a
// verifier and how it is told the verdict. StartUp chooses the table once;
// from then on the library reaches the convention only through it. A new
// convention is a file that fills a table, with its name in the public
// enumeration, its table declared below and listed in convention.cpp.
#ifndef QUELVAR_CONVENTION_H
#define QUELVAR_CONVENTION_H

#include "core/run_settings.h"
#include "core/score.h"

#include <quelvar/quelvar.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quelvar {

// What partial results a convention can tell.
enum class PartialResults : unsigned char {
    None,       // accepted or not, nothing between
    Fractions,  // a fraction of the test's value
    // Points, and a fraction only once the verifier has said, with
    // UseScoreMultiplier, that the testing system reads it.
    PointsOrMultiplier,
    // Whole points alone: no fraction, since the test's maximum, which would
    // turn one into points, is not known.
    WholePoints,
};

// The verdict as ReportVerdict gives it to a convention to tell: decided,
// with the comment as this convention shows it, every stretch of it read
// through once already. A convention reads what it tells here alone.
struct VerdictRecord {
    // Accepted (the output already checked for more), WrongAnswer,
    // PresentationError, Fail or ExtraOutput.
    unsigned char code;
    // Ours for the code: "wrong answer ".
    std::string_view text;
    const std::vector<CommentPiece>& comment;
    // The partial result of an Accepted that carries one; none for every
    // other verdict.
    std::optional<Score> score;
    // The message for the contestant, apart from the judges' comment; none
    // for the testing system's own words.
    std::optional<std::string_view> contestantMessage;
};

// What telling a verdict came to: its exit code, or the reason that a
// channel could not take it, which ReportVerdict then tells as a Fail.
struct TellStatus {
    static TellStatus Told(int exitCode) { return TellStatus{exitCode, {}}; }
    static TellStatus Refused(int exitCode, std::string failure)
    {
        return TellStatus{exitCode, std::move(failure)};
    }

    bool IsRefused() const { return !failure.empty(); }

    int exitCode;
    // The comment of the Fail to tell instead; empty when told.
    std::string failure;
};

struct ConventionRules {
    // Its name in the public header.
    Convention name;

    // The arguments of its command line, as its usage message shows them.
    std::string_view usageArguments;

    // True when standard output is a console that people read, where
    // colours apply; elsewhere it belongs to the testing system.
    bool consoleForPeople;

    // True when the testing system reads its verdict files into memory and
    // shows them to people: the comment is then cut down (BoundedComment)
    // before it is told, and only what is kept is read.
    bool boundsComment;

    // True when an Accepted verdict first looks past what was read, and
    // finds ExtraOutput if the output holds more than blanks. False in an
    // interaction: the output ends only when the contestant's program
    // exits, and the interactor decides when the contestant is done.
    bool acceptedReadsToEnd;

    // Where the content of its streams ends: at the first byte 26 under
    // ours alone; the other systems' own comparators read a byte 26 as any
    // other byte, and a verifier built for them must read the same tokens.
    ContentEnd contentEnd;

    // Checks the command line (the arguments after the program name), a bad
    // one ends the run with Fail; fills `settings`, the run's one record,
    // then clears what an earlier run's verdict left. The verifier's own
    // check of the extra arguments comes next, and only then openStreams,
    // which opens the three streams.
    void (*readCommandLine)(const std::vector<std::string>& args, RunSettings& settings);
    void (*openStreams)(const RunSettings& settings);

    // Tells the verdict on the convention's channels. A channel that cannot
    // take it, or a stretch of the comment cut short since it was read
    // through, refuses it; ReportVerdict then tells the Fail of the status
    // instead, once: a Fail whose comment is text alone is never refused.
    // Writes nothing that could re-enter ReportVerdict.
    TellStatus (*tell)(const VerdictRecord& verdict);

    // Tells the Fail of running out of memory, with what the reserve set
    // aside at start-up allows, and gives the exit code: nothing that it
    // builds may grow with the arguments or the comment.
    int (*tellOutOfMemory)(std::string_view verdictText, std::string_view message);

    // Leaves `nextInput` where the testing system takes the input of the
    // next pass, or ends the run with Fail; null under a convention that
    // runs a single pass. A verdict other than Accepted told afterwards
    // takes the input back: a rejected pass leaves no next one.
    void (*writeNextPass)(std::string_view nextInput);

    // What an accepted verdict may carry besides: ReportScore and
    // ReportPoints are a Fail where the convention cannot tell theirs. The
    // score, and the contestant's message, come to tell in its record.
    PartialResults partialResults;

    // True when the input is the thing judged, as by an input validator: a
    // problem of inputStream is then the verdict's, as one of the output is
    // elsewhere, not a Fail; and an Accepted requires the input at its very
    // end.
    bool judgesInput = false;
};

// Every convention's table, each in a file of its own.
extern const ConventionRules quelvarConvention;
extern const ConventionRules icpcConvention;
extern const ConventionRules cmsConvention;
extern const ConventionRules icpcInteractiveConvention;
extern const ConventionRules cmsCommunicationConvention;
extern const ConventionRules ejudgeConvention;
extern const ConventionRules ejudgeInteractiveConvention;
extern const ConventionRules icpcInputConvention;
extern const ConventionRules plainInputConvention;

// The table of `chosen`.
const ConventionRules& RulesOf(Convention chosen);

// StartUp's choice, and the table chosen; our own until StartUp runs.
void ChooseConvention(const ConventionRules& chosen);
void ChooseConvention(Convention chosen);
const ConventionRules& ChosenRules();

// A bad command line: Fail with the usage message of the chosen convention.
[[noreturn]] void ReportUsage();

// The arguments from index `first` on, the settings' extra arguments.
void KeepExtraArguments(const std::vector<std::string>& args, std::size_t first,
                        RunSettings& settings);

// Opens a jury file, input or answer, that the testing system always
// passes: one that does not exist is a broken package, a Fail, not an
// empty file.
void OpenRequiredJuryFile(InStream& stream, const std::string& name, StreamRole role);

// The status of a verdict whose comment's stretch of `stream` could not be
// read again: refused, for the stream's read error.
TellStatus RefusedForCutStretch(int exitCode, const InStream& stream);

// A Fail's line on standard error: the verdict text, the comment and a
// line feed.
void WriteFailToStandardError(std::string_view verdictText,
                              const std::vector<CommentPiece>& comment);

}  // namespace quelvar

#endif
