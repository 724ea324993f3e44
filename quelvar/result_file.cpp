// The result file, in its plain and its XML form.
#include "result_file.h"

#include "comment.h"
#include "platform.h"
#include "streams.h"
#include <quelvar/quelvar.h>

namespace quelvar {

namespace {

void Write(std::FILE* file, std::string_view text)
{
    std::fwrite(text.data(), 1, text.size(), file);
}

// The comment a block at a time, escaped for the XML form; the stream of a
// stretch that could not be read, or null.
const InStream* WriteComment(std::FILE* file, bool xml, const std::vector<CommentPiece>& comment)
{
    return WriteCommentBlocks(comment, [&](std::string_view block) {
        if (xml)
            WriteXmlEscaped(file, block);
        else
            Write(file, block);
    });
}

const InStream* WritePlain(std::FILE* file, unsigned char code, std::string_view verdictText,
                           const std::vector<CommentPiece>& comment)
{
    Write(file, ".Quelvar Result Number = ");
    std::fputc('0' + code, file);
    Write(file, "\r\n.Result name (optional) = ");
    Write(file, verdictText);
    Write(file, "\r\n.Check Comments = ");
    const InStream* unread = WriteComment(file, false, comment);
    Write(file, "\r\n");
    return unread;
}

const InStream* WriteXml(std::FILE* file, unsigned char code,
                         const std::vector<CommentPiece>& comment)
{
    Write(file, "<result outcome = \"");
    Write(file, outcomeNames[code]);
    Write(file, "\">");
    const InStream* unread = WriteComment(file, true, comment);
    Write(file, "</result>\r\n");
    return unread;
}

}  // namespace

void WriteXmlEscaped(std::FILE* file, std::string_view text)
{
    for (char c : text) {
        unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 32)
            std::fputc('.', file);
        else if (byte == '&')
            Write(file, "&amp;");
        else if (byte == '<')
            Write(file, "&lt;");
        else if (byte >= 128)
            std::fputc('?', file);
        else
            std::fputc(byte, file);
    }
}

bool WriteResultFile(const std::string& name, bool xml, unsigned char code,
                     std::string_view verdictText, const std::vector<CommentPiece>& comment,
                     const InStream*& unread)
{
    std::FILE* file = platform::OpenForWriting(name);
    if (file == nullptr)
        return false;
    // Truncating first would destroy the jury's answer if it were named twice.
    if (IsReadByAStream(file) || !platform::Truncate(file)) {
        std::fclose(file);
        return false;
    }
    unread = xml ? WriteXml(file, code, comment) : WritePlain(file, code, verdictText, comment);
    bool written = std::ferror(file) == 0 && unread == nullptr;
    return std::fclose(file) == 0 && written;
}

}  // namespace quelvar
