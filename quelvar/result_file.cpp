// The result file, in its plain and its XML form.
#include "result_file.h"

#include "comment.h"
#include "platform.h"
#include "streams.h"
#include "xml_escape.h"

#include <quelvar/quelvar.h>

#include <cstring>

namespace quelvar {

namespace {

// The record goes out through a small buffer: the escaped comment comes in
// pieces of a few bytes, and none of them should cost a system call. Once a
// write has failed, nothing more is written.
class Writer {
public:
    explicit Writer(platform::File file) : file_(file) {}

    void Write(std::string_view bytes)
    {
        if (bytes.empty())
            return;
        if (bytes.size() > sizeof buffer_ - used_) {
            Flush();
            // A long comment goes out as it is, without a copy.
            if (bytes.size() >= sizeof buffer_) {
                failed_ = failed_ || !platform::WriteAll(file_, bytes);
                return;
            }
        }
        std::memcpy(buffer_ + used_, bytes.data(), bytes.size());
        used_ += bytes.size();
    }

    // Writes what is buffered. True when every byte so far reached the file.
    bool Flush()
    {
        if (used_ > 0)
            failed_ = failed_ || !platform::WriteAll(file_, std::string_view(buffer_, used_));
        used_ = 0;
        return !failed_;
    }

private:
    platform::File file_;
    char buffer_[4096];
    std::size_t used_ = 0;
    bool failed_ = false;
};

// Each returns the stream of a stretch of the comment that could not be
// read again, or null.
const InStream* WritePlain(Writer& out, unsigned char code, std::string_view verdictText,
                           const std::vector<CommentPiece>& comment)
{
    const char digit = static_cast<char>('0' + code);
    out.Write(".Quelvar Result Number = ");
    out.Write(std::string_view(&digit, 1));
    out.Write("\r\n.Result name (optional) = ");
    out.Write(verdictText);
    out.Write("\r\n.Check Comments = ");
    const InStream* unread =
        WriteCommentBlocks(comment, [&out](std::string_view block) { out.Write(block); });
    out.Write("\r\n");
    return unread;
}

const InStream* WriteXml(Writer& out, unsigned char code, const std::vector<CommentPiece>& comment)
{
    out.Write("<result outcome = \"");
    out.Write(outcomeNames[code]);
    out.Write("\">");
    const InStream* unread = WriteCommentBlocks(comment, [&out](std::string_view block) {
        EscapeXml(block, [&out](std::string_view piece) { out.Write(piece); });
    });
    out.Write("</result>\r\n");
    return unread;
}

// True when `file` is one of the files the run reads: one that a stream
// holds, even if renamed since, or one that arguments 1 to 3 name, whether
// or not its stream was opened before the run ended.
bool IsReadByTheRun(platform::File file)
{
    if (IsReadByAStream(file))
        return true;
    for (const std::string& name : streamFileNames)
        if (platform::IsFileNamed(file, name))
            return true;
    return false;
}

// Opens the result file for writing, but only when it is none of the files
// the run reads; one that this call created for nothing is removed again.
platform::File OpenResultFile(const std::string& name, bool& created)
{
    platform::File file = platform::OpenForWriting(name, created);
    if (file == platform::noFile || !IsReadByTheRun(file))
        return file;
    platform::Close(file);
    if (created)
        platform::Remove(name);
    return platform::noFile;
}

}  // namespace

bool WriteResultFile(const std::string& name, bool xml, unsigned char code,
                     std::string_view verdictText, const std::vector<CommentPiece>& comment,
                     const InStream*& unread)
{
    bool created = false;
    platform::File file = OpenResultFile(name, created);
    if (file == platform::noFile)
        return false;
    // Truncated only now: truncating first would destroy the jury's answer
    // if it were named twice.
    bool whole = platform::Truncate(file);
    if (whole) {
        Writer out(file);
        unread = xml ? WriteXml(out, code, comment) : WritePlain(out, code, verdictText, comment);
        whole = out.Flush() && unread == nullptr;
    }
    // A testing system would take a partial record for a verdict: a result
    // file that could not be written whole holds none.
    if (!whole)
        platform::Truncate(file);
    bool closed = platform::Close(file);
    if (whole && closed)
        return true;
    if (created) {
        platform::Remove(name);
    } else if (!closed) {
        // The failed close may have lost the end of the record.
        bool made = false;
        platform::File again = OpenResultFile(name, made);
        if (again != platform::noFile) {
            platform::Truncate(again);
            platform::Close(again);
            if (made)
                platform::Remove(name);
        }
    }
    return false;
}

}  // namespace quelvar
