// The readers' messages.
#include "streams/reader_reports.h"

#include "blank_bytes.h"
#include "core/once_per_run.h"

#include <quelvar/quelvar.h>

namespace quelvar {

namespace {

// An empty `what` gives no prefix, so the message opens with "expected"; "n" gives "n: ".
QUELVAR_ONCE_PER_RUN std::string Subject(std::string_view what)
{
    return what.empty() ? std::string() : std::string(what) + ": ";
}

// The current byte as a message names it: the blanks and the other control
// bytes by name, any other byte as the head of the token it starts, which
// is read on, since the run is ending.
QUELVAR_ONCE_PER_RUN std::string Found(InStream& stream)
{
    switch (stream.Current()) {
    case ' ':
        return "a space";
    case '\n':
        return "a line feed";
    case '\r':
        return "a carriage return";
    case '\t':
        return "a tab";
    default:
        break;
    }
    // Settled before the tests below, which take the current character for a byte of the content:
    // at the end there is none to name.
    if (stream.AtEnd())
        return "the end of the file";
    unsigned char byte = stream.Current();
    // Control bytes are told by number, so byte 0 reads as "byte 0". Bytes from 128 up fall
    // through and are shown as part of a token.
    if (byte < 32 || byte == 127)
        return "byte " + std::to_string(byte);
    TokenHead head;
    // Stops once the head is full, so a token of any length costs only a bounded read. Each
    // Advance moves the stream, so its position no longer marks where the token began.
    while (!head.Full() && !stream.AtEnd() && !IsBlank(stream.Current())) {
        char next = static_cast<char>(stream.Advance());
        head.Add(std::string_view(&next, 1));
    }
    return "\"" + head.Shown() + "\"";
}

}  // namespace

QUELVAR_ONCE_PER_RUN std::string PlaceText(const InStream& stream, const Place& place)
{
    // A strict stream refuses stray blanks, which a token count would not locate, so there the
    // column is told instead.
    return " (line " + std::to_string(place.line) +
           (stream.IsStrict() ? ", column " + std::to_string(place.column)
                              : ", token " + std::to_string(place.token)) +
           ")";
}

QUELVAR_ONCE_PER_RUN void ReportMalformed(const InStream& stream, std::uint64_t start,
                                          std::string_view what, std::string_view kind,
                                          const TokenHead& head)
{
    // Placed by `start`, not by the current position: the reader may already have consumed pieces
    // of the token.
    stream.Report(PresentationError, Subject(what) + "expected " + std::string(kind) +
                                         ", found \"" + head.Shown() + "\"" +
                                         PlaceText(stream, stream.PlaceOf(start)));
}

QUELVAR_ONCE_PER_RUN void ReportOutside(const InStream& stream, std::uint64_t start,
                                        std::string_view what, const TokenHead& head,
                                        const std::string& min, const std::string& max)
{
    // Joined by " = " rather than Subject's ": ", since the value follows: "n = 7 is outside [0,
    // 5]".
    std::string subject = what.empty() ? std::string() : std::string(what) + " = ";
    // A wrong answer, not a presentation error: the token is well formed and only its value is
    // refused. It is shown as written, so a number of 20 digits, which has no 64-bit value here,
    // can still be told.
    stream.Report(WrongAnswer, subject + head.Shown() + " is outside [" + min + ", " + max + "]" +
                                   PlaceText(stream, stream.PlaceOf(start)));
}

QUELVAR_ONCE_PER_RUN void ReportFound(InStream& stream, std::string_view what,
                                      std::string_view kind)
{
    // Placed before the bytes shown are read past.
    std::string place = PlaceText(stream, stream.PlaceOf(stream.Position()));
    std::string found = Found(stream);
    stream.Report(PresentationError,
                  Subject(what) + "expected " + std::string(kind) + ", found " + found + place);
}

QUELVAR_ONCE_PER_RUN void ReportNoToken(InStream& stream, std::string_view kind,
                                        std::string_view what)
{
    // ReportFound does not return, so what follows is for streams that are not strict. Their
    // readers have skipped the blanks already, which leaves the end as the only reason to be here.
    if (stream.IsStrict())
        ReportFound(stream, what, kind);
    std::string wanted = "Unexpected end-of-file: expected " + std::string(kind);
    if (!what.empty())
        wanted += " for " + std::string(what);
    stream.Report(PresentationError, wanted + PlaceText(stream, stream.PlaceOf(stream.Position())));
}

}  // namespace quelvar
