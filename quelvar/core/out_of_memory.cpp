// Running out of memory, reported as a Fail with what was set aside for it.
#include "core/out_of_memory.h"

#include "conventions/convention.h"
#include "core/verdict.h"
#include "platform/platform.h"

#include <quelvar/quelvar.h>

#include <cstdio>
#include <new>

namespace quelvar {

namespace {

// Set aside at start-up for the report, which needs a few small allocations
// (its one-piece comment, a feedback file's path) when there is none left
// to give.
char* memoryReserve = nullptr;
constexpr std::size_t memoryReserveSize = 16384;

// The new handler. Every text it writes is a constant, and the convention
// tells it with nothing that grows with the arguments or the comment.
[[noreturn]] void ReportOutOfMemory()
{
    // Should the report itself run short, operator new throws and the
    // process ends, instead of coming back here for ever.
    std::set_new_handler(nullptr);
    delete[] memoryReserve;
    memoryReserve = nullptr;
    // Whatever the verifier printed itself goes out before the verdict.
    std::fflush(stdout);
    platform::ExitProcess(ChosenRules().tellOutOfMemory(VerdictText(Fail), "Out of memory"));
}

}  // namespace

void HandleOutOfMemory()
{
    if (memoryReserve == nullptr)
        memoryReserve = new char[memoryReserveSize];
    std::set_new_handler(ReportOutOfMemory);
}

}  // namespace quelvar
