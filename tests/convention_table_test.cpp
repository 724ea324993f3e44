// Each convention is reached through a table of its own, filled whole, and
// the run settings it fills are for verifiers to read, not to change.
#include "conventions/convention.h"
#include "core/run_settings.h"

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

// Each public setting must be declared as a reference to const, so a verifier that assigns to one
// does not compile. A wrong declaration stops the build of this test program instead of failing a
// test at run time.
static_assert(std::is_same_v<decltype(quelvar::resultFileName), const std::string&>);
static_assert(std::is_same_v<decltype(quelvar::xmlResult), const bool&>);
static_assert(std::is_same_v<decltype(quelvar::extraArguments), const std::vector<std::string>&>);
static_assert(std::is_same_v<decltype(quelvar::convention), const Convention&>);

TEST(ConventionTable, EveryConventionHasATableOfItsOwnWithEveryEntry)
{
    std::set<const ConventionRules*> tables;
    std::set<std::string_view> commandLines;
    // The two input conventions, IcpcInput and PlainInput, are left out because they share a
    // command line: the second of them would fail the uniqueness check on usageArguments.
    // EachConventionIsFoundByItsValue covers them.
    for (Convention chosen :
         {Convention::Quelvar, Convention::Icpc, Convention::Cms, Convention::IcpcInteractive,
          Convention::CmsCommunication, Convention::EjudgeInteractive, Convention::Ejudge}) {
        const ConventionRules& rules = quelvar::RulesOf(chosen);
        SCOPED_TRACE(static_cast<int>(chosen));
        EXPECT_TRUE(rules.name == chosen);
        // insert().second is false when the address is already in the set, so two conventions that
        // lead to one table fail at the later of the two.
        EXPECT_TRUE(tables.insert(&rules).second);
        EXPECT_TRUE(commandLines.insert(rules.usageArguments).second);
        EXPECT_EQ(quelvar::UsageArguments(chosen), rules.usageArguments);
        EXPECT_NE(rules.readCommandLine, nullptr);
        EXPECT_NE(rules.openStreams, nullptr);
        EXPECT_NE(rules.tell, nullptr);
        EXPECT_NE(rules.tellOutOfMemory, nullptr);
    }
}

// Each convention reads its own command line into the run's one record:
// which argument is which file, and what is left for the verifier.
struct CommandLineCase {
    Convention chosen;
    std::vector<std::string> args;
    // An empty string means that the convention must leave that name unset, as Icpc does with the
    // output name.
    std::string input, output, answer, feedback, toContestant;
    std::vector<std::string> extra;
};

TEST(ConventionTable, EachReadsItsCommandLineIntoTheRunSettings)
{
    // The order of the files differs between conventions: Cms takes the answer second and the
    // output third, so "in ans out x" gives output "out", answer "ans" and the extra argument "x".
    // For EjudgeInteractive the second and fourth arguments must show up in none of the fields
    // checked, the extra arguments included.
    const CommandLineCase cases[] = {
        {Convention::Quelvar, {"in", "out", "ans"}, "in", "out", "ans", "", "", {}},
        {Convention::Icpc,
         {"in", "ans", "no-such-feedback", "case_sensitive"},
         "in",
         "",
         "ans",
         "no-such-feedback",
         "",
         {"case_sensitive"}},
        {Convention::IcpcInteractive,
         {"in", "ans", "no-such-feedback"},
         "in",
         "",
         "ans",
         "no-such-feedback",
         "",
         {}},
        {Convention::Cms, {"in", "ans", "out", "x"}, "in", "out", "ans", "", "", {"x"}},
        {Convention::CmsCommunication, {"from", "to"}, "", "from", "", "", "to", {}},
        {Convention::EjudgeInteractive,
         {"in", "no-such-dir/checked", "ans", "123"},
         "in",
         "",
         "ans",
         "",
         "",
         {}},
    };
    for (const CommandLineCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.chosen));
        // The cases share one record and nothing is released between them, so NewSettings has to
        // start clean: otherwise "no-such-feedback" from the IcpcInteractive case would still be
        // there when Cms expects an empty feedback directory.
        quelvar::RulesOf(c.chosen).readCommandLine(c.args, quelvar::NewSettings());
        const quelvar::RunSettings& settings = quelvar::Settings();
        EXPECT_EQ(settings.inputName, c.input);
        EXPECT_EQ(settings.outputName, c.output);
        EXPECT_EQ(settings.answerName, c.answer);
        EXPECT_EQ(settings.feedbackDirectory, c.feedback);
        EXPECT_EQ(settings.toContestantName, c.toContestant);
        EXPECT_EQ(settings.extraArguments, c.extra);
        EXPECT_EQ(quelvar::extraArguments, c.extra);
        // Quelvar gets only three arguments here, and its result file would be the fourth, so the
        // name stays empty in every case.
        EXPECT_EQ(quelvar::resultFileName, "");
    }
    // The settings outlive the test, so they are released for whichever test runs next in this
    // process.
    quelvar::ReleaseSettings();
}

