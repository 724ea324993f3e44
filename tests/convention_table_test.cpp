// Each convention is reached through a table of its own, filled whole, and
// the run settings it fills are for verifiers to read, not to change.
#include "convention.h"

#include <quelvar/quelvar.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using quelvar::Convention;
using quelvar::ConventionRules;

static_assert(std::is_same_v<decltype(quelvar::resultFileName), const std::string&>);
static_assert(std::is_same_v<decltype(quelvar::xmlResult), const bool&>);
static_assert(std::is_same_v<decltype(quelvar::extraArguments), const std::vector<std::string>&>);
static_assert(std::is_same_v<decltype(quelvar::convention), const Convention&>);

TEST(ConventionTable, EveryConventionHasATableOfItsOwnWithEveryEntry)
{
    std::set<const ConventionRules*> tables;
    std::set<std::string_view> commandLines;
    for (Convention chosen : {Convention::Quelvar, Convention::Icpc, Convention::Cms}) {
        const ConventionRules& rules = quelvar::RulesOf(chosen);
        SCOPED_TRACE(static_cast<int>(chosen));
        EXPECT_TRUE(rules.name == chosen);
        EXPECT_TRUE(tables.insert(&rules).second);
        EXPECT_TRUE(commandLines.insert(rules.usageArguments).second);
        EXPECT_EQ(quelvar::UsageArguments(chosen), rules.usageArguments);
        EXPECT_NE(rules.readCommandLine, nullptr);
        EXPECT_NE(rules.openStreams, nullptr);
        EXPECT_NE(rules.tell, nullptr);
        EXPECT_NE(rules.tellOutOfMemory, nullptr);
    }
}

TEST(ConventionTable, OursIsChosenUntilStartUpChoosesAndForAValueOfNoConvention)
{
    EXPECT_EQ(&quelvar::ChosenRules(), &quelvar::quelvarConvention);
    EXPECT_TRUE(quelvar::convention == Convention::Quelvar);
    EXPECT_EQ(&quelvar::RulesOf(static_cast<Convention>(200)), &quelvar::quelvarConvention);
}

TEST(ConventionTable, TheChoiceSetsTheTableAndThePublicSetting)
{
    quelvar::ChooseConvention(Convention::Cms);
    EXPECT_EQ(&quelvar::ChosenRules(), &quelvar::cmsConvention);
    EXPECT_TRUE(quelvar::convention == Convention::Cms);
    quelvar::ChooseConvention(Convention::Quelvar);
}

}  // namespace
