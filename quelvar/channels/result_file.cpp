// The result file, in its plain and its XML form.
#include "channels/result_file.h"

#include "channels/comment_pieces.h"
#include "channels/written_file.h"
#include "channels/xml_escape.h"
#include "core/once_per_run.h"
#include "platform/platform.h"
#include "streams/streams.h"

#include <quelvar/quelvar.h>

#include <cstring>

namespace quelvar {

namespace {

// The record goes out through a small buffer: the escaped comment comes in
// pieces of a few bytes, and none of them should cost a system call. Once a
// write has failed, nothing more is written.
class Writer {
public:
    explicit Writer(const ContentSink& sink) : sink_(sink) {}

    void Write(std::string_view bytes)
    {
        if (bytes.empty())
            return;
        if (bytes.size() > sizeof buffer_ - used_) {
            Flush();
            // A long comment goes out as it is, without a copy.
            if (bytes.size() >= sizeof buffer_) {
                failed_ = failed_ || !sink_(bytes);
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
            failed_ = failed_ || !sink_(std::string_view(buffer_, used_));
        used_ = 0;
        return !failed_;
    }

private:
    const ContentSink& sink_;
    char buffer_[4096];
    std::size_t used_ = 0;
    bool failed_ = false;
};

// Each returns false when a stretch of the comment could not be read again.
QUELVAR_ONCE_PER_RUN bool WritePlain(Writer& out, unsigned char code, std::string_view verdictText,
                                     const std::vector<CommentPiece>& comment)
{
    const char digit = static_cast<char>('0' + code);
    out.Write(".Quelvar Result Number = ");
    out.Write(std::string_view(&digit, 1));
    out.Write("\r\n.Result name (optional) = ");
    out.Write(verdictText);
    out.Write("\r\n.Check Comments = ");
    bool whole = WriteCommentBlocks(comment, [&out](std::string_view block) { out.Write(block); });
    out.Write("\r\n");
    return whole;
}

QUELVAR_ONCE_PER_RUN bool WriteXml(Writer& out, unsigned char code,
                                   const std::vector<CommentPiece>& comment)
{
    out.Write("<result outcome = \"");
    out.Write(outcomeNames[code]);
    out.Write("\">");
    bool whole = WriteCommentBlocks(comment, [&out](std::string_view block) {
        EscapeXml(block, [&out](std::string_view piece) { out.Write(piece); });
    });
    out.Write("</result>\r\n");
    return whole;
}

// True when `head` begins a record of ours, in either form: a result file
// that holds anything else is someone else's file (a testing system may add
// the name of one of the jury's to the command line), never to be replaced.
QUELVAR_ONCE_PER_RUN bool IsRecordHead(std::string_view head)
{
    constexpr std::string_view plainStart = ".Quelvar Result Number = ";
    constexpr std::string_view plainNext = "\r\n.Result name (optional) = ";
    constexpr std::string_view xmlStart = "<result outcome = \"";
    constexpr unsigned char lastCode = Fail;
    auto startsWith = [](std::string_view text, std::string_view start) {
        return text.substr(0, start.size()) == start;
    };
    if (startsWith(head, plainStart)) {
        head.remove_prefix(plainStart.size());
        return !head.empty() && head[0] >= '0' && head[0] <= '0' + lastCode &&
               startsWith(head.substr(1), plainNext);
    }
    if (!startsWith(head, xmlStart))
        return false;
    head.remove_prefix(xmlStart.size());
    // Without a string built: the report of running out of memory comes
    // here too.
    for (unsigned char code = 0; code <= lastCode; ++code) {
        std::string_view name = outcomeNames[code];
        if (startsWith(head, name) && startsWith(head.substr(name.size()), "\">"))
            return true;
    }
    return false;
}

// The result file of the run, named at start-up.
WrittenFile& ResultFile()
{
    static WrittenFile file;
    return file;
}

bool resultFileFailed = false;

}  // namespace

QUELVAR_ONCE_PER_RUN void PrepareResultFile(const RunSettings& settings)
{
    resultFileFailed = false;
    if (settings.resultName.empty())
        return;
    ResultFile() = WrittenFile(settings.resultName, Earlier::Recognised, IsRecordHead);
    ResultFile().ClearStale();
}

bool ResultFileCarriesVerdict()
{
    return !Settings().resultName.empty() && !resultFileFailed;
}

void GiveUpResultFile()
{
    resultFileFailed = true;
}

QUELVAR_ONCE_PER_RUN bool WriteResultFile(unsigned char code, std::string_view verdictText,
                                          const std::vector<CommentPiece>& comment)
{
    bool xml = Settings().xmlResult;
    return ResultFile().Write([&](const ContentSink& sink) {
        Writer out(sink);
        bool whole =
            xml ? WriteXml(out, code, comment) : WritePlain(out, code, verdictText, comment);
        return out.Flush() && whole;
    });
}

}  // namespace quelvar
