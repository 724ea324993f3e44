// The examples' input validators as the package tools try them: each of the
// problem's inputs accepted, and every input that those tools make of it
// to see whether the validator is strict rejected, with exit code 43
// exactly (a crash would give another). Then what each validator says of
// the inputs it exists to refuse.
#include "harness.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Binary mode keeps carriage returns and line feeds as they are on disk, which matters because the
// validators judge single bytes. A file that does not open reads as an empty string, and the
// caller must check for that.
std::string Slurp(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Each run gets a scratch directory of its own. The input is written there as in.txt and reaches
// the validator on standard input, with no arguments.
harness::Run Validate(const std::string& validator, const std::string& input)
{
    harness::Scratch scratch;
    return harness::RunProgram(validator, {}, scratch.Dir(),
                               {harness::Stdin::FromPath, scratch.Write("in.txt", input)});
}

// One file that a validator must reject: `input` is the whole of it, and `how` only words the
// failure message.
struct Junk {
    std::string how;
    std::string input;
};

// Only the space and the line feed count as separators, the same two bytes that end a token in
// JunkOf. A tab or carriage return would be taken for part of a token.
bool IsWhitespace(char byte)
{
    return byte == ' ' || byte == '\n';
}

// What the package tools make of a valid input to catch a lax validator.
std::vector<Junk> JunkOf(const std::string& input, std::mt19937_64& random)
{
    // Each entry is the whole valid input with one kind of change, so a validator that accepts it
    // is lax in just that respect.
    std::vector<Junk> junk;
    for (std::size_t i = 0; i < input.size(); ++i) {
        // At a space both insertions give the same file: "1 2" becomes "1  2" either way. At a
        // line feed they differ: one leaves a space at the end of the line, the other at the start
        // of the next.
        if (IsWhitespace(input[i])) {
            junk.push_back({"a space before byte " + std::to_string(i),
                            input.substr(0, i) + " " + input.substr(i)});
            junk.push_back({"a space after byte " + std::to_string(i),
                            input.substr(0, i + 1) + " " + input.substr(i + 1)});
        }
        // Doubling a line feed gives the same bytes before or after it, so one entry is enough.
        if (input[i] == '\n')
            junk.push_back({"a newline beside byte " + std::to_string(i),
                            input.substr(0, i) + "\n" + input.substr(i)});
        // Leading zeros on an integer, after its sign; trailing zeros on a
        // decimal.
        bool starts = i == 0 || IsWhitespace(input[i - 1]);
        // The comparison adds 1 for a minus sign, so `digit` is where the digits should begin: for
        // "-7" at byte 0 it is 1. A sign as the last byte puts it at the end of the input, hence
        // the size check that follows.
        std::size_t digit = i + (input[i] == '-');
        // `starts` holds at the first byte of a token only, so "12" is edited once and not again
        // at its 2. Words that begin with a letter are passed over.
        if (starts && digit < input.size() && input[digit] >= '0' && input[digit] <= '9') {
            std::size_t end = input.find_first_of(" \n", i);
            std::string token = input.substr(i, end - i);
            // The value stays the same and only its spelling changes: "1.5" becomes "1.50", and
            // "-7" becomes "-07" with the zero after the sign. A token such as "3x" is neither
            // kind and gets no entry.
            if (token.find('.') != std::string::npos)
                junk.push_back({"a trailing zero on " + token,
                                input.substr(0, end) + "0" + input.substr(end)});
            else if (token.find_first_not_of("-0123456789") == std::string::npos)
                junk.push_back({"a leading zero on " + token,
                                input.substr(0, digit) + "0" + input.substr(digit)});
        }
    }
    std::string printable;
    // The remainder is 0 to 94, so the bytes run from 32 to 126, with no line feed among them.
    for (int i = 0; i < 200; ++i)
        printable += static_cast<char>(32 + random() % 95);
    junk.push_back({"200 printable bytes after the end", input + printable});
    std::string crlf;
    // "1\n2\n" becomes "1\r\n2\r\n". An input without a line feed would come out unchanged, and so
    // still valid; the inputs listed for a problem therefore need at least one.
    for (char byte : input)
        crlf += byte == '\n' ? std::string("\r\n") : std::string(1, byte);
    junk.push_back({"a carriage return before each line feed", crlf});
    return junk;
}

// The files the package tools try on any validator.
std::vector<Junk> JunkFiles(std::mt19937_64& random)
{
    // These draws come first from the generator that JunkOf goes on using, so one draw more or
    // less here changes the random bytes appended to the inputs later.
    std::string bytes, ascii, text;
    for (int i = 0; i < 1000; ++i)
        bytes += static_cast<char>(random() % 256);
    for (int byte = 32; byte <= 127; ++byte)
        ascii += static_cast<char>(byte);
    // About one byte in twenty is a line feed, which cuts the text into some fifty lines.
    for (int i = 0; i < 1000; ++i)
        text += random() % 20 == 0 ? '\n' : static_cast<char>(32 + random() % 95);
    return {{"an empty file", ""},
            {"random bytes", bytes},
            {"the ASCII characters 32 to 127", ascii},
            {"random printable text", text}};
}

// `folder` lies under EXAMPLES_DIR and also names the test; `inputs` are file names within it.
struct Problem {
    const char* validator;
    const char* folder;
    std::vector<std::string> inputs;  // the valid ones
};

// GoogleTest finds this operator through the parameter's type and prints the folder where it would
// otherwise dump the bytes of the structure.
std::ostream& operator<<(std::ostream& os, const Problem& problem)
{
    return os << problem.folder;
}

class ValidatorPackage : public testing::TestWithParam<Problem> {};

TEST_P(ValidatorPackage, AcceptsTheInputsAndRejectsEveryJunk)
{
    const Problem& problem = GetParam();
    // The seed is fixed and the standard defines what this engine yields. Taking remainders, not a
    // library distribution, keeps the junk the same on every run and with every standard library.
    std::mt19937_64 random(43);
    for (const Junk& junk : JunkFiles(random)) {
        harness::Run run = Validate(problem.validator, junk.input);
        EXPECT_EQ(run.exitCode, 43) << junk.how << ": " << run.out;
    }
    for (const std::string& name : problem.inputs) {
        const std::string input =
            Slurp(std::string(EXAMPLES_DIR) + "/" + problem.folder + "/" + name);
        // A missing file reads as empty; stopping here names it, before edits of nothing are
        // tried.
        ASSERT_FALSE(input.empty()) << name;
        harness::Run run = Validate(problem.validator, input);
        // Exit code 42 is acceptance. Without it for the unchanged input, the rejections below
        // would show nothing about the edits.
        EXPECT_EQ(run.exitCode, 42) << name << ": " << run.out;
        for (const Junk& junk : JunkOf(input, random)) {
            run = Validate(problem.validator, junk.input);
            EXPECT_EQ(run.exitCode, 43) << name << ", " << junk.how << ": " << run.out;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Examples, ValidatorPackage,
    testing::Values(Problem{PAIR_SUM_VALIDATOR, "pair_sum", {"input.txt", "input-none.txt"}},
                    Problem{SHORTEST_PATH_VALIDATOR, "shortest_path", {"input.txt"}},
                    Problem{GUESS_VALIDATOR,
                            "guess",
                            {"input-fixed.txt", "input-random.txt", "input-adaptive.txt"}},
                    Problem{RELAY_VALIDATOR, "relay", {"input.txt"}}),
    [](const testing::TestParamInfo<Problem>& info) {
        // GoogleTest wants names that are unique and advises against underscores, so "pair_sum"
        // becomes "pairsum". Two folders that differ only in underscores would clash.
        std::string name = info.param.folder;
        name.erase(std::remove(name.begin(), name.end(), '_'), name.end());
        return name;
    });

// What each validator says of what it refuses, valid as its bytes are.
struct Refusal {
    const char* validator;
    // `line` is the whole of standard output, compared for equality, line feed included.
    std::string input, line;
};

TEST(ExampleValidators, SayWhyAnInputIsInvalid)
{
    // Lines and columns count from 1: in "1 7 3\n" the line feed is at column 6. Refusals that
    // rest on several values together, such as a road that repeats another in the opposite
    // direction, name the road and give no position. A bound can come from the input itself: in "2
    // 1\n1 3 1\n" the first 2 limits v to [1, 2].
    const Refusal refusals[] = {
        {PAIR_SUM_VALIDATOR, "5\n1 7 3\n11\n",
         "invalid expected a space, found a line feed (line 2, column 6)\n"},
        {PAIR_SUM_VALIDATOR, "2\n1 2000000000\n3\n",
         "invalid a = 2000000000 is outside [-1000000000, 1000000000] (line 2, column 3)\n"},
        {SHORTEST_PATH_VALIDATOR, "3 2\n1 2 5\n2 2 1\n", "invalid road 2 leads from 2 to itself\n"},
        {SHORTEST_PATH_VALIDATOR, "3 3\n1 2 5\n2 3 1\n2 1 7\n",
         "invalid road 3 joins what road 1 joins\n"},
        {SHORTEST_PATH_VALIDATOR, "4 2\n1 2 5\n3 4 1\n",
         "invalid the graph is not connected: it has 2 parts\n"},
        {SHORTEST_PATH_VALIDATOR, "2 1\n1 2 0\n",
         "invalid w = 0 is outside [1, 1000000000] (line 2, column 5)\n"},
        {SHORTEST_PATH_VALIDATOR, "2 1\n1 3 1\n",
         "invalid v = 3 is outside [1, 2] (line 2, column 3)\n"},
        {GUESS_VALIDATOR, "fixed 1001\n",
         "invalid N = 1001 is outside [1, 1000] (line 1, column 7)\n"},
        {GUESS_VALIDATOR, "random -0\n", "invalid S: expected an integer, found -0\n"},
        {GUESS_VALIDATOR, "random 1-2\n", "invalid S: expected an integer, found 1-2\n"},
        {GUESS_VALIDATOR, "adaptively 5\n",
         "invalid mode: expected a word of 1 to 8 bytes, found \"adaptive...\" (line 1, column "
         "1)\n"},
        {GUESS_VALIDATOR, "secret 5\n",
         "invalid mode: expected fixed, random or adaptive, found secret\n"},
        {RELAY_VALIDATOR, "decode abc\n", "invalid pass: expected encode, found decode\n"},
        {RELAY_VALIDATOR, "encode 1000000000000000001\n",
         "invalid X = 1000000000000000001 is outside [0, 1000000000000000000] (line 1, column "
         "8)\n"},
    };
    for (const Refusal& refusal : refusals) {
        harness::Run run = Validate(refusal.validator, refusal.input);
        EXPECT_EQ(run.exitCode, 43) << refusal.input;
        EXPECT_EQ(run.out, refusal.line) << refusal.input;
    }
}

// The same source built for scripts: the same line on standard error, exit
// codes 0 and 1; and --help tells each command line.
TEST(ExampleValidators, AreBuiltForScriptsToo)
{
    harness::Run valid = Validate(PAIR_SUM_VALIDATOR_PLAIN, "1\n5\n5\n");
    EXPECT_EQ(valid.exitCode, 0);
    EXPECT_EQ(valid.err, "valid \n");
    harness::Run invalid = Validate(PAIR_SUM_VALIDATOR_PLAIN, "1\n5\n5");
    EXPECT_EQ(invalid.exitCode, 1);
    EXPECT_EQ(invalid.err,
              "invalid expected a line feed, found the end of the file (line 3, column 2)\n");
    EXPECT_EQ(invalid.out, "");
    harness::Scratch scratch;
    for (const char* validator : {PAIR_SUM_VALIDATOR, SHORTEST_PATH_VALIDATOR, GUESS_VALIDATOR,
                                  RELAY_VALIDATOR, PAIR_SUM_VALIDATOR_PLAIN}) {
        harness::Run help = harness::RunProgram(validator, {"--help"}, scratch.Dir(), {});
        EXPECT_EQ(help.exitCode, 0) << validator;
        // Searching backwards from position 0 can match only there, so this holds exactly when the
        // output starts with the usage line. The help text after it may change freely.
        EXPECT_EQ(help.out.rfind("Usage: validator [<ARGUMENT>...] < <INPUT-FILE>\n", 0), 0u)
            << validator;
    }
}

}  // namespace
