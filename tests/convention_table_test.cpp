// Each convention is reached through a table of its own, filled whole, and
// the run settings it fills are for verifiers to read, not to change.
#include "conventions/convention.h"

#include <quelvar/quelvar.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <type_traits>
#include <utility>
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
    for (Convention chosen :
         {Convention::Quelvar, Convention::Icpc, Convention::Cms, Convention::IcpcInteractive,
          Convention::CmsCommunication, Convention::EjudgeInteractive, Convention::Ejudge}) {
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

// What sets the conventions apart beyond their functions: who reads the
// console, who bounds the comment, who looks past what was read for more
// output, and who runs another pass.
struct Traits {
    Convention chosen;
    bool consoleForPeople, boundsComment, acceptedReadsToEnd, runsPasses;
};

TEST(ConventionTable, EachTableSaysHowItsConventionDiffers)
{
    const Traits expected[] = {
        {Convention::Quelvar, true, false, true, false},
        {Convention::Icpc, false, true, true, true},
        {Convention::Cms, false, true, true, false},
        {Convention::IcpcInteractive, false, true, false, true},
        {Convention::CmsCommunication, false, true, false, false},
    };
    for (const Traits& traits : expected) {
        const ConventionRules& rules = quelvar::RulesOf(traits.chosen);
        SCOPED_TRACE(static_cast<int>(traits.chosen));
        EXPECT_EQ(rules.consoleForPeople, traits.consoleForPeople);
        EXPECT_EQ(rules.boundsComment, traits.boundsComment);
        EXPECT_EQ(rules.acceptedReadsToEnd, traits.acceptedReadsToEnd);
        EXPECT_EQ(rules.writeNextPass != nullptr, traits.runsPasses);
    }
}

// The interactive conventions tell the verdict as their relatives do, from
// the same functions, and the two ICPC ones leave the next pass's input the
// same way.
TEST(ConventionTable, TheInteractiveConventionsShareHowTheyTell)
{
    const ConventionRules& icpc = quelvar::icpcConvention;
    const ConventionRules& interactive = quelvar::icpcInteractiveConvention;
    EXPECT_EQ(interactive.readCommandLine, icpc.readCommandLine);
    EXPECT_NE(interactive.openStreams, icpc.openStreams);
    EXPECT_EQ(interactive.tell, icpc.tell);
    EXPECT_EQ(interactive.tellOutOfMemory, icpc.tellOutOfMemory);
    EXPECT_EQ(interactive.writeNextPass, icpc.writeNextPass);
    const ConventionRules& cms = quelvar::cmsConvention;
    const ConventionRules& communication = quelvar::cmsCommunicationConvention;
    EXPECT_NE(communication.readCommandLine, cms.readCommandLine);
    EXPECT_NE(communication.openStreams, cms.openStreams);
    EXPECT_EQ(communication.tell, cms.tell);
    EXPECT_EQ(communication.tellOutOfMemory, cms.tellOutOfMemory);
}

TEST(ConventionTable, OursIsChosenUntilStartUpChoosesAndForAValueOfNoConvention)
{
    EXPECT_EQ(&quelvar::ChosenRules(), &quelvar::quelvarConvention);
    EXPECT_TRUE(quelvar::convention == Convention::Quelvar);
    EXPECT_EQ(&quelvar::RulesOf(static_cast<Convention>(200)), &quelvar::quelvarConvention);
}

TEST(ConventionTable, TheChoiceSetsTheTableAndThePublicSetting)
{
    const std::pair<Convention, const ConventionRules*> choices[] = {
        {Convention::Cms, &quelvar::cmsConvention},
        {Convention::IcpcInteractive, &quelvar::icpcInteractiveConvention},
        {Convention::CmsCommunication, &quelvar::cmsCommunicationConvention},
        {Convention::EjudgeInteractive, &quelvar::ejudgeInteractiveConvention},
        {Convention::Ejudge, &quelvar::ejudgeConvention},
    };
    for (const auto& [chosen, table] : choices) {
        quelvar::ChooseConvention(chosen);
        EXPECT_EQ(&quelvar::ChosenRules(), table);
        EXPECT_TRUE(quelvar::convention == chosen);
    }
    quelvar::ChooseConvention(Convention::Quelvar);
}

}  // namespace
