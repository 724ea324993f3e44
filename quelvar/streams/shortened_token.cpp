// A token as the readers' messages show it.
#include "token_head.h"

#include <quelvar/quelvar.h>

namespace quelvar {

std::string ShortenedToken(std::string_view token)
{
    TokenHead head;
    head.Add(token);
    return head.Shown();
}

}  // namespace quelvar
