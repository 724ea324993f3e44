// Names with an index for messages, counted up in place.
#include <quelvar/quelvar.h>

namespace quelvar {

IndexedName::IndexedName(std::string_view name) : text_(name)
{
    text_ += "[0]";
    // Room for every index of 64 bits: counting never allocates.
    text_.reserve(text_.size() + 20);
}

void IndexedName::Carry()
{
    // The digits before "]", the last first, a 9: 9s turn to 0s, then the
    // first other digit goes up, or a 1 comes in front of them all.
    std::size_t at = text_.size() - 2;
    while (text_[at] == '9')
        text_[at--] = '0';
    if (text_[at] != '[') {
        ++text_[at];
        return;
    }
    text_.insert(at + 1, 1, '1');
}

}  // namespace quelvar
