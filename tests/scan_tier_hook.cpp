// Linked into the test builds of the comparison programs alone: puts the
// scan tier that QUELVAR_TEST_SCAN_TIER names in use before main, so that
// the tests run the programs end to end on every tier. The programs that
// are installed take the best tier the processor runs and read no such
// setting.
#include "scan_dispatch.h"

#include <cstdio>
#include <cstdlib>

namespace {

bool UseTheTierNamed(const char* name)
{
    if (name == nullptr || UseScanTier(name))
        return true;
    // A tier that is not here must never pass for one that was tested.
    std::fprintf(stderr, "no scan tier %s here\n", name);
    std::exit(125);
}

const bool tierChosen = UseTheTierNamed(std::getenv("QUELVAR_TEST_SCAN_TIER"));

}  // namespace
