// The input validators' conventions, through a validator that runs the
// script of its arguments (input_probe.cpp): what each says of an input,
// on which channel and with which exit code, for the input in a file and
// through a pipe; who is blamed for what.
#include "harness.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include <sys/stat.h>

using namespace std::string_literals;

namespace {

// One script for the probe, the input it runs on and the verdict expected. In "Outside" the script
// wants an integer from 1 to 10 and the input holds 11, so the same line is expected everywhere,
// with exit code 43 under icpcInput and 1 under plainInput.
struct InputCase {
    const char* name;
    std::vector<std::string> script;
    std::string input;
    // The verdict line, the same under both conventions, and whose it is.
    std::string line;
    // ExpectVerdict uses the value as an index into its exit codes, so the order must stay valid,
    // invalid, fail.
    enum Outcome { Valid, Invalid, Fail } outcome;
};

// GoogleTest prints a parameter through this operator, so a failing test shows the case's short
// name instead of its raw contents, which may hold control bytes.
std::ostream& operator<<(std::ostream& os, const InputCase& c)
{
    return os << c.name;
}

// What differs between the two builds of the probe: the program, the exit code for each outcome
// and the channel that carries the verdict line. The wording of the line is not here because it is
// the same for both.
struct Convention {
    const char* program;
    int valid, invalid, fail;
    bool onStandardOutput;
};

// Exit code 1 is a failure here but an invalid input under plainInput, so a probe that followed
// the wrong convention would be caught by its exit code as well as by its channel.
const Convention icpcInput{INPUT_PROBE_ICPC, 42, 43, 1, true};
const Convention plainInput{INPUT_PROBE_PLAIN, 0, 1, 3, false};

// Runs the probe with the case's script as its arguments and the case's input as standard input,
// either from a plain file or through a named pipe. Each call has a scratch directory of its own,
// so cases cannot disturb each other.
harness::Run Validate(const Convention& convention, const InputCase& c, bool piped)
{
    harness::Scratch scratch;
    if (!piped)
        return harness::RunProgram(convention.program, c.script, scratch.Dir(),
                                   {harness::Stdin::FromPath, scratch.Write("in.txt", c.input)});
    // The feeder has to exist before the program starts, because its constructor makes the pipe.
    // It is destroyed only after RunProgram has returned, and its destructor also copes with a
    // probe that stopped before it had read everything, as one with a bad command does.
    harness::FifoWriter feeder(scratch.Path("in.pipe"), c.input);
    return harness::RunProgram(convention.program, c.script, scratch.Dir(),
                               {harness::Stdin::FromPath, scratch.Path("in.pipe")});
}

// The checks are EXPECT and not ASSERT, so a wrong exit code does not hide what the program
// printed.
void ExpectVerdict(const Convention& convention, const InputCase& c, const harness::Run& run)
{
    // In the order of InputCase::Outcome: an Invalid case has index 1 and so expects 43 from
    // icpcInput and 1 from plainInput.
    const int codes[] = {convention.valid, convention.invalid, convention.fail};
    EXPECT_EQ(run.exitCode, codes[c.outcome]);
    EXPECT_EQ(convention.onStandardOutput ? run.out : run.err, c.line);
    // The other channel must stay empty, so a verdict written to both, or a stray diagnostic,
    // fails the test.
    EXPECT_EQ(convention.onStandardOutput ? run.err : run.out, "");
}

// The parameter is a case and whether its input comes through a pipe. Both tests below run on
// every such pair, which is how one table serves both conventions.
class InputConventions : public testing::TestWithParam<std::tuple<InputCase, bool>> {};

TEST_P(InputConventions, IcpcInput)
{
    const auto& [c, piped] = GetParam();
    ExpectVerdict(icpcInput, c, Validate(icpcInput, c, piped));
}

TEST_P(InputConventions, PlainInput)
{
    const auto& [c, piped] = GetParam();
    ExpectVerdict(plainInput, c, Validate(plainInput, c, piped));
}

// Reads one line with a number from 1 to 10 and nothing after it. For "5\n" the probe logs "[5]",
// passes the newline and the end of the file, runs out of script and accepts with its log, which
// gives "valid [5]". The expected messages below repeat the name n and these bounds, so a change
// here must be made there too.
const std::vector<std::string> oneNumber{"int", "1", "10", "n", "newline", "eof"};

// Combine pairs each case with false and true, and each pair runs under both conventions, so a new
// entry adds four tests. The expected lines are compared in full, with the line feed at their end.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputConventions,
    testing::Combine(
        testing::Values(
            InputCase{"Valid", oneNumber, "5\n", "valid [5]\n", InputCase::Valid},
            InputCase{"Malformed", oneNumber, "x\n",
                      "invalid n: expected an integer, found \"x\" (line 1, column 1)\n",
                      InputCase::Invalid},
            InputCase{"Outside", oneNumber, "11\n",
                      "invalid n = 11 is outside [1, 10] (line 1, column 1)\n", InputCase::Invalid},
            InputCase{"StrictFromTheStart", oneNumber, " 5\n",
                      "invalid n: expected an integer, found a space (line 1, column 1)\n",
                      InputCase::Invalid},
            InputCase{"CarriageReturn", oneNumber, "5\r\n",
                      "invalid expected a line feed, found a carriage return (line 1, "
                      "column 2)\n",
                      InputCase::Invalid},
            InputCase{"Empty", oneNumber, "",
                      "invalid n: expected an integer, found the end of the file (line 1, "
                      "column 1)\n",
                      InputCase::Invalid},
            InputCase{"NothingAtAll", {"eof"}, "", "valid \n", InputCase::Valid},
            // The validator forgot ReadEndOfFile: its Accepted still wants
            // the end.
            InputCase{"AcceptedWantsTheEnd",
                      {"int", "1", "10", "n", "newline"},
                      "5\n7\n",
                      "invalid expected the end of the file, found \"7\" (line 2, column 1)\n",
                      InputCase::Invalid},
            InputCase{"AcceptedAtTheEnd",
                      {"int", "1", "10", "n", "newline"},
                      "5\n",
                      "valid [5]\n",
                      InputCase::Valid},
            // No byte ends the input early.
            InputCase{"EndMarkerIsAByte", oneNumber, "5\n\x1a",
                      "invalid expected the end of the file, found byte 26 (line 2, column 1)\n",
                      InputCase::Invalid},
            InputCase{"EndMarkerInAWord",
                      {"word", "1", "9", "w"},
                      "ab\x1a"
                      "cd",
                      "invalid expected the end of the file, found byte 26 (line 1, column 3)\n",
                      InputCase::Invalid},
            InputCase{"Nul", oneNumber, "5\n\0"s,
                      "invalid expected the end of the file, found byte 0 (line 2, column 1)\n",
                      InputCase::Invalid},
            // The validator's own verdicts: only a Fail is its fault.
            InputCase{"OwnWrongAnswer",
                      {"verdict", "1", "not connected"},
                      "",
                      "invalid not connected\n",
                      InputCase::Invalid},
            InputCase{"OwnPresentationError",
                      {"verdict", "2", "no header"},
                      "",
                      "invalid no header\n",
                      InputCase::Invalid},
            InputCase{
                "OwnAccepted", {"verdict", "0", "fine"}, "", "valid fine\n", InputCase::Valid},
            InputCase{"OwnAcceptedWantsTheEnd",
                      {"verdict", "0", "fine"},
                      "junk",
                      "invalid expected the end of the file, found \"junk\" (line 1, "
                      "column 1)\n",
                      InputCase::Invalid},
            InputCase{"OwnFail",
                      {"verdict", "3", "bad bounds"},
                      "",
                      "FAIL bad bounds\n",
                      InputCase::Fail},
            InputCase{"BadArgument",
                      {"frobnicate"},
                      "5\n",
                      "FAIL probe: no command frobnicate\n",
                      InputCase::Fail},
            InputCase{"OwnFileMissing",
                      {"require", "words.txt"},
                      "",
                      "FAIL File not found words.txt (words.txt)\n",
                      InputCase::Fail},
            // An input is valid or not: a score is the validator's mistake,
            // and a message for contestants has no one to reach.
            InputCase{"NoScore",
                      {"eof", "score", "0.5"},
                      "",
                      "FAIL ReportScore: no partial result under this convention\n",
                      InputCase::Fail},
            InputCase{"NoPoints",
                      {"eof", "points", "2"},
                      "",
                      "FAIL ReportPoints: no partial result under this convention\n",
                      InputCase::Fail},
            InputCase{"MessageIgnored",
                      {"message", "hello", "eof", "verdict", "1", "no"},
                      "",
                      "invalid no\n",
                      InputCase::Invalid},
            InputCase{"BadCall",
                      {"word", "5", "3", "w"},
                      "abcd",
                      "FAIL ReadWord: minLength 5 is above maxLength 3\n",
                      InputCase::Fail}),
        testing::Bool()),
    [](const testing::TestParamInfo<std::tuple<InputCase, bool>>& info) {
        // Gives names such as "ValidPiped" and "ValidFromAFile". GoogleTest wants test names that
        // are unique and made of letters, digits and underscores, so the case names must keep to
        // that.
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) ? "Piped" : "FromAFile");
    });

