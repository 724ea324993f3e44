// The message for the contestant: kept apart from the judges' comment, and
// bounded as every file or line for people is.
#include "core/contestant_message.h"

#include "channels/bounded_comment.h"

#include <quelvar/quelvar.h>

#include <string_view>

namespace quelvar {

namespace {

std::optional<std::string> message;

}  // namespace

const std::optional<std::string>& ContestantMessage()
{
    return message;
}

void DropContestantMessage()
{
    message.reset();
}

void SetContestantMessage(std::string_view text)
{
    // Cut as it is kept, so that a message of any size costs no more.
    constexpr std::string_view ellipsis = "...";
    if (text.size() > boundedCommentSize)
        message = std::string(text.substr(0, boundedCommentSize - ellipsis.size())) +
                  std::string(ellipsis);
    else
        message = std::string(text);
}

}  // namespace quelvar
