// Files written whole, in place of their name, and only where that is safe.
#include "channels/written_file.h"

#include "core/once_per_run.h"
#include "core/run_settings.h"
#include "streams/streams.h"

#include <utility>

namespace quelvar {

namespace {

platform::File alsoRead = platform::noFile;

constexpr std::string_view temporaryLetters = "abcdefghijklmnop";

// Gives the bytes of an earlier file to the sink, then a line feed unless
// they end with one. False when the file cannot be read to its end or the
// sink fails: the earlier content would be lost.
bool CopyEarlier(platform::File file, const ContentSink& sink)
{
    unsigned char buffer[4096];
    unsigned char last = '\n';
    for (;;) {
        std::ptrdiff_t count = platform::Read(file, buffer, sizeof buffer);
        if (count < 0)
            return false;
        if (count == 0)
            break;
        auto size = static_cast<std::size_t>(count);
        last = buffer[size - 1];
        if (!sink(std::string_view(reinterpret_cast<const char*>(buffer), size)))
            return false;
    }
    return last == '\n' || sink("\n");
}

}  // namespace

void AlsoReadByTheRun(platform::File file)
{
    alsoRead = file;
}

QUELVAR_ONCE_PER_RUN WrittenFile::WrittenFile(std::string name, Earlier earlier,
                                              Recognise recognise)
    : name_(std::move(name)), earlier_(earlier), recognise_(recognise)
{
    temporary_ = name_ + "." + std::to_string(platform::ProcessNumber());
    letter_ = temporary_.size();
    temporary_ += temporaryLetters[0];
    temporary_ += ".tmp";
}

// True when the name leads to one of the files the run reads: one that a
// stream holds, even if renamed since, one that the command line named,
// whether or not its stream has opened, or standard input where it is read.
QUELVAR_ONCE_PER_RUN bool WrittenFile::IsReadByTheRun() const
{
    if (IsReadByAStream(name_))
        return true;
    if (alsoRead != platform::noFile && platform::IsFileNamed(alsoRead, name_))
        return true;
    const RunSettings& settings = Settings();
    for (const std::string* read :
         {&settings.inputName, &settings.outputName, &settings.answerName})
        if (!read->empty() && platform::SameNamedFile(*read, name_))
            return true;
    return false;
}

// True when the file at the name holds content that the run does not
// write, which is then someone else's (the jury's file, named where the
// result file is expected, say), or content that cannot be read to tell.
QUELVAR_ONCE_PER_RUN bool WrittenFile::IsSomeoneElses() const
{
    if (earlier_ != Earlier::Recognised)
        return false;
    platform::File file = platform::OpenEarlierForReading(name_);
    if (file == platform::noFile)
        return true;
    unsigned char head[earlierHeadSize];
    std::size_t size = 0;
    std::ptrdiff_t count = 1;
    while (size < sizeof head &&
           (count = platform::Read(file, head + size, sizeof head - size)) > 0)
        size += static_cast<std::size_t>(count);
    platform::Close(file);
    return count < 0 ||
           (size > 0 && !recognise_(std::string_view(reinterpret_cast<const char*>(head), size)));
}

QUELVAR_ONCE_PER_RUN void WrittenFile::ClearStale() const
{
    if (!IsNamed() || earlier_ == Earlier::Extended ||
        platform::InspectTarget(name_) != platform::Target::Replaceable || IsReadByTheRun() ||
        IsSomeoneElses())
        return;
    if (!QUELVAR_SYSTEM(Remove)(name_))
        platform::Empty(name_);
}

QUELVAR_ONCE_PER_RUN void WrittenFile::Withdraw() const
{
    if (IsNamed() && platform::InspectTarget(name_) == platform::Target::Replaceable &&
        !IsReadByTheRun())
        QUELVAR_SYSTEM(Remove)(name_);
}

QUELVAR_ONCE_PER_RUN platform::File WrittenFile::CreateTemporary()
{
    // A file of that name can only be left by a killed run whose process
    // number this one has, or planted: never opened, another name is taken.
    for (char letter : temporaryLetters) {
        temporary_[letter_] = letter;
        bool taken = false;
        platform::File file = QUELVAR_SYSTEM(CreateNew)(temporary_, taken);
        if (file != platform::noFile || !taken)
            return file;
    }
    return platform::noFile;
}

QUELVAR_ONCE_PER_RUN bool WrittenFile::Write(ContentSource source)
{
    platform::Target target = platform::InspectTarget(name_);
    if (target == platform::Target::Refused)
        return false;
    // A missing name could still be a file the run reads: an answer that does
    // not exist is read as empty, and so is the file made under its name. An
    // empty file is made there first, to be compared, and is all that a run
    // killed from here on leaves.
    bool placed = false;
    if (target == platform::Target::Missing) {
        bool taken = false;
        platform::File file = QUELVAR_SYSTEM(CreateNew)(name_, taken);
        if (file == platform::noFile) {
            // Made by a concurrent run in between: it may be replaced as well.
            if (!taken || platform::InspectTarget(name_) != platform::Target::Replaceable)
                return false;
        } else {
            placed = true;
            QUELVAR_SYSTEM(Close)(file);
        }
    }
    if (IsReadByTheRun() || (!placed && IsSomeoneElses())) {
        if (placed)
            QUELVAR_SYSTEM(Remove)(name_);
        return false;
    }
    platform::File earlier = platform::noFile;
    if (earlier_ == Earlier::Extended && !placed) {
        earlier = platform::OpenEarlierForReading(name_);
        if (earlier == platform::noFile)
            return false;
    }

    platform::File file = CreateTemporary();
    if (file == platform::noFile) {
        if (earlier != platform::noFile)
            platform::Close(earlier);
        if (placed)
            QUELVAR_SYSTEM(Remove)(name_);
        return false;
    }
    bool written = true;
    auto write = [&written, file](std::string_view bytes) {
        written = written && QUELVAR_SYSTEM(WriteAll)(file, bytes);
        return written;
    };
    const ContentSink sink = write;
    if (earlier != platform::noFile) {
        written = CopyEarlier(earlier, sink);
        platform::Close(earlier);
    }
    bool whole = true;
    if (written)
        whole = source(sink);
    // A failed close may have lost the end of the content.
    bool closed = QUELVAR_SYSTEM(Close)(file);
    if (written && closed && whole && QUELVAR_SYSTEM(Rename)(temporary_, name_))
        return true;
    QUELVAR_SYSTEM(Remove)(temporary_);
    if (placed)
        QUELVAR_SYSTEM(Remove)(name_);
    return false;
}

}  // namespace quelvar
