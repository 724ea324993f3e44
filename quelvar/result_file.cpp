// The result file, in its plain and its XML form.
#include "result_file.h"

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

void WritePlain(Writer& out, unsigned char code, std::string_view verdictText,
                std::string_view comment)
{
    const char digit = static_cast<char>('0' + code);
    out.Write(".Quelvar Result Number = ");
    out.Write(std::string_view(&digit, 1));
    out.Write("\r\n.Result name (optional) = ");
    out.Write(verdictText);
    out.Write("\r\n.Check Comments = ");
    out.Write(comment);
    out.Write("\r\n");
}

void WriteXml(Writer& out, unsigned char code, std::string_view comment)
{
    out.Write("<result outcome = \"");
    out.Write(outcomeNames[code]);
    out.Write("\">");
    EscapeXml(comment, [&out](std::string_view piece) { out.Write(piece); });
    out.Write("</result>\r\n");
}

}  // namespace

bool WriteResultFile(const std::string& name, bool xml, unsigned char code,
                     std::string_view verdictText, std::string_view comment)
{
    platform::File file = platform::OpenForWriting(name);
    if (file == platform::noFile)
        return false;
    // Truncating first would destroy the jury's answer if it were named twice.
    if (IsReadByAStream(file) || !platform::Truncate(file)) {
        platform::Close(file);
        return false;
    }
    Writer out(file);
    if (xml)
        WriteXml(out, code, comment);
    else
        WritePlain(out, code, verdictText, comment);
    bool written = out.Flush();
    return platform::Close(file) && written;
}

}  // namespace quelvar
