// Input streams: a file read through a buffer, with one byte of look-ahead,
// or, read on demand, none past what an operation has needed.
#include "blank_bytes.h"
#include "conventions/convention.h"
#include "core/block_size.h"
#include "core/once_per_run.h"
#include "platform/platform.h"
#include "streams/interaction.h"
#include "streams/reader_reports.h"
#include "streams/streams.h"

#include <quelvar/quelvar.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

namespace quelvar {

namespace {

#ifdef QUELVAR_BUFFER_SIZE
constexpr std::size_t bufferSize = QUELVAR_BUFFER_SIZE;
#else
constexpr std::size_t bufferSize = blockSize;
#endif
static_assert(bufferSize > 0, "the stream buffer needs room for a byte");

// The open files of the streams, by stream. Never destroyed: a verifier's
// own stream may close its file in a static destructor that runs after a
// static table would be gone.
std::vector<std::pair<const InStream*, platform::File>>& OpenFiles()
{
    static auto* const files = new std::vector<std::pair<const InStream*, platform::File>>;
    return *files;
}

// AtEndAfterBlanks where the blanks may run past the block, apart from it.
#if defined(__GNUC__) || defined(__clang__)
#define QUELVAR_OUT_OF_LINE __attribute__((noinline))
#elif defined(_MSC_VER)
#define QUELVAR_OUT_OF_LINE __declspec(noinline)
#else
#define QUELVAR_OUT_OF_LINE
#endif

QUELVAR_OUT_OF_LINE bool SkipBlanksToTheEnd(InStream& stream)
{
    stream.SkipChars(Blanks);
    return stream.AtEnd();
}

}  // namespace

platform::File FileOf(const InStream& stream)
{
    for (const auto& [holder, file] : OpenFiles())
        if (holder == &stream)
            return file;
    return platform::noFile;
}

InStream inputStream;
InStream outputStream;
InStream answerStream;

InStream::InStream() = default;

InStream::~InStream()
{
    Close();
    delete[] buffer_;
}

QUELVAR_ONCE_PER_RUN void InStream::Open(const std::string& name, StreamRole role)
{
    Close();
    name_ = name;
    role_ = role;
    current_ = EndMarker;
    ended_ = true;
    platform::OpenFailure failure;
    file_ = platform::OpenForReading(name, failure);
    if (file_ == platform::noFile) {
        // A jury file that does not exist is an empty one. An output that
        // does not exist, is a directory or is still being written is the
        // contestant's doing; any other failure comes from the machine or the
        // testing system, and no verdict may be given on what was not read.
        using platform::OpenFailure;
        if (failure == OpenFailure::NotFound && role != OutputFile)
            return;
        if (role == OutputFile && failure != OpenFailure::Other)
            Report(PresentationError, "File not found " + name);
        Report(Fail, "Can not open file " + name);
    }
    Begin();
}

void InStream::OpenStandardInput(const std::string& name, StreamRole role)
{
    Close();
    name_ = name;
    role_ = role;
    current_ = EndMarker;
    ended_ = true;
    file_ = platform::StandardInput();
    if (file_ == platform::noFile)
        Report(Fail, "Standard input is not open");
    Begin();
}

// Registers a file just opened, sets up the buffer over it and loads the
// first character.
void InStream::Begin()
{
    OpenFiles().emplace_back(this, file_);
    if (buffer_ == nullptr)
        buffer_ = new unsigned char[bufferSize];
    next_ = end_ = buffer_;
    finished_ = false;
    canReadAgain_ = platform::IsRegularFile(file_);
    // Standard input may come at an offset other than 0, where positional
    // reads must start counting.
    bufferStart_ = canReadAgain_ ? QUELVAR_SYSTEM(Offset)(file_) : 0;
    startOffset_ = bufferStart_;
    passedLines_ = passedTokens_ = 0;
    passedInToken_ = false;
    passedLineStart_ = 0;
    filled_ = 0;
    if (onDemand_)
        pending_ = true;
    else
        Refill();
}

// Loads the next block of the file into the buffer and makes its first byte
// the current character, or marks the end of the content.
void InStream::Refill()
{
    current_ = EndMarker;
    ended_ = true;
    pending_ = false;
    if (finished_)
        return;
    // A peer that waits for what was written to it before it writes again
    // must have it before this read can return.
    if (onDemand_)
        SendMessagesBeforeWaiting();
    // The block is about to go: a pipe's places must be counted now.
    if (!canReadAgain_)
        CountPassed();
    std::ptrdiff_t count = QUELVAR_SYSTEM(Read)(file_, buffer_, bufferSize);
    if (count < 0)
        Report(Fail, "Read error" + name_);
    bufferStart_ += filled_;
    filled_ = static_cast<std::size_t>(count);
    const unsigned char* start = buffer_;
    const unsigned char* stop = start + count;
    // Where the convention says so, the content ends at the first byte 26;
    // nothing after it is delivered.
    const void* marker = contentEnd_ == ContentEnd::AtFirstByte26
                             ? std::memchr(start, EndMarker, static_cast<std::size_t>(count))
                             : nullptr;
    if (marker != nullptr) {
        stop = static_cast<const unsigned char*>(marker);
        finished_ = true;
    }
    if (count == 0)
        finished_ = true;
    if (start == stop) {
        next_ = end_ = start;
        return;
    }
    current_ = *start;
    ended_ = false;
    next_ = start + 1;
    end_ = stop;
}

void InStream::LoadNext()
{
    if (next_ < end_)
        current_ = *next_++;
    else if (onDemand_ && !finished_)
        pending_ = true;
    else
        Refill();
}

// The current character of a stream read on demand, once it has arrived.
// A stream is const to its readers, but reading is what a pending
// character asks for; only a stream that was opened, and so is no const
// object, is ever pending.
unsigned char InStream::Arrive() const
{
    const_cast<InStream*>(this)->Refill();
    return current_;
}

unsigned char InStream::Advance()
{
    unsigned char result = Current();
    if (!ended_)
        LoadNext();
    return result;
}

void InStream::SkipChars(const CharSet& set)
{
    // The usual case between tokens: nothing to skip, or one byte.
    if (AtEnd() || !set.Contains(current_))
        return;
    if (next_ < end_ && !set.Contains(*next_)) {
        current_ = *next_++;
        return;
    }
    while (!AtEnd() && set.Contains(current_)) {
        const unsigned char* p =
            std::find_if_not(next_, end_, [&](unsigned char byte) { return set.Contains(byte); });
        next_ = p;
        LoadNext();
    }
}

bool InStream::AtEndAfterBlanks()
{
    // The usual case between tokens, a few blanks and then a token in this
    // block, by the blanks' comparisons rather than the set's table; the
    // rest goes on in a call of its own, so that this keeps no register
    // for after one.
    if (!pending_ && current_ != EndMarker) {
        for (const unsigned char* p = next_ - 1; p < end_; ++p) {
            if (!IsBlank(*p)) {
                current_ = *p;
                next_ = p + 1;
                return false;
            }
        }
    }
    return SkipBlanksToTheEnd(*this);
}

// Skips to where a token starts; reaching the end first is reported unless
// EndMarker may stop the token.
void InStream::SkipToToken(const CharSet& skipSet, const CharSet& stopSet)
{
    if (strict_) {
        // What would have been skipped is where the token must start.
        if (AtEnd() ? !stopSet.Contains(EndMarker) : skipSet.Contains(current_))
            ReportFound(*this, "", "a token");
        return;
    }
    SkipChars(skipSet);
    if (AtEnd() && !stopSet.Contains(EndMarker))
        Report(PresentationError, "Unexpected end-of-file");
}

std::size_t InStream::MaxLength() const
{
    if (maxLength_ != 0)
        return maxLength_;
    return onDemand_ ? onDemandMaxLength : std::numeric_limits<std::size_t>::max();
}

// "expected a token of at most 16777216 bytes, found "11111111111111111111..."
// (line 1, token 1)"
void InStream::ReportTooLong(std::string_view kind, std::uint64_t start,
                             std::string_view head) const
{
    constexpr std::size_t shown = 20;
    Place place = PlaceOf(start);
    Report(PresentationError,
           "expected " + std::string(kind) + " of at most " + std::to_string(MaxLength()) +
               " bytes, found \"" + std::string(head.substr(0, shown)) + "...\" (line " +
               std::to_string(place.line) + ", token " + std::to_string(place.token) + ")");
}

std::string InStream::ReadToken(const CharSet& skipSet, const CharSet& stopSet)
{
    SkipToToken(skipSet, stopSet);
    const std::uint64_t start = Position();
    const std::size_t maxLength = MaxLength();
    std::string token;
    while (!AtEnd() && !stopSet.Contains(current_)) {
        // The current character is next_[-1]: append it with the run behind it.
        const unsigned char* p =
            std::find_if(next_, end_, [&](unsigned char byte) { return stopSet.Contains(byte); });
        token.append(reinterpret_cast<const char*>(next_ - 1), reinterpret_cast<const char*>(p));
        next_ = p;
        // Refused before the next byte is waited for: the token may not end.
        if (token.size() > maxLength)
            ReportTooLong("a token", start, token);
        LoadNext();
    }
    return token;
}

std::uint64_t InStream::Position() const
{
    // A character yet to arrive lies just past the buffer.
    const unsigned char* at = pending_ || ended_ ? end_ : next_ - 1;
    return bufferStart_ + static_cast<std::uint64_t>(at - buffer_);
}

CommentPiece InStream::ReadTokenPiece(const CharSet& skipSet, const CharSet& stopSet,
                                      std::string& kept)
{
    if (!canReadAgain_) {
        kept = ReadToken(skipSet, stopSet);
        return CommentPiece(kept);
    }
    SkipToToken(skipSet, stopSet);
    std::uint64_t start = Position();
    while (!AtEnd() && !stopSet.Contains(current_)) {
        next_ =
            std::find_if(next_, end_, [&](unsigned char byte) { return stopSet.Contains(byte); });
        LoadNext();
    }
    return CommentPiece::Stretch(*this, start, Position() - start);
}

std::string_view InStream::Peek() const
{
    if (AtEnd())
        return {};
    const unsigned char* current = next_ - 1;
    return {reinterpret_cast<const char*>(current), static_cast<std::size_t>(end_ - current)};
}

void InStream::Consume(std::size_t count)
{
    if (count == 0)
        return;
    next_ += count - 1;
    LoadNext();
}

void InStream::Report(unsigned char outcome, const std::string& message) const
{
    // The stream being judged: the output, or an input validator's input.
    if (role_ == OutputFile || (this == &inputStream && ChosenRules().judgesInput))
        ReportVerdict(outcome, message);
    ReportVerdict(Fail, FailComment(*this, message));
}

QUELVAR_ONCE_PER_RUN std::string FailComment(const InStream& stream, const std::string& message)
{
    if (stream.Role() == OutputFile)
        return message;
    return message + " (" + stream.Name() + ")";
}

std::string ReadErrorComment(const InStream& stream)
{
    return FailComment(stream, "Read error" + stream.Name());
}

QUELVAR_ONCE_PER_RUN void InStream::Close()
{
    if (file_ == platform::noFile)
        return;
    auto& files = OpenFiles();
    // Missing only when the run ran out of memory as the file was registered.
    auto entry = std::find_if(files.begin(), files.end(),
                              [this](const auto& open) { return open.first == this; });
    if (entry != files.end())
        files.erase(entry);
    QUELVAR_SYSTEM(Close)(file_);
    file_ = platform::noFile;
    if (pending_) {
        current_ = EndMarker;
        ended_ = true;
    }
    pending_ = false;
}

void CloseStreams()
{
    inputStream.Close();
    outputStream.Close();
    answerStream.Close();
}

bool IsReadByAStream(const std::string& name)
{
    for (const auto& [holder, held] : OpenFiles())
        if (platform::IsFileNamed(held, name))
            return true;
    return false;
}

std::ptrdiff_t ReadAgain(const InStream& stream, std::uint64_t offset, unsigned char* buffer,
                         std::size_t size)
{
    platform::File file = FileOf(stream);
    if (file == platform::noFile || !stream.CanReadAgain())
        return -1;
    return QUELVAR_SYSTEM(ReadAt)(file, offset, buffer, size);
}

}  // namespace quelvar