// Releasing the settings leaves each of them as a new run finds it, the
// strings' memory returned: a name seen by one run is gone for the next.
TEST(RunSettings, ReleasedAreAsNewWithTheirMemoryGone)
{
    // 200 characters are more than a std::string holds inside itself, so each name takes heap
    // memory. A short name would leave the capacity as it was and the capacity checks below would
    // prove nothing.
    const std::string longName(200, 'n');
    quelvar::RunSettings& settings = quelvar::NewSettings();
    settings.inputName = longName;
    settings.outputName = longName;
    settings.answerName = longName;
    settings.resultName = longName;
    settings.xmlResult = true;
    settings.feedbackDirectory = longName;
    settings.toContestantName = longName;
    settings.extraArguments = {longName, longName};
    settings.takesExtraArguments = false;
    quelvar::ReleaseSettings();

    // A default-constructed record is the yardstick, since the capacity of an empty string differs
    // between standard libraries.
    const quelvar::RunSettings fresh;
    const quelvar::RunSettings& released = quelvar::Settings();
    const std::pair<const std::string*, const std::string*> names[] = {
        {&released.inputName, &fresh.inputName},
        {&released.outputName, &fresh.outputName},
        {&released.answerName, &fresh.answerName},
        {&released.resultName, &fresh.resultName},
        {&released.feedbackDirectory, &fresh.feedbackDirectory},
        {&released.toContestantName, &fresh.toContestantName},
    };
    for (const auto& [name, expected] : names) {
        EXPECT_EQ(*name, *expected);
        // Clearing a string empties it but usually keeps its memory; only the capacity tells that
        // apart from a real release.
        EXPECT_EQ(name->capacity(), expected->capacity());
    }
    EXPECT_EQ(released.xmlResult, fresh.xmlResult);
    EXPECT_EQ(released.takesExtraArguments, fresh.takesExtraArguments);
    EXPECT_TRUE(released.extraArguments.empty());
    EXPECT_EQ(released.extraArguments.capacity(), fresh.extraArguments.capacity());
    EXPECT_TRUE(quelvar::extraArguments.empty());
    EXPECT_EQ(quelvar::resultFileName, "");
}

// The tables are found by the convention's value: each value must lead to
// its own table, the input validators' too, which share a command line.
TEST(ConventionTable, EachConventionIsFoundByItsValue)
{
    for (Convention chosen :
         {Convention::Quelvar, Convention::Icpc, Convention::Cms, Convention::IcpcInteractive,
          Convention::CmsCommunication, Convention::EjudgeInteractive, Convention::Ejudge,
          Convention::IcpcInput, Convention::PlainInput}) {
        SCOPED_TRACE(static_cast<int>(chosen));
        // A table carries a single name, so two values that led to the same table could not both
        // pass.
        EXPECT_TRUE(quelvar::RulesOf(chosen).name == chosen);
    }
}

// Our result file is named by argument 4 for the whole run, and argument 5
// makes it XML.
TEST(ConventionTable, OursNamesTheResultFileAndItsForm)
{
    // The option is given in capitals and must still be taken.
    quelvar::RulesOf(Convention::Quelvar)
        .readCommandLine({"in", "out", "ans", "no-such-dir/result.xml", "-APPES"},
                         quelvar::NewSettings());
    EXPECT_EQ(quelvar::resultFileName, "no-such-dir/result.xml");
    EXPECT_TRUE(quelvar::xmlResult);
    quelvar::ReleaseSettings();
    EXPECT_EQ(quelvar::resultFileName, "");
    EXPECT_FALSE(quelvar::xmlResult);
}

TEST(ConventionTable, OursIsChosenUntilStartUpChoosesAndForAValueOfNoConvention)
{
    // This holds only while no other choice is in force in the process, which is why the next test
    // puts Quelvar back.
    EXPECT_EQ(&quelvar::ChosenRules(), &quelvar::quelvarConvention);
    EXPECT_TRUE(quelvar::convention == Convention::Quelvar);
    // A value without a table must yield Quelvar's.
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
        // The table and the public setting are checked together, as a verifier that reads the
        // setting must see the convention whose table is in use.
        EXPECT_EQ(&quelvar::ChosenRules(), table);
        EXPECT_TRUE(quelvar::convention == chosen);
    }
    // The checks above do not end the test when they fail, so the default is restored even then.
    quelvar::ChooseConvention(Convention::Quelvar);
}

}  // namespace
