// QUELVAR: a library for answer verifiers of programming contests.
//
// A verifier is started by the testing system as
//     verifier <INPUT-FILE> <OUTPUT-FILE> <ANSWER-FILE> [<Result_File> [-appes]]
// and ends every run with exactly one verdict, told on the console, in the
// result file and in the exit code; StartUp's Convention picks instead the
// command line and channels of the ICPC package format or of CMS. The
// smallest verifier:
//
//     int main(int argc, char* argv[]) {
//         quelvar::StartUp(argc, argv);
//         ... read quelvar::outputStream and quelvar::answerStream ...
//         quelvar::ReportVerdict(quelvar::Accepted, "");
//     }
//
// Every problem the library meets ends the run through ReportVerdict: nothing
// throws, nothing returns an error code. Running out of memory, from StartUp
// on and in the verifier's own code too, ends the run as Fail with "Out of
// memory" instead of throwing std::bad_alloc. Bytes are bytes throughout: no
// locale, no line-end translation, no character-set conversion.
//
// The sections follow a verifier's life: start-up and conventions, verdicts,
// reading, writing to the contestant, and the building blocks under them.
#ifndef QUELVAR_QUELVAR_H
#define QUELVAR_QUELVAR_H

// Without this check an older standard fails much later, on std::string_view.
#if defined(_MSVC_LANG)
#if _MSVC_LANG < 201703L
#error "QUELVAR needs C++17 or later: compile with /std:c++17"
#endif
#elif __cplusplus < 201703L
#error "QUELVAR needs C++17 or later: compile with -std=c++17"
#endif

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace quelvar {

namespace detail {

template <typename Signature> class CallableRef;

// A callable that a function calls before it returns: a function, a lambda
// (with captures or without) or any object with operator(); empty from
// nullptr or a null function pointer. It refers to the callable, which is
// neither copied nor owned and must outlive the call (a function, or a
// lambda without captures, is kept as a pointer to its function), so it
// needs no allocation and no heavy header, and costs the compiler one small
// function per callable.
template <typename Result, typename... Arguments> class CallableRef<Result(Arguments...)> {
public:
    CallableRef(std::nullptr_t = nullptr) {}

    template <typename Callable,
              std::enable_if_t<!std::is_same_v<std::decay_t<Callable>, CallableRef> &&
                                   std::is_invocable_r_v<Result, Callable&, Arguments...>,
                               int> = 0>
    CallableRef(Callable&& callable)
    {
        using Pointer = std::decay_t<Callable>;
        if constexpr (std::is_pointer_v<Pointer> &&
                      std::is_function_v<std::remove_pointer_t<Pointer>>) {
            ReferToFunction<Pointer>(callable);
        } else if constexpr (std::is_convertible_v<Callable, Result (*)(Arguments...)>) {
            // A lambda without captures is kept as its function, so that
            // one made on the spot can be kept beyond its statement.
            ReferToFunction<Result (*)(Arguments...)>(callable);
        } else {
            using Object = std::remove_reference_t<Callable>;
            target_.object = const_cast<void*>(static_cast<const void*>(&callable));
            call_ = [](Target target, Arguments... arguments) -> Result {
                return static_cast<Result>(
                    (*static_cast<Object*>(target.object))(std::forward<Arguments>(arguments)...));
            };
        }
    }

    explicit operator bool() const { return call_ != nullptr; }

    // True when it refers to `function` itself, not to some other callable.
    bool RefersTo(Result (*function)(Arguments...)) const
    {
        return function != nullptr && call_ == &CallFunction<Result (*)(Arguments...)> &&
               target_.function == reinterpret_cast<void (*)()>(function);
    }

    Result operator()(Arguments... arguments) const
    {
        return call_(target_, std::forward<Arguments>(arguments)...);
    }

private:
    union Target {
        void* object;
        void (*function)();
    };

    template <typename Function> static Result CallFunction(Target target, Arguments... arguments)
    {
        return static_cast<Result>(
            reinterpret_cast<Function>(target.function)(std::forward<Arguments>(arguments)...));
    }

    template <typename Function> void ReferToFunction(Function function)
    {
        if (function == nullptr)
            return;
        // Any function pointer survives the round trip through void (*)().
        target_.function = reinterpret_cast<void (*)()>(function);
        call_ = &CallFunction<Function>;
    }

    Target target_{};
    Result (*call_)(Target, Arguments...) = nullptr;
};

}  // namespace detail

// ---- Start-up and conventions ----------------------------------------------

// The testing system's convention: its command line and how it is told the
// verdict. The outcomes, streams and messages are the same under each.
enum class Convention : unsigned char {
    // verifier INPUT OUTPUT ANSWER [RESULT [-appes]]: the console line or the
    // result file, exit codes 0 to 3. An output that is a symbolic link, or
    // the input or the answer under another name, is Fail; the very same
    // name as theirs is read as it is.
    Quelvar,
    // validator INPUT ANSWER FEEDBACK_DIR [ARGUMENTS...] < OUTPUT, as in the
    // ICPC problem package format: the verdict in judgemessage.txt, exit code
    // 42 accepted, 43 rejected; Fail in judgeerror.txt and on standard
    // error, exit code 1. A missing input or answer is Fail.
    Icpc,
    // checker INPUT ANSWER OUTPUT [ARGUMENTS...], as CMS runs it: 1.0 or 0.0
    // on standard output, the contestant's line and the administrators' line
    // on standard error, exit code 0; Fail on standard error, exit code 1,
    // also when the score or the lines cannot be written. A missing input or
    // answer is Fail.
    Cms,
    // interactor INPUT ANSWER FEEDBACK_DIR [ARGUMENTS...], as the ICPC
    // package format runs the validator of an interactive problem: the
    // contestant's output on standard input, read on demand, and
    // toContestant on standard output; the verdict as under Icpc.
    IcpcInteractive,
    // manager FIFO_FROM_CONTESTANT FIFO_TO_CONTESTANT < INPUT, as CMS runs the
    // manager of a communication task with one contestant process: the
    // contestant's output from the first named pipe, read on demand,
    // toContestant to the second, the input on standard input and no answer;
    // the verdict as under Cms.
    CmsCommunication,
    // interactor INPUT OUTPUT [ANSWER] [PROCESS_ID], as ejudge runs the
    // interactor of an interactive problem: the contestant's output on
    // standard input, read on demand, and toContestant on standard output.
    // ANSWER is passed when the problem has answer files; an argument of
    // digits alone is the contestant's process id, which some of ejudge's
    // modes add, and is not read. Exit code 0 accepted (ejudge then runs the
    // problem's checker on the file OUTPUT, see SetOutputForChecker), 1
    // wrong answer, 2 wrong output format, 3 Fail; the verdict line on
    // standard error, ejudge's log for the judges. A missing input or answer
    // is Fail.
    EjudgeInteractive,
    // checker INPUT OUTPUT ANSWER, as ejudge runs a checker with use_corr = 1
    // and use_info = 0 (a fourth argument, the information file, is Fail):
    // files and exit codes as under Quelvar, the verdict line on standard
    // error, ejudge's log for the judges, and nothing on standard output but
    // the points of ReportPoints, which ejudge's scoring checkers read there
    // or, in its other mode, as the line "points N" on standard error.
    Ejudge,
    // validator [ARGUMENTS...] < INPUT, the input validator of the ICPC
    // problem package format; every argument is in extraArguments. The
    // input is the thing judged: inputStream reads standard input, strict
    // from the start, where no byte ends the content early; whatever a
    // reader meets there, and a WrongAnswer or PresentationError of the
    // validator's own, makes the input invalid, and Accepted requires
    // nothing left of it. Exit code 42 valid, 43 invalid, the verdict line
    // on standard output; Fail (a fault of the validator: a bad argument, a
    // file of its own it cannot read, a bad call) exit code 1.
    IcpcInput,
    // The same input validator for other systems and for scripts: exit code
    // 0 valid, 1 invalid, 3 Fail, the verdict line on standard error.
    PlainInput,
};

// What StartUp calls to check the extra arguments: a function such as
// RefuseExtraArguments, a lambda (with captures too), or nullptr for none.
using ArgumentCheck = detail::CallableRef<void()>;

// The first statement of a verifier's main: checks the command line of the
// convention (a bad one is Fail with the usage message), fills the settings,
// sets the streams' ContentEnd from the convention, calls `checkArguments`,
// if given (which may set another), and only then opens the three streams.
// `checkArguments` is the verifier's own reading of extraArguments (its
// settings, or RefuseExtraArguments): a mistake it reports as Fail is the
// jury's, and decides before any file is looked at. Arranges that the
// settings' memory is given back at process exit, and installs a new
// handler that reports running out of memory as Fail "Out of memory". Pass
// main's own argc and argv: on Windows the arguments are read from the wide
// command line instead, in UTF-8, since argv has lost what the ANSI code
// page cannot hold; an argument of argv that differs from the command line
// is taken as given.
void StartUp(int argc, char* argv[], Convention chosen = Convention::Quelvar,
             ArgumentCheck checkArguments = nullptr);

// The run settings are read-only references: StartUp sets them from the
// command line, and a verifier that changed one would send its verdict
// somewhere other than where the testing system looks.

// Chosen by StartUp; Quelvar before it.
extern const Convention& convention;
// The arguments after the fixed ones, under Icpc, Cms and IcpcInteractive
// (the problem's validator flags); always empty under Quelvar,
// CmsCommunication and EjudgeInteractive.
extern const std::vector<std::string>& extraArguments;
// The feedback directory as the command line names it, under Icpc and
// IcpcInteractive, where files of the verifier's own persist from pass to
// pass; empty under every other convention.
std::string_view FeedbackDirectory();
// Argument 4, as given for the whole run; empty when none was given and the
// console carries the verdict. A result file that cannot be written leaves
// it as it is: the console then tells that Fail.
extern const std::string& resultFileName;
// Argument 5 was -appes (in any case): the result file is XML.
extern const bool& xmlResult;

// For a verifier that takes no settings, passed to StartUp as its
// checkArguments: any extra argument is Fail, with a message naming them,
// before any file is opened, so that a problem asking for other rules (say,
// case-sensitive tokens) is never judged by these.
void RefuseExtraArguments();

// The arguments of the convention's command line, as its usage message
// shows them after "Program must be run with the following arguments: ":
// for a verifier that explains itself, say on --help.
std::string_view UsageArguments(Convention chosen);

// ---- Verdicts ---------------------------------------------------------------

enum Outcome : unsigned char {
    Accepted = 0,           // "ok ", exit code 0
    WrongAnswer = 1,        // "wrong answer ", exit code 1
    PresentationError = 2,  // "wrong output format ", exit code 2
    Fail = 3,               // "FAIL ": a fault of the jury or the verifier, exit code 3
    ExtraOutput = 4,        // reported and written as PresentationError
};

// Ends the run with a verdict: tells it on the convention's channels (under
// ours the console line, or the result file when one was named), closes the
// streams (a Fail leaves them to the system) and exits. Accepted becomes
// ExtraOutput when the output holds more than blanks after what was read
// (not in an interaction, whose contestant's program is still running);
// codes above 4 become Fail with "What is the code ??? ". Never returns.
[[noreturn]] void ReportVerdict(unsigned char code, const std::string& comment);

class InStream;

// A piece of a comment given to ReportVerdict in pieces: bytes the caller
// holds, or a stretch of a stream's file, read again from the open file
// while the verdict is written, a block at a time, so that a contestant's
// token of gigabytes is shown whole without being held. A piece owns no
// bytes: the text of a text piece must live until ReportVerdict, which never
// returns, is called.
struct CommentPiece {
    CommentPiece(std::string_view bytes) : text(bytes) {}
    CommentPiece(const char* bytes) : text(bytes) {}
    CommentPiece(const std::string& bytes) : text(bytes) {}

    // `size` bytes of the stream's file from `offset`, an offset as
    // InStream::Position gives it. Only a stream that CanReadAgain, and has
    // not been closed when the verdict is written, has them.
    static CommentPiece Stretch(const InStream& stream, std::uint64_t offset, std::uint64_t size)
    {
        CommentPiece piece{std::string_view()};
        piece.stream = &stream;
        piece.offset = offset;
        piece.length = size;
        return piece;
    }

    // The same piece, shown through UpperAscii.
    CommentPiece Upper() const
    {
        CommentPiece piece = *this;
        piece.upper = true;
        return piece;
    }

    std::uint64_t Size() const { return stream != nullptr ? length : text.size(); }

    std::string_view text;             // the bytes of a text piece
    const InStream* stream = nullptr;  // the stream of a stretch, null for text
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
    bool upper = false;
};

// ReportVerdict with the comment made of `comment`'s pieces in order, written
// exactly as their bytes joined would be. Every stretch is read through once
// before anything is written: one that cannot be read ends the run as its
// stream's read error would ("Read error" and the name, Fail), and no other
// verdict is told. Nothing proportional to a stretch is held.
[[noreturn]] void ReportVerdict(unsigned char code, const std::vector<CommentPiece>& comment);

// Ends this pass accepted and asks the testing system for another, whose
// input is `nextInput`: under Icpc and IcpcInteractive, writes it as
// nextpass.in into the feedback directory, with a final line feed added
// when it has none, then reports Accepted with `comment` (under Icpc, only
// when the output holds nothing more, as for any Accepted). Fail under the
// other conventions, and when the file cannot be written.
[[noreturn]] void ReportNextPass(std::string_view nextInput, const std::string& comment);

// Ends the run accepted with `fraction` of the test's value, from 0 to 1
// (anything else, NaN included, is the verifier's own fault: Fail). Under
// Cms and CmsCommunication it is the score on standard output; under Icpc
// and IcpcInteractive it is written as score_multiplier.txt, and only after
// UseScoreMultiplier (without it, Fail: give points with ReportPoints).
// Fail under Ejudge, where the test's maximum that would make a fraction
// points is not known, and under every other convention, which has no
// partial result. An output that holds more than blanks after what was read
// is ExtraOutput, as for any Accepted, and scores nothing.
[[noreturn]] void ReportScore(double fraction, const std::string& comment);

// Ends the run accepted with `points`, a finite number of 0 or more (else
// Fail): under Icpc and IcpcInteractive written as score.txt; under Ejudge,
// a whole number up to 2147483647 (else Fail), on standard output and as
// "points N" on standard error. Fail under every other convention: CMS takes
// fractions, ours has no partial result.
[[noreturn]] void ReportPoints(double points, const std::string& comment);

// Lets ReportScore write score_multiplier.txt under the ICPC conventions,
// for a testing system that reads it. One that reads only score.txt gives a
// test with neither file its full value, so a fraction written there unasked
// would silently score in full. Does nothing under the other conventions.
void UseScoreMultiplier();

// A message for the contestant, told with the verdict unless that is a Fail
// or ExtraOutput: teammessage.txt under Icpc and IcpcInteractive (a line
// feed added when it ends in none), the first line of standard error under
// Cms and CmsCommunication in place of CMS's own text (made one line that
// CMS takes: line feeds become spaces; invalid UTF-8, control characters
// and U+007F to U+00BF each become "?", as does the colon of a leading
// "translate:"). Ignored under every other convention, which has no channel
// of the contestant's. The last call counts; a text of more than 65,504
// bytes is cut to that many, ending in "...".
void SetContestantMessage(std::string_view text);

// Under EjudgeInteractive, what the file OUTPUT holds after an accepted run,
// for the problem's checker to read: `content`, as it is, in place of the
// verdict line ("ok ", the comment and a line feed) that OUTPUT holds
// otherwise, and after every other verdict. Written when the verdict is
// told, whole or not at all; an accepted run whose OUTPUT cannot be written
// is Fail. Ignored under the other conventions, which have no such file.
void SetOutputForChecker(std::string content);

// ---- Reading ----------------------------------------------------------------

// A set of byte values, tested with one table lookup.
class CharSet {
public:
    constexpr CharSet() = default;
    // The set of the bytes of `bytes`; pass a std::string_view with an
    // explicit length to include the byte 0.
    constexpr explicit CharSet(std::string_view bytes)
    {
        for (char byte : bytes)
            member_[static_cast<unsigned char>(byte)] = true;
    }
    // The set of the bytes listed, by value: CharSet{'\n', EndMarker}.
    constexpr CharSet(std::initializer_list<unsigned char> bytes)
    {
        for (unsigned char byte : bytes)
            member_[byte] = true;
    }

    constexpr bool Contains(unsigned char byte) const { return member_[byte]; }

    constexpr CharSet operator|(const CharSet& other) const
    {
        CharSet both = *this;
        for (int byte = 0; byte < 256; ++byte)
            both.member_[byte] = member_[byte] || other.member_[byte];
        return both;
    }

private:
    bool member_[256] = {};
};

// The four blanks that separate tokens: tab, line feed, carriage return, space.
inline constexpr CharSet Blanks{std::string_view("\t\n\r ")};

// The current character of a stream whose content is exhausted. Under our
// convention a file's content also ends at its first byte 26, so a stream
// never delivers one; where a byte 26 is content (ContentEnd), AtEnd tells
// it from the end.
inline constexpr unsigned char EndMarker = 26;

// Where a stream's content ends. StartUp sets it on the three streams from
// the convention: at the first byte 26 (Ctrl-Z) under ours, only at the end
// of the file under every other, whose testing systems read a byte 26 as
// any other byte.
enum class ContentEnd : unsigned char {
    AtFirstByte26,
    AtEndOfFile,
};

// Where a token stands in its stream, for messages: its line, its number
// among the stream's tokens and its column (in bytes), all counted from 1.
struct Place {
    std::uint64_t line = 1;
    std::uint64_t token = 1;
    std::uint64_t column = 1;
};

// Whose file a stream reads. A problem with the contestant's output is
// reported as the caller asks; one with the jury's input or answer is Fail.
enum StreamRole : unsigned char {
    InputFile = 0,
    OutputFile = 1,
    AnswerFile = 2,
};

// One file read as bytes with one byte of look-ahead, the current character
// (none past what was asked for, when the stream reads on demand).
// A stream that was never opened is at its end.
class InStream {
public:
    InStream();
    ~InStream();
    InStream(const InStream&) = delete;
    InStream& operator=(const InStream&) = delete;

    // -- Opening: StartUp opens the three streams; a verifier rarely does.

    // Opens `name` for reading and loads the first character. A name that
    // leads to no file gives an empty input or answer stream (StartUp makes
    // it Fail under every convention but ours); for the output
    // it ends the run ("File not found " + name), as does a directory or an
    // output still being written. Any other failure to open is Fail through
    // Report ("Can not open file " + name): a jury file that is there but
    // cannot be read is no empty file.
    // On Windows `name` is UTF-8, like the names that StartUp takes from the
    // command line.
    void Open(const std::string& name, StreamRole role);

    // Reads standard input instead of a named file; `name` is what messages
    // call it. A process started without standard input ends the run with
    // Fail: it is the testing system's fault, not the contestant's.
    void OpenStandardInput(const std::string& name, StreamRole role);

    // From now on, reads nothing before it is asked for: not at Open, and not
    // the byte after a token, a skipped run or an Advance. A byte is read
    // when an operation needs it, and a read takes what has arrived, so a
    // token returns as soon as the byte that ends it is there. For a stream
    // whose writer waits for replies; call it before Open. StartUp sets it
    // for the contestant's stream of an interaction.
    void ReadOnDemand() { onDemand_ = true; }
    bool ReadsOnDemand() const { return onDemand_; }

    // The most bytes that ReadLine and ReadToken take of one line or token:
    // a longer one is refused as soon as its byte past the bound is there
    // (PresentationError, "expected a line of at most N bytes, found "
    // and its head; Fail for the jury's files), so that it never costs
    // memory in proportion to its length. 0, the start, is the mode's
    // default: no bound, but onDemandMaxLength on a stream read on demand,
    // whose writer may go on writing for ever.
    void SetMaxLength(std::size_t bytes) { maxLength_ = bytes; }
    std::size_t MaxLength() const;
    static constexpr std::size_t onDemandMaxLength = std::size_t{16} << 20;

    // Where the content ends from the next Open on; AtFirstByte26 until set.
    void SetContentEnd(ContentEnd end) { contentEnd_ = end; }
    ContentEnd WhereContentEnds() const { return contentEnd_; }

    // Fail ("File not found " + name) when the stream holds no file: for a
    // jury file that must be there rather than read as empty.
    void RequireFile() const;

    // -- Numbers, lines and tokens.
    // Each number reader skips Blanks (nothing on a strict stream), then
    // reads one token, ended by a blank or the end, whose bytes are never
    // held: a token of gigabytes costs no memory. A token that is no
    // such number is a PresentationError, a number outside [min, max] a
    // WrongAnswer, both reported through Report with `what`, the token
    // (at most 20 bytes of it) and its place: for the answer and the input,
    // Fail. At the end of the content, "Unexpected end-of-file" and what was
    // expected there.

    // A whole decimal integer: an optional "-", then "0" or a digit 1 to 9
    // followed by digits. No "+", no leading zeros, no "-0". On a stream
    // read on demand, a token is refused at the first byte that refuses it
    // whatever follows (a 20th digit is out of range), never waiting for
    // its end.
    std::int64_t ReadInteger(std::int64_t min, std::int64_t max, std::string_view what);

    // A whole number from 0 to 2^64 - 1 (a seed, a hash): "0" or a digit 1
    // to 9 followed by digits. No sign, no leading zeros.
    std::uint64_t ReadUnsigned(std::uint64_t min, std::uint64_t max, std::string_view what);

    // `count` integers into `values`, as `count` calls of ReadInteger would
    // read them: the same values, verdicts and messages, the i-th value (i
    // from 1) named `what` and "[i]", as "x[4]" (no name when `what` is
    // empty). It reads all `count` of this stream before it returns, so a
    // verifier that reads two streams a batch at a time meets the first
    // fault of this stream's batch before any of the other's. Blanks between
    // the values, as ReadInteger skips them; on a strict stream (Strict),
    // exactly one space between them, as ReadSpace reads it, and none
    // before the first. On a stream read on demand it reads value by value,
    // so that it never waits for bytes beyond the value it reads.
    void ReadIntegers(std::int64_t* values, std::size_t count, std::int64_t min, std::int64_t max,
                      std::string_view what);

    // A real number as ParseReal takes it, correctly rounded. A number below
    // the smallest double is 0 or a subnormal; one beyond the largest is out
    // of range.
    double ReadReal(double min, double max, std::string_view what);

    // `count` reals into `values`, as `count` calls of ReadReal would read
    // them: the same values, verdicts and messages, the i-th value (i from
    // 1) named `what` and "[i]". As ReadIntegers does, it reads all `count`
    // of this stream before it returns, takes blanks between the values (on
    // a strict stream exactly one space, and none before the first), and
    // reads value by value on a stream read on demand.
    void ReadReals(double* values, std::size_t count, double min, double max,
                   std::string_view what);

    // The bytes up to the next line feed, which is consumed; a carriage
    // return right before the line feed is not part of the line. At the end
    // of the content, the last line without a line feed; a stream at its end
    // is reported, as ReadToken reports it. On a strict stream the line feed
    // must be there, with no carriage return before it. At most MaxLength()
    // bytes.
    std::string ReadLine();

    // Skips bytes of `skipSet`, then returns the bytes up to the first byte of
    // `stopSet`, which stays the current character. Reaching the end before a
    // token starts is reported ("Unexpected end-of-file") unless EndMarker is
    // in `stopSet`, in which case the token may be empty. A byte 26 of the
    // content (ContentEnd::AtEndOfFile) is a byte like any other: it stops
    // the token when `stopSet` holds EndMarker. On a strict stream nothing
    // is skipped: a byte of `skipSet` there is reported. At most MaxLength()
    // bytes.
    std::string ReadToken(const CharSet& skipSet, const CharSet& stopSet);

    // Reads a token as ReadToken does, but gives it as a comment piece. When
    // the file can be read again the piece is the token's stretch and none of
    // it is held; otherwise the token is stored in `kept`, which the piece
    // shows, and costs its size.
    CommentPiece ReadTokenPiece(const CharSet& skipSet, const CharSet& stopSet, std::string& kept);

    // -- Strict reading, for input validators.
    // From now on, the readers skip nothing: ReadInteger, ReadReal,
    // ReadFixedReal, ReadWord and ReadToken start at the current byte, and
    // a byte they would have skipped (a blank, or for ReadToken a byte of
    // its skip set) is a violation; ReadLine wants its line feed, with no
    // carriage return before it. Messages then place what they report by
    // line and column (in bytes), both from 1. Every violation is reported
    // through Report, as a malformed token is.
    void Strict() { strict_ = true; }
    bool IsStrict() const { return strict_; }

    // Exactly one space (byte 32).
    void ReadSpace();

    // Exactly one line feed (byte 10); a carriage return is named as such.
    void ReadNewline();

    // Nothing at all remains.
    void ReadEndOfFile();

    // A word of `minLength` to `maxLength` bytes, each in `allowed`, ended
    // by a byte outside it or by the end; at most `maxLength` + 1 bytes of
    // it are held. On a stream that is not strict, Blanks are skipped first.
    std::string ReadWord(const CharSet& allowed, std::size_t minLength, std::size_t maxLength,
                         std::string_view what);

    // A decimal as a setter writes one: an optional "-", digits without a
    // leading zero (but "0" itself), then a point and `minDecimals` to
    // `maxDecimals` digits (no point when there are none); no exponent, and
    // no "-0", "-0.0" and the like. Its value is rounded correctly and must
    // lie within [min, max]. Decimals outside 0 <= minDecimals <= maxDecimals
    // are the caller's mistake, a Fail.
    double ReadFixedReal(double min, double max, int minDecimals, int maxDecimals,
                         std::string_view what);

    // -- Bytes one at a time.

    // The current character; EndMarker at the end, and at a byte 26 of the
    // content under ContentEnd::AtEndOfFile.
    unsigned char Current() const { return pending_ ? Arrive() : current_; }

    // Returns the current character and moves to the next. At the end it
    // returns EndMarker and stays there.
    unsigned char Advance();

    // True when the content is exhausted.
    bool AtEnd() const { return Current() == EndMarker && ended_; }

    // Advances while the current character is in `set`; stops at the end.
    void SkipChars(const CharSet& set);

    // Skips Blanks, then tells whether the stream is at its end.
    bool AtEndAfterBlanks();

    // -- Problems and places.

    // Ends the run with a problem of this stream: the outcome and message as
    // they are for the output; Fail with " (name)" added for input and answer.
    [[noreturn]] void Report(unsigned char outcome, const std::string& message) const;

    // The offset in the file of the current character: the bytes passed so
    // far. At the end, the length of the content.
    std::uint64_t Position() const;

    // The place of the token that starts at `offset`, or of the end when
    // `offset` is the end of the content: an offset as Position gives it, at
    // or after the start of the last token the stream has begun. Counted
    // only when asked, from the file read again where it can be; through a
    // pipe the lines and tokens of each block are counted as it goes.
    Place PlaceOf(std::uint64_t offset) const;

    // The place of the token that a reader has just returned, counted only
    // when asked, as PlaceOf counts: a checker that names where a wrong
    // number stands asks for it on the wrong one alone. Right after
    // ReadInteger, ReadReal or ReadToken, before this stream moves on. Its
    // column is that of the byte after the token.
    Place PlaceOfLastToken() const;

    // True when the file is a regular file, which can be read again at any
    // offset without moving the stream; false for a pipe or a terminal.
    bool CanReadAgain() const { return canReadAgain_; }

    // -- Scanning in bulk.

    // The current character and the bytes buffered behind it, never a 26
    // under ContentEnd::AtFirstByte26; empty exactly at the end.
    std::string_view Peek() const;

    // Moves past the first `count` bytes of Peek(), which must hold them;
    // moving past all of them loads the next block.
    void Consume(std::size_t count);

    // -- The file.

    void Close();

    // True while the stream holds a file: false before Open, when its file
    // could not be opened (a missing input or answer reads as empty) and
    // after Close.
    bool IsOpen() const { return file_ != -1; }

    const std::string& Name() const { return name_; }
    StreamRole Role() const { return role_; }

private:
    void Begin();
    unsigned char Arrive() const;
    void SkipToToken(const CharSet& skipSet, const CharSet& stopSet);
    [[noreturn]] void ReportTooLong(std::string_view kind, std::uint64_t start,
                                    std::string_view head) const;
    void LoadNext();
    void Refill();
    void CountPassed();

    unsigned char current_ = EndMarker;
    std::intptr_t file_ = -1;  // the platform's file handle, -1 when none
    std::string name_;
    StreamRole role_ = InputFile;

    // Bytes [next_, end_) of the buffer follow the current character, which
    // is next_[-1] while the stream is not at its end (ended_ false); none
    // of them is a 26 where a 26 ends the content. finished_ is set once
    // the file has shown the end of its content.
    // Allocated at the first Open and freed by the destructor.
    unsigned char* buffer_ = nullptr;
    const unsigned char* next_ = nullptr;
    const unsigned char* end_ = nullptr;
    bool ended_ = true;
    bool finished_ = true;
    ContentEnd contentEnd_ = ContentEnd::AtFirstByte26;
    // Reading on demand, the buffer is not refilled when its last byte has
    // been passed: pending_ tells that the current character has yet to
    // arrive, and no byte is current until then.
    bool onDemand_ = false;
    bool pending_ = false;
    std::size_t maxLength_ = 0;
    // The file offset of the buffer's first byte, and the bytes read there.
    std::uint64_t bufferStart_ = 0;
    std::size_t filled_ = 0;
    bool canReadAgain_ = false;
    // Where the stream's content starts in its file.
    std::uint64_t startOffset_ = 0;
    // Through a pipe, the lines and token starts of the blocks passed, and
    // whether the last of them ended inside a token.
    std::uint64_t passedLines_ = 0;
    std::uint64_t passedTokens_ = 0;
    bool passedInToken_ = false;
    // The bytes of the content before the line that the passed blocks end in.
    std::uint64_t passedLineStart_ = 0;
    bool strict_ = false;
};

extern InStream inputStream;   // argument 1, role InputFile
extern InStream outputStream;  // argument 2, role OutputFile
extern InStream answerStream;  // argument 3, role AnswerFile

// ---- Writing to the contestant ----------------------------------------------

namespace detail {
struct OutStreamAccess;
}  // namespace detail

// Bytes for the contestant's program in an interaction, written as they are
// and held in a buffer until Flush, or until it fills. The buffer is also
// sent, by the library, before a read of the contestant's stream has to
// wait for them and before a verdict is told, so that an interactor that
// forgot to flush cannot wait for an answer to a question still held here.
// A contestant who has stopped reading (the pipe's reader has gone) ends
// the run with WrongAnswer "Contestant stopped reading"; any other failure
// to write is Fail.
class OutStream {
public:
    OutStream() = default;
    ~OutStream();
    OutStream(const OutStream&) = delete;
    OutStream& operator=(const OutStream&) = delete;

    // Writes to standard output; `name` is what messages call it. A process
    // started without standard output ends the run with Fail.
    void OpenStandardOutput(const std::string& name);

    // Opens the existing named pipe `name` for writing, waiting until its
    // reader has opened it; anything else ends the run with Fail ("Can not
    // open file " + name).
    void Open(const std::string& name);

    // Formatted writes: text as its bytes, a char as one byte, every other
    // integer type in decimal, a double in the shortest form that reads
    // back as the same value. Writing to a stream that is not open is Fail.
    OutStream& operator<<(std::string_view text);
    OutStream& operator<<(const char* text) { return *this << std::string_view(text); }
    OutStream& operator<<(char byte) { return *this << std::string_view(&byte, 1); }
    OutStream& operator<<(double value);
    template <typename Integer,
              std::enable_if_t<std::is_integral_v<Integer> && !std::is_same_v<Integer, bool> &&
                                   !std::is_same_v<Integer, char>,
                               int> = 0>
    OutStream& operator<<(Integer value)
    {
        if constexpr (std::is_signed_v<Integer>)
            return WriteSigned(value);
        else
            return WriteUnsigned(value);
    }

    // Sends what the buffer holds, waiting while the reader is slow.
    void Flush();

    // Flushes, then ends the stream: its reader sees the end.
    void Close();

    bool IsOpen() const { return file_ != -1; }
    const std::string& Name() const { return name_; }

private:
    friend struct detail::OutStreamAccess;

    OutStream& WriteSigned(long long value);
    OutStream& WriteUnsigned(unsigned long long value);
    void WriteOut(std::string_view bytes);

    std::intptr_t file_ = -1;  // the platform's file handle, -1 when none
    std::string name_;
    std::string buffer_;
};

// Standard output under IcpcInteractive, the named pipe to the contestant
// under CmsCommunication; not open under the other conventions.
extern OutStream toContestant;

// For a protocol after whose last message nothing more may follow: closes
// toContestant (flushed), so that the contestant sees its end, then waits
// for the contestant's output to end. Anything but blanks before that end
// ends the run with ExtraOutput. In a run that is no interaction, the check
// that ReportVerdict makes of an Accepted output.
void ExpectEndOfOutput();

// ---- Building blocks --------------------------------------------------------

// The real numbers that ReadReal takes and compare-icpc compares: an
// optional sign ("+" or "-"), digits with an optional fraction (at least
// one digit in all, so ".5" and "5." are numbers), then an optional exponent
// ("e" or "E", an optional sign, digits). No hexadecimal, no "inf", no
// "nan", nothing after. Read in pieces, with memory of a few hundred bytes
// however long the token, and rounded correctly.
class RealScanner {
public:
    // The token's next bytes.
    void Feed(std::string_view bytes);
    // After the last piece: the value, or nothing when the bytes are no real
    // number. Beyond the largest double it is an infinity of the sign; below
    // the smallest, 0 or a subnormal.
    std::optional<double> Finish() const;

private:
    enum class State : unsigned char {
        Start,
        Sign,
        Whole,
        Point,
        Fraction,
        Exponent,
        ExponentSign,
        ExponentDigits,
        Bad
    };
    static constexpr int kept = 800;  // more digits never change the rounding

    State state_ = State::Start;
    bool negative_ = false;
    bool negativeExponent_ = false;
    bool anyDigit_ = false;
    // The significant digits, from the first other than 0; past `kept`, only
    // whether a dropped one was not 0.
    char digits_[kept];
    int digitCount_ = 0;
    bool droppedNonZero_ = false;
    // The power of ten of the first significant digit's place, from the
    // point: digits before the point count up, zeros after it down.
    std::int64_t pointShift_ = 0;
    std::int64_t exponent_ = 0;
};

// A whole token as RealScanner reads it; the usual short decimals go a
// faster way to the same value.
std::optional<double> ParseReal(std::string_view token);

// The ICPC default validator's rule: true when |expected - found| is at most
// `absolute` or at most `relative` times |expected|, and for equal values
// (equal infinities too); false when either value is NaN, and for an
// infinity against any other value. Inline, as a checker calls it once a
// number.
inline bool WithinTolerance(double expected, double found, double absolute, double relative)
{
    if (expected == found)
        return true;
    // Sizes as the larger of a value and its negation: one instruction on
    // most processors, with no library call. A NaN stays a NaN.
    auto size = [](double value) {
        const double negated = -value;
        return negated < value ? value : negated;
    };
    constexpr double largest = std::numeric_limits<double>::max();
    // The difference either way round is the same double; taken so, there
    // is no branch on which value is the larger.
    const double difference = size(expected - found);
    // A finite difference is one of two finite values, the usual case,
    // which needs no test of either. Otherwise an infinity or a NaN fails,
    // and two finite values whose difference overflows are still compared.
    if (!(difference <= largest) && !(size(expected) <= largest && size(found) <= largest))
        return false;
    return difference <= absolute || difference <= relative * size(expected);
}

// Maps a to z to A to Z and leaves every other byte as it is.
std::string UpperAscii(std::string text);

// What a message shows of a token, as the readers' messages show it: its
// first 20 bytes, and "..." after them when it has more.
std::string ShortenedToken(std::string_view token);

// The name of the n-th value in messages, "x[1]", "x[2]", ...: the `what`
// of a reader in a loop, counted up in place, so that nothing is built for
// a value that is read well.
class IndexedName {
public:
    // "name[0]", before the first Next.
    explicit IndexedName(std::string_view name);

    // The next index. Inline, as a checker counts once a value: the last
    // digit goes up unless it is a 9, and the carry is a call of its own.
    void Next()
    {
        char& last = text_[text_.size() - 2];
        if (last != '9')
            ++last;
        else
            Carry();
    }

    std::string_view View() const { return text_; }

private:
    void Carry();

    std::string text_;
};

// Sets the text attribute (Windows console colours: 7 grey, 10 light green,
// 11 light cyan, 12 light red) of standard output; ignored when it is no
// console or terminal, and under every convention but ours. Flushes the
// C library's stdout first, so that what the program printed there comes out
// in the colour it was printed in.
void SetConsoleColor(std::uint16_t attribute);

// Writes `text` to standard output in colour `attribute`, then returns to 7,
// after what the program printed through the C library's stdout.
// On a terminal, control codes are shown as "?", so that a contestant's
// bytes in a comment cannot steer the jury's terminal: bytes below 32 and 127,
// bytes 128 to 159 outside a valid UTF-8 sequence, and the UTF-8 forms of
// U+0080 to U+009F (one "?" each); other valid UTF-8 and other bytes stay.
// Does nothing when a result file is named, since the file carries the
// verdict, and under every convention but ours.
void WriteColored(std::uint16_t attribute, std::string_view text);

// Writes `text` to a C stream of the verifier's own, for an XML element's
// content (as in the XML result file): bytes below 32 become ".",
// "&" becomes "&amp;", "<" becomes "&lt;", bytes of 128 or more become "?".
void WriteXmlEscaped(std::FILE* file, std::string_view text);

// XML result names by code; only codes 0 to 3 are ever written.
inline constexpr std::string_view outcomeNames[8] = {
    "accepted",       "wrong-answer",        "presentation-error", "fail",
    "run-time-error", "time-limit-exceeded", "compilation-error",  "security-violation",
};

}  // namespace quelvar

#endif
