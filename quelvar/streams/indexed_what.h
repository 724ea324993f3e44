// The `what` of the i-th value of a batch reader, as its messages name it.
#ifndef QUELVAR_STREAMS_INDEXED_WHAT_H
#define QUELVAR_STREAMS_INDEXED_WHAT_H

#include <cstddef>
#include <string>
#include <string_view>

namespace quelvar::indexed_what {

// `what` and "[index]", as "x[4]"; no name when `what` is empty. Built only
// for a value that a batch hands to the reader of one value.
inline std::string Indexed(std::string_view what, std::size_t index)
{
    return what.empty() ? std::string() : std::string(what) + "[" + std::to_string(index) + "]";
}

}  // namespace quelvar::indexed_what

#endif
