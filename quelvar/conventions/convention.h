// A testing system's convention as one table of functions: how it starts a
// verifier and how it is told the verdict. StartUp chooses the table once;
// from then on the library reaches the convention only through it. A new
// convention is a file that fills a table, with its name in the public
// enumeration, its table declared below and listed in convention.cpp.
#ifndef QUELVAR_CONVENTION_H
#define QUELVAR_CONVENTION_H

#include <quelvar/quelvar.h>

#include <string>
#include <string_view>
#include <vector>

namespace quelvar {

// What partial results a convention can tell.
enum class PartialResults : unsigned char {
    None,       // accepted or not, nothing between
    Fractions,  // a fraction of the test's value
    // Points, and a fraction only once the verifier has said, with
    // UseScoreMultiplier, that the testing system reads it.
    PointsOrMultiplier,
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
    // one ends the run with Fail; records the settings and the names of the
    // files the run reads, and clears what an earlier run's verdict left.
    // The verifier's own check of the extra arguments comes next, and only
    // then openStreams, which opens the three streams.
    void (*readCommandLine)(const std::vector<std::string>& args);
    void (*openStreams)(const std::vector<std::string>& args);

    // Tells the verdict on the convention's channels and gives the exit
    // code; ReportVerdict then ends the run. The code is Accepted (the
    // output already checked for more), WrongAnswer, PresentationError,
    // Fail or ExtraOutput; `verdictText` is ours for it ("wrong answer ").
    // A channel that cannot take the verdict ends the run with a Fail of
    // its own instead.
    int (*tell)(unsigned char code, std::string_view verdictText,
                const std::vector<CommentPiece>& comment);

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
    // score, and the contestant's message, are for tell to read.
    PartialResults partialResults;
};

// Every convention's table, each in a file of its own.
extern const ConventionRules quelvarConvention;
extern const ConventionRules icpcConvention;
extern const ConventionRules cmsConvention;
extern const ConventionRules icpcInteractiveConvention;
extern const ConventionRules cmsCommunicationConvention;
extern const ConventionRules ejudgeInteractiveConvention;

// The table of `chosen`.
const ConventionRules& RulesOf(Convention chosen);

// StartUp's choice, and the table chosen; our own until StartUp runs.
void ChooseConvention(Convention chosen);
const ConventionRules& ChosenRules();

// A bad command line: Fail with the usage message of the chosen convention.
[[noreturn]] void ReportUsage();

// The arguments from index `first` on become extraArguments, which
// ShutDown releases.
void KeepExtraArguments(const std::vector<std::string>& args, std::size_t first);
void ReleaseExtraArguments();

// Opens a jury file, input or answer, that the testing system always
// passes: one that does not exist is a broken package, a Fail, not an
// empty file.
void OpenRequiredJuryFile(InStream& stream, const std::string& name, StreamRole role);

// A Fail's line on standard error: the verdict text, the comment and a
// line feed.
void WriteFailToStandardError(std::string_view verdictText,
                              const std::vector<CommentPiece>& comment);

}  // namespace quelvar

#endif
