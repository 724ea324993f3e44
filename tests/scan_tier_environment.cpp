// The comparison tests run once for each scan tier, which the test's
// QUELVAR_TEST_SCAN_TIER names to the programs it starts: a tier that this
// build or processor lacks skips its run.
#include "scan_dispatch.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string_view>
#include <vector>

namespace {

class TierHere : public testing::Environment {
public:
    void SetUp() override
    {
        const char* name = std::getenv("QUELVAR_TEST_SCAN_TIER");
        if (name == nullptr)
            return;
        std::vector<std::string_view> here = ScanTiersHere();
        if (std::find(here.begin(), here.end(), std::string_view(name)) == here.end())
            GTEST_SKIP() << "no scan tier " << name << " here";
    }
};

testing::Environment* const registered = testing::AddGlobalTestEnvironment(new TierHere);

}  // namespace
