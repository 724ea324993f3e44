// Partial results and messages to contestants under every convention: the
// score files and the team message of the ICPC conventions, the lines of
// CMS, and the refusals of ours, through the probe's scripts.
#include "harness.h"
#include "harness_interaction.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace std::string_literals;

namespace {

// The files of the feedback directory that a scoring run may leave.
const char* const feedbackFiles[] = {"judgemessage.txt",     "judgeerror.txt",  "score.txt",
                                     "score_multiplier.txt", "teammessage.txt", "nextpass.in"};

struct IcpcSeen {
    int exitCode = -1;
    std::string out, err;
    std::map<std::string, std::string> feedback;  // the files present, by name
};

// Runs `program` on the script in in.txt, `answer` in ans.txt and `output` on
// standard input, in `scratch`, whose feedback directory may hold files of
// an earlier run.
IcpcSeen RunIcpc(const harness::Scratch& scratch, const char* program, const std::string& script,
                 const std::string& output, const std::string& answer)
{
    scratch.Write("in.txt", script);
    scratch.Write("ans.txt", answer);
    mkdir(scratch.Path("feedback").c_str(), 0700);
    harness::Run run =
        harness::RunProgram(program, {"in.txt", "ans.txt", "feedback"}, scratch.Dir(),
                            {harness::Stdin::FromPath, scratch.Write("out.txt", output)});
    IcpcSeen seen{run.exitCode, run.out, run.err, {}};
    // A directory in a file's place is the test's own, there to be refused.
    for (const char* name : feedbackFiles)
        if (std::filesystem::is_regular_file(harness::Utf8Path(scratch.Path("feedback/"s + name))))
            seen.feedback[name] = scratch.Read("feedback/"s + name).value_or("");
    return seen;
}

struct IcpcCase {
    const char* name;
    std::string script, output, answer;
    int exitCode;
    std::map<std::string, std::string> feedback;
    // judgeerror.txt, when there is one, holds the same.
    std::string err;
};

std::ostream& operator<<(std::ostream& os, const IcpcCase& c)
{
    return os << c.name;
}

const std::string noMultiplier =
    "FAIL ReportScore: score_multiplier.txt is written only after UseScoreMultiplier(), for a "
    "system that reads it; give points with ReportPoints\n";

const IcpcCase icpcCases[] = {
    // Points, in score.txt.
    {"PointsFull",
     "points 100",
     "",
     "",
     42,
     {{"judgemessage.txt", "ok \n"}, {"score.txt", "100.0\n"}},
     ""},
    {"PointsPartial",
     "points 37.5",
     "",
     "",
     42,
     {{"judgemessage.txt", "ok \n"}, {"score.txt", "37.5\n"}},
     ""},
    {"PointsZeroButAccepted",
     "points 0",
     "",
     "",
     42,
     {{"judgemessage.txt", "ok \n"}, {"score.txt", "0.0\n"}},
     ""},
    {"PointsMinusZero",
     "points -0",
     "",
     "",
     42,
     {{"judgemessage.txt", "ok \n"}, {"score.txt", "0.0\n"}},
     ""},
    {"PointsJustAboveZero",
     "points 5e-324",
     "",
     "",
     42,
     {{"judgemessage.txt", "ok \n"}, {"score.txt", "5e-324\n"}},
     ""},
    {"PointsNegative",
     "points -5e-324",
     "",
     "",
     1,
     {{"judgeerror.txt",
       "FAIL ReportPoints: the points -5e-324 are not a finite number of 0 or more\n"}},
     "FAIL ReportPoints: the points -5e-324 are not a finite number of 0 or more\n"},
    {"PointsNaN",
     "points nan",
     "",
     "",
     1,
     {{"judgeerror.txt",
       "FAIL ReportPoints: the points nan are not a finite number of 0 or more\n"}},
     "FAIL ReportPoints: the points nan are not a finite number of 0 or more\n"},
    {"PointsInfinite",
     "points inf",
     "",
     "",
     1,
     {{"judgeerror.txt",
       "FAIL ReportPoints: the points inf are not a finite number of 0 or more\n"}},
     "FAIL ReportPoints: the points inf are not a finite number of 0 or more\n"},
    // A fraction, in score_multiplier.txt once the verifier asked for it.
    {"FractionFull",
     "multiplier score 1",
     "",
     "",
     42,
     {{"judgemessage.txt", "ok \n"}, {"score_multiplier.txt", "1.0\n"}},
     ""},
    {"FractionPartial",
     "multiplier score 0.25",
     "",
     "",
     42,
     {{"judgemessage.txt", "ok \n"}, {"score_multiplier.txt", "0.25\n"}},
     ""},
    {"FractionZeroButAccepted",
     "multiplier score 0",
     "",
     "",
     42,
     {{"judgemessage.txt", "ok \n"}, {"score_multiplier.txt", "0.0\n"}},
     ""},
    {"FractionJustBelowOne",
     "multiplier score 0.9999999999999999",
     "",
     "",
     42,
     {{"judgemessage.txt", "ok \n"}, {"score_multiplier.txt", "0.9999999999999999\n"}},
     ""},
    {"FractionJustAboveZero",
     "multiplier score 5e-324",
     "",
     "",
     42,
     {{"judgemessage.txt", "ok \n"}, {"score_multiplier.txt", "5e-324\n"}},
     ""},
    {"FractionJustAboveOne",
     "multiplier score 1.0000000000000002",
     "",
     "",
     1,
     {{"judgeerror.txt", "FAIL ReportScore: the fraction 1.0000000000000002 is not from 0 to 1\n"}},
     "FAIL ReportScore: the fraction 1.0000000000000002 is not from 0 to 1\n"},
    {"FractionJustBelowZero",
     "multiplier score -5e-324",
     "",
     "",
     1,
     {{"judgeerror.txt", "FAIL ReportScore: the fraction -5e-324 is not from 0 to 1\n"}},
     "FAIL ReportScore: the fraction -5e-324 is not from 0 to 1\n"},
    {"FractionNaN",
     "multiplier score nan",
     "",
     "",
     1,
     {{"judgeerror.txt", "FAIL ReportScore: the fraction nan is not from 0 to 1\n"}},
     "FAIL ReportScore: the fraction nan is not from 0 to 1\n"},
    // Older systems read no score_multiplier.txt and would score the test in
    // full: without the verifier's word, no fraction is written.
    {"FractionWithoutMultiplier",
     "score 0.5",
     "",
     "",
     1,
     {{"judgeerror.txt", noMultiplier}},
     noMultiplier},
    // A rejection carries no score; extra output after a scored Accepted is
    // one.
    {"Rejected", "multiplier verdict 1", "", "", 43, {{"judgemessage.txt", "wrong answer \n"}}, ""},
    {"ExtraOutputScoresNothing",
     "multiplier message ans score 0.5",
     "x",
     "well done",
     43,
     {{"judgemessage.txt", "wrong output format Extra information in output file\n"}},
     ""},
    // The team's message, apart from the judges' comment, with any verdict
    // but a Fail.
    {"MessageWithPoints",
     "token blanks blanks in note message ans points 3",
     "",
     "3 of 5 found",
     42,
     {{"judgemessage.txt", "ok [note]\n"},
      {"score.txt", "3.0\n"},
      {"teammessage.txt", "3 of 5 found\n"}},
     ""},
    {"MessageWithRejection",
     "message ans verdict 1",
     "",
     "no path\n",
     43,
     {{"judgemessage.txt", "wrong answer \n"}, {"teammessage.txt", "no path\n"}},
     ""},
    {"MessageBytesAsTheyAre",
     "message ans verdict 0",
     "",
     "\x01\xff\0\r"s,
     42,
     {{"judgemessage.txt", "ok \n"}, {"teammessage.txt", "\x01\xff\0\r\n"s}},
     ""},
    {"MessageWithFail",
     "message ans verdict 3",
     "",
     "no path",
     1,
     {{"judgeerror.txt", "FAIL \n"}},
     "FAIL \n"},
    {"LastMessageCounts",
     "message ans message out verdict 0",
     "",
     "first",
     42,
     {{"judgemessage.txt", "ok \n"}, {"teammessage.txt", "\n"}},
     ""},
    {"FeedbackDirectory",
     "feedback verdict 0",
     "",
     "",
     42,
     {{"judgemessage.txt", "ok [feedback]\n"}},
     ""},
};

enum class Side { Validator, Interactor };

std::ostream& operator<<(std::ostream& os, Side side)
{
    return os << (side == Side::Validator ? "Validator" : "Interactor");
}

class IcpcScores : public testing::TestWithParam<std::tuple<IcpcCase, Side>> {};

TEST_P(IcpcScores, LeaveTheirFilesAndNoOthers)
{
    const auto& [c, side] = GetParam();
    harness::Scratch scratch;
    IcpcSeen seen = RunIcpc(scratch, side == Side::Validator ? PROBE_ICPC : PROBE_INTERACTIVE,
                            c.script, c.output, c.answer);
    EXPECT_EQ(seen.exitCode, c.exitCode);
    EXPECT_EQ(seen.out, "");
    EXPECT_EQ(seen.err, c.err);
    EXPECT_EQ(seen.feedback, c.feedback);
}

// The interactor looks for no extra output: the cases with an output are
// the validator's alone.
std::vector<IcpcCase> WithoutOutput()
{
    std::vector<IcpcCase> cases;
    for (const IcpcCase& c : icpcCases)
        if (c.output.empty())
            cases.push_back(c);
    return cases;
}

std::string CaseName(const testing::TestParamInfo<std::tuple<IcpcCase, Side>>& info)
{
    std::ostringstream name;
    name << std::get<0>(info.param).name << std::get<1>(info.param);
    return name.str();
}

INSTANTIATE_TEST_SUITE_P(Validator, IcpcScores,
                         testing::Combine(testing::ValuesIn(icpcCases),
                                          testing::Values(Side::Validator)),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(Interactor, IcpcScores,
                         testing::Combine(testing::ValuesIn(WithoutOutput()),
                                          testing::Values(Side::Interactor)),
                         CaseName);

// What an earlier run left is gone as the run starts: a run that scores
// nothing leaves no score, and a message of an earlier pass is not this one's.
TEST(IcpcScoreFiles, AnEarlierRunsAreRemoved)
{
    for (const char* script : {"verdict 0", "verdict 1", "points 2"}) {
        harness::Scratch scratch;
        mkdir(scratch.Path("feedback").c_str(), 0700);
        for (const char* name : {"score.txt", "score_multiplier.txt", "teammessage.txt"})
            scratch.Write("feedback/"s + name, "earlier\n");
        IcpcSeen seen = RunIcpc(scratch, PROBE_ICPC, script, "", "");
        EXPECT_EQ(seen.feedback.count("score_multiplier.txt"), 0u) << script;
        EXPECT_EQ(seen.feedback.count("teammessage.txt"), 0u) << script;
        EXPECT_EQ(seen.feedback.count("score.txt"), script == "points 2"s ? 1u : 0u) << script;
    }
}

// A score or a message that cannot be written is a judge error, and what the
// run wrote before it is taken back: no score stands without its verdict.
TEST(IcpcScoreFiles, OneThatCannotBeWrittenIsAJudgeErrorAndLeavesNoOther)
{
    const struct {
        const char* blocked;  // a directory in the file's place
        const char* script;
    } cases[] = {
        {"score.txt", "message ans points 2"},
        {"score_multiplier.txt", "multiplier score 0.5"},
        {"teammessage.txt", "message ans points 2"},
        {"judgemessage.txt", "message ans points 2"},
    };
    for (const auto& c : cases) {
        harness::Scratch scratch;
        mkdir(scratch.Path("feedback").c_str(), 0700);
        mkdir(scratch.Path("feedback/"s + c.blocked).c_str(), 0700);
        IcpcSeen seen = RunIcpc(scratch, PROBE_ICPC, c.script, "", "well done");
        const std::string message = "FAIL Can not write to feedback directory feedback\n";
        EXPECT_EQ(seen.exitCode, 1) << c.blocked;
        EXPECT_EQ(seen.err, message) << c.blocked;
        std::map<std::string, std::string> left{{"judgeerror.txt", message}};
        EXPECT_EQ(seen.feedback, left) << c.blocked;
    }
}

// A score file that is a file the run reads, the answer here, is never
// written: the run is a judge error and the answer keeps every byte.
TEST(IcpcScoreFiles, AreNeverAFileTheRunReads)
{
    const struct {
        const char* name;
        const char* script;
    } cases[] = {
        {"score.txt", "points 2"},
        {"score_multiplier.txt", "multiplier score 0.5"},
        {"teammessage.txt", "message ans points 2"},
    };
    for (const auto& c : cases) {
        harness::Scratch scratch;
        mkdir(scratch.Path("feedback").c_str(), 0700);
        scratch.Write("in.txt", c.script);
        const std::string answer = "feedback/"s + c.name;
        scratch.Write(answer, "the jury's\n");
        harness::Run run =
            harness::RunProgram(PROBE_ICPC, {"in.txt", answer, "feedback"}, scratch.Dir(),
                                {harness::Stdin::FromPath, scratch.Write("out.txt", "")});
        EXPECT_EQ(run.exitCode, 1) << c.name;
        EXPECT_EQ(run.err, "FAIL Can not write to feedback directory feedback\n") << c.name;
        EXPECT_EQ(scratch.Read(answer), "the jury's\n") << c.name;
        // The score written before the refused message is taken back.
        if (c.name != "score.txt"s) {
            EXPECT_EQ(scratch.Read("feedback/score.txt"), std::nullopt) << c.name;
        }
    }
}

TEST(IcpcContestantMessage, IsCutToItsBound)
{
    harness::Scratch scratch;
    IcpcSeen seen =
        RunIcpc(scratch, PROBE_ICPC, "message ans verdict 0", "", std::string(100000, 'a'));
    EXPECT_EQ(seen.exitCode, 42);
    EXPECT_EQ(seen.feedback["teammessage.txt"], std::string(65501, 'a') + "...\n");
}

// ---- CMS ---------------------------------------------------------------------

struct CmsCase {
    const char* name;
    std::string script, output, answer;
    int exitCode;
    std::string out, err;
};

std::ostream& operator<<(std::ostream& os, const CmsCase& c)
{
    return os << c.name;
}

const CmsCase cmsCases[] = {
    {"Full", "score 1", "", "", 0, "1.0\n", "translate:success\nADMIN_MESSAGE: ok \n"},
    {"Partial", "score 0.5", "", "", 0, "0.5\n", "translate:partial\nADMIN_MESSAGE: ok \n"},
    {"ZeroButAccepted", "score 0", "", "", 0, "0.0\n", "translate:wrong\nADMIN_MESSAGE: ok \n"},
    {"JustBelowOne", "score 0.9999999999999999", "", "", 0, "0.9999999999999999\n",
     "translate:partial\nADMIN_MESSAGE: ok \n"},
    {"JustAboveZero", "score 5e-324", "", "", 0, "5e-324\n",
     "translate:partial\nADMIN_MESSAGE: ok \n"},
    {"JustAboveOne", "score 1.0000000000000002", "", "", 1, "",
     "FAIL ReportScore: the fraction 1.0000000000000002 is not from 0 to 1\n"},
    {"BelowZero", "score -0.5", "", "", 1, "",
     "FAIL ReportScore: the fraction -0.5 is not from 0 to 1\n"},
    {"NaN", "score nan", "", "", 1, "", "FAIL ReportScore: the fraction nan is not from 0 to 1\n"},
    {"Points", "points 3", "", "", 1, "",
     "FAIL ReportPoints: this system takes a fraction of the test's value; give it with "
     "ReportScore\n"},
    // The multiplier is the ICPC format's matter alone.
    {"MultiplierChangesNothing", "multiplier score 0.5", "", "", 0, "0.5\n",
     "translate:partial\nADMIN_MESSAGE: ok \n"},
    {"Accepted", "verdict 0", "", "", 0, "1.0\n", "translate:success\nADMIN_MESSAGE: ok \n"},
    {"Rejected", "verdict 1", "", "", 0, "0.0\n",
     "translate:wrong\nADMIN_MESSAGE: wrong answer \n"},
    // The contestant's message in place of CMS's own text.
    {"MessageWithScore", "token blanks blanks in note message ans score 0.75", "", "3 of 4 found",
     0, "0.75\n", "3 of 4 found\nADMIN_MESSAGE: ok [note]\n"},
    {"MessageWithRejection", "message ans verdict 1", "", "not a path\n", 0, "0.0\n",
     "not a path \nADMIN_MESSAGE: wrong answer \n"},
    {"MessageMadeOneLineCmsTakes", "message ans verdict 0", "", "translate:a\tb\nc\x7f\xc3", 0,
     "1.0\n", "translate?a?b c??\nADMIN_MESSAGE: ok \n"},
    {"MessageWithFail", "message ans verdict 3", "", "not a path", 1, "", "FAIL \n"},
    {"ExtraOutputDropsScoreAndMessage", "message ans score 0.5", "x", "well done", 0, "0.0\n",
     "translate:wrong\nADMIN_MESSAGE: wrong output format Extra information in output file\n"},
    {"NoFeedbackDirectory", "feedback verdict 0", "", "", 0, "1.0\n",
     "translate:success\nADMIN_MESSAGE: ok []\n"},
};

class CmsScores : public testing::TestWithParam<CmsCase> {};

TEST_P(CmsScores, TellTheFractionAndTheContestantsLine)
{
    const CmsCase& c = GetParam();
    harness::Scratch scratch;
    scratch.Write("in.txt", c.script);
    scratch.Write("ans.txt", c.answer);
    scratch.Write("out.txt", c.output);
    harness::Run run = harness::RunProgram(PROBE_CMS, {"in.txt", "ans.txt", "out.txt"},
                                           scratch.Dir(), harness::Stdin{});
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
}

INSTANTIATE_TEST_SUITE_P(Table, CmsScores, testing::ValuesIn(cmsCases),
                         [](const testing::TestParamInfo<CmsCase>& info) {
                             return std::string(info.param.name);
                         });

// The manager of a communication task tells its score as a checker does:
// here the contestant's line is its message.
TEST(CmsCommunicationScores, TellTheFractionAndTheContestantsLine)
{
    const struct {
        const char* script;
        std::string out, err;
    } cases[] = {
        {"tell ok message out score 0.5", "0.5\n", "well done \nADMIN_MESSAGE: ok \n"},
        {"tell ok skip all out score 0", "0.0\n", "translate:wrong\nADMIN_MESSAGE: ok \n"},
        {"tell ok message out points 1", "",
         "FAIL ReportPoints: this system takes a fraction of the test's value; give it with "
         "ReportScore\n"},
    };
    for (const auto& c : cases) {
        harness::Scratch scratch;
        harness::Interaction run = harness::RunCmsCommunication(
            {PROBE_CMS_COMMUNICATION, {}}, scratch.Write("in.txt", c.script),
            {CONTESTANT, {"say", "well done"}}, scratch.Dir(), 60);
        EXPECT_EQ(run.verifier.exitCode, c.out.empty() ? 1 : 0) << c.script;
        EXPECT_EQ(run.verifier.out, c.out) << c.script;
        EXPECT_EQ(run.verifier.err, c.err) << c.script;
    }
}

// ---- Our own convention ------------------------------------------------------

// No partial result: a verifier that asks for one is told so, and the
// message for contestants changes no byte of any verdict.
TEST(QuelvarScores, AreAFailAndTheMessageIsIgnored)
{
    const struct {
        const char* script;
        std::string out;
        int exitCode;
    } cases[] = {
        {"score 0.5", "FAIL ReportScore: no partial result under this convention \r\n", 3},
        {"score 1", "FAIL ReportScore: no partial result under this convention \r\n", 3},
        {"points 2", "FAIL ReportPoints: no partial result under this convention \r\n", 3},
        {"message ans verdict 0", "ok  \r\n", 0},
        {"message ans verdict 1", "wrong answer  \r\n", 1},
        {"feedback verdict 0", "ok [] \r\n", 0},
    };
    for (const auto& c : cases) {
        harness::Verdict verdict = harness::RunVerifier(PROBE, {c.script, "", "for the contestant"},
                                                        harness::ResultForm::None);
        EXPECT_EQ(verdict.out, c.out) << c.script;
        EXPECT_EQ(verdict.exitCode, c.exitCode) << c.script;
    }
}

}  // namespace
