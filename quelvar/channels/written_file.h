// Every file that a run writes goes through here: the result file, the
// feedback files, and whatever a later convention adds. A file written is
// never one that the run reads, never a pipe or a device that could make the
// run wait, never a file planted by someone else; and it is whole or absent:
// the content goes into a new file beside it, which then takes its name in
// one step, so that whoever reads the name, even after a kill or beside a
// concurrent run, finds no partial content.
#ifndef QUELVAR_WRITTEN_FILE_H
#define QUELVAR_WRITTEN_FILE_H

#include "platform/platform.h"

#include <quelvar/quelvar.h>

#include <string>
#include <string_view>

namespace quelvar {

// Takes the bytes of a file's content in order; false once a write failed.
using ContentSink = detail::CallableRef<bool(std::string_view)>;

// Gives the whole content to the sink; false when it could not give all of
// it (a stretch of a comment cut short: see CutStretch).
using ContentSource = detail::CallableRef<bool(const ContentSink&)>;

// What becomes of a regular file found under the name, an earlier run's or
// someone else's.
enum class Earlier : unsigned char {
    // An earlier run's: removed as the run starts, and replaced.
    Replaced,
    // The same where it is empty or `Recognise` knows its first bytes as
    // content the run writes; any other content is someone else's, and is
    // neither removed nor replaced.
    Recognised,
    // An earlier pass's: kept as the run starts, and the new content follows
    // its bytes, on a line of its own.
    Extended,
};

// True when `head`, the first bytes of a file (as many as earlierHeadSize,
// fewer only where the file is shorter), begins content of the run's kind.
using Recognise = bool (*)(std::string_view head);
inline constexpr std::size_t earlierHeadSize = 128;

class WrittenFile {
public:
    WrittenFile() = default;

    // Names the file, and builds at once every name that writing it needs:
    // the report of running out of memory writes files too, and must not
    // then need memory that grows with a name.
    explicit WrittenFile(std::string name, Earlier earlier = Earlier::Replaced,
                         Recognise recognise = nullptr);

    bool IsNamed() const { return !name_.empty(); }
    const std::string& Name() const { return name_; }

    // Removes what an earlier run left under the name, so that a run killed
    // before its verdict leaves none of an earlier one; emptied instead
    // where it cannot be removed. Left alone when it is a file of the run,
    // one that Write would refuse, or one to be Extended.
    void ClearStale() const;

    // Takes back what this run wrote under the name, when a later turn of
    // the run makes it wrong to leave: removes it, with the same care as
    // ClearStale, but never leaves it emptied, since an empty file is still
    // a file that its reader would take.
    void Withdraw() const;

    // Writes the content in place of the file, whole, or nothing at all;
    // after the earlier file's bytes where it is Extended.
    // False when the name is refused (a file the run reads, a link, a
    // directory, a pipe, a device, content that is not Recognised, an
    // earlier file to extend that cannot be read), or the content cannot be
    // given whole, written, closed or put in place.
    bool Write(ContentSource source);

private:
    bool IsReadByTheRun() const;
    bool IsSomeoneElses() const;
    platform::File CreateTemporary();

    std::string name_;
    Earlier earlier_ = Earlier::Replaced;
    Recognise recognise_ = nullptr;
    // Beside the file, so that the rename stays within one file system; one
    // letter of it is changed in place if an earlier file has taken it.
    std::string temporary_;
    std::size_t letter_ = 0;
};

// A handle read by the run that no stream holds yet, like the standard input
// that the ICPC convention opens as the output after it has cleared its
// files: it is never written either.
void AlsoReadByTheRun(platform::File file);

}  // namespace quelvar

#endif
