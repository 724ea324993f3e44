// Linked into a verifier to make running out of memory final: once an
// allocation has failed, every later one of more than a few hundred bytes
// fails too, as it would on a machine with nothing left, so that a report
// of running out of memory that builds anything large is seen to fail.
#include <cstdlib>
#include <new>

namespace {

bool exhausted = false;
constexpr std::size_t stillGiven = 256;

}  // namespace

void* operator new(std::size_t size)
{
    for (;;) {
        if (!exhausted || size <= stillGiven)
            if (void* memory = std::malloc(size > 0 ? size : 1))
                return memory;
        exhausted = true;
        std::new_handler handler = std::get_new_handler();
        if (handler == nullptr)
            throw std::bad_alloc();
        handler();
    }
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}