// A fault in reading the input is no verdict on it.
TEST(InputConventionFaults, AnUnreadableInputIsAFail)
{
    harness::Scratch scratch;
    // A directory can be opened for reading, but reading from it fails. The probe therefore starts
    // normally and meets the error at its first read, and not before.
    mkdir(scratch.Path("directory").c_str(), 0700);
    for (const Convention* convention : {&icpcInput, &plainInput}) {
        // The script asks only for the end of the file, which the case "NothingAtAll" shows to be
        // valid for an empty input. A probe that took the read error for the end would accept here
        // and fail the test.
        harness::Run run =
            harness::RunProgram(convention->program, {"eof"}, scratch.Dir(),
                                {harness::Stdin::FromPath, scratch.Path("directory")});
        EXPECT_EQ(run.exitCode, convention->fail);
        EXPECT_EQ(convention->onStandardOutput ? run.out : run.err, "FAIL Read errorstdin\n");
    }
}

// Here descriptor 0 does not exist at all, unlike an empty input, which is open and ends at once.
// The script is again a lone "eof", so treating the missing stream as empty would show up as a
// valid input.
TEST(InputConventionFaults, NoStandardInputIsAFail)
{
    harness::Scratch scratch;
    for (const Convention* convention : {&icpcInput, &plainInput}) {
        // The path beside Stdin::Closed is not used: the child only closes the descriptor.
        harness::Run run = harness::RunProgram(convention->program, {"eof"}, scratch.Dir(),
                                               {harness::Stdin::Closed, ""});
        EXPECT_EQ(run.exitCode, convention->fail);
        EXPECT_EQ(convention->onStandardOutput ? run.out : run.err,
                  "FAIL Standard input is not open\n");
    }
}

// Every argument is the validator's, "--help" and all, as given.
TEST(InputConventionFaults, EveryArgumentIsTheValidators)
{
    harness::Scratch scratch;
    for (const Convention* convention : {&icpcInput, &plainInput}) {
        // The script makes the probe report verdict 1 with the text "--help". If start-up took
        // that argument for an option of its own, the text would not come back in the verdict
        // line.
        harness::Run run =
            harness::RunProgram(convention->program, {"verdict", "1", "--help"}, scratch.Dir(),
                                {harness::Stdin::FromPath, scratch.Write("in.txt", "")});
        // The 1 in the script is the library's verdict code and not the exit code: it has to come
        // out as 43 under icpcInput and as 1 under plainInput.
        EXPECT_EQ(run.exitCode, convention->invalid);
        EXPECT_EQ(convention->onStandardOutput ? run.out : run.err, "invalid --help\n");
    }
}

}  // namespace
