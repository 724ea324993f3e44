// The comparison program end to end, on small output and answer files.
#include "harness.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>

using harness::ResultForm;
using namespace std::string_literals;

namespace {

// Runs the comparison program on pairs of short texts and checks the exact console line, exit code
// and result file it leaves. A table of cases goes through one parameterised test without a result
// file; separate tests take tokens of 300000 bytes, the exact bytes of the comment, and one
// mismatch told on the console, in a plain result file and in an XML one. The three texts go to
// RunVerifier as input, output, answer: swapping the last two would swap "found" and "expected" in
// the comments.
struct CompareCase {
    const char* name;
    std::optional<std::string> output;
    std::optional<std::string> answer;
    std::string out;  // the console line of a run without result file
    int exitCode;
};

// GoogleTest prints the parameter of a failing case through this operator; without it the struct
// would show as raw bytes.
std::ostream& operator<<(std::ostream& os, const CompareCase& c)
{
    return os << c.name;
}

// The numbers 1 to count, each closed by a line feed, so that text a caller appends starts a token
// of its own: Tokens(2) + "x" is "1\n2\nx", three tokens. A count of 0 gives an empty text.
std::string Tokens(int count)
{
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += std::to_string(i) + "\n";
    return text;
}

class Compare : public testing::TestWithParam<CompareCase> {};

TEST_P(Compare, GivesTheVerdict)
{
    const CompareCase& c = GetParam();
    // Without a result file the exit code carries the verdict; with one it is 0 even for a wrong
    // answer, as OneWrongAnswerOnEveryChannel shows.
    harness::Verdict verdict =
        harness::RunVerifier(COMPARE, {"", c.output, c.answer}, ResultForm::None);
    EXPECT_EQ(verdict.out, c.out);
    EXPECT_EQ(verdict.exitCode, c.exitCode);
}

// Names become part of the test names, so they hold letters and digits only. Texts with a byte 0
// need the s suffix, as a plain literal would end there, and "ab\x1A" stands apart from "cd"
// because the escape would take c and d as further hex digits. In MismatchCountsPairs eleven
// numbers agree and the twelfth pair is x against 12, hence "at 12".
INSTANTIATE_TEST_SUITE_P(
    Table, Compare,
    testing::Values(CompareCase{"SameTokens", "1 2 3", "1 2 3", "ok 3 \r\n", 0},
                    CompareCase{"BothEmpty", "", "", "ok 0 \r\n", 0},
                    CompareCase{"BothBlank", " \r\n\t", "\n\n", "ok 0 \r\n", 0},
                    CompareCase{"TooShort", "1 2", "1 2 3", "wrong answer file too short \r\n", 1},
                    CompareCase{"TooLong", "1 2 3", "1 2", "wrong answer file too long \r\n", 1},
                    CompareCase{"CaseOfAToZ", "yes Abc", "YES aBC", "ok 2 \r\n", 0},
                    CompareCase{"HighBytesNotFolded", "\xC3\xA9", "\xC3\x89",
                                "wrong answer at 1 expected: \xC3\x89, found: \xC3\xA9 \r\n", 1},
                    CompareCase{"CommentShowsCapitals", "abd", "abc",
                                "wrong answer at 1 expected: ABC, found: ABD \r\n", 1},
                    CompareCase{"NumbersAreBytes", "1.00", "1.0",
                                "wrong answer at 1 expected: 1.0, found: 1.00 \r\n", 1},
                    CompareCase{"LineStructureIsFree", "1\r\n2\r\n3\r\n\r\n\r\n", "1 2 3",
                                "ok 3 \r\n", 0},
                    CompareCase{"FormFeedIsPartOfAToken", "a\fb", "a b",
                                "wrong answer at 1 expected: A, found: A\fB \r\n", 1},
                    CompareCase{"VerticalTabIsPartOfAToken", "a\vb", "a b",
                                "wrong answer at 1 expected: A, found: A\vB \r\n", 1},
                    CompareCase{"ByteZeroIsPartOfAToken", "a\0b"s, "a b",
                                "wrong answer at 1 expected: A, found: A\0B \r\n"s, 1},
                    CompareCase{"Byte26EndsTheOutput", "1 2\x1A garbage", "1 2", "ok 2 \r\n", 0},
                    CompareCase{"Byte26EndsTheAnswer", "1", "1\x1A 2", "ok 1 \r\n", 0},
                    CompareCase{"Byte26InsideAToken",
                                "ab\x1A"
                                "cd",
                                "ab", "ok 1 \r\n", 0},
                    CompareCase{"MismatchCountsPairs", Tokens(11) + "x", Tokens(12),
                                "wrong answer at 12 expected: 12, found: X \r\n", 1}),
    [](const testing::TestParamInfo<CompareCase>& info) { return std::string(info.param.name); });

// Tokens longer than a stream's buffer, alike in their bytes or only in
// their letters, and differing at their very end.
TEST(Compare, LongTokensAreComparedWhole)
{
    // The third case passes two pairs first, the second of them alike only after folding; its
    // third token is then a whole prefix of the expected one, which has one more letter, Z.
    const std::string body(300000, 'q');
    const std::string upper(300000, 'Q');
    struct {
        std::string output, answer, out;
    } cases[] = {
        {"x" + body + "c", "x" + body + "b",
         "wrong answer at 1 expected: X" + upper + "B, found: X" + upper + "C \r\n"},
        {"X" + upper + "C 1", "x" + body + "b 1",
         "wrong answer at 1 expected: X" + upper + "B, found: X" + upper + "C \r\n"},
        {"1 " + body + " " + upper, "1\n" + upper + "\n" + body + "z",
         "wrong answer at 3 expected: " + upper + "Z, found: " + upper + " \r\n"},
        {body + "\n" + upper, upper + " " + body, "ok 2 \r\n"},
    };
    for (const auto& c : cases) {
        harness::Verdict verdict =
            harness::RunVerifier(COMPARE, {"", c.output, c.answer}, ResultForm::None);
        EXPECT_EQ(verdict.out, c.out);
    }
}

// The comment as the result file carries it, between its key and the line
// end: 30 bytes that end with the found token, no blank behind it.
TEST(Compare, MismatchCommentIsExact)
{
    harness::Verdict verdict = harness::RunVerifier(COMPARE, {"", "abd", "abc"}, ResultForm::Plain);
    ASSERT_TRUE(verdict.result.has_value());
    const std::string key = ".Check Comments = ";
    std::size_t start = verdict.result->find(key);
    ASSERT_NE(start, std::string::npos) << *verdict.result;
    start += key.size();
    std::size_t end = verdict.result->find("\r\n", start);
    ASSERT_NE(end, std::string::npos) << *verdict.result;
    const std::string comment = verdict.result->substr(start, end - start);
    EXPECT_EQ(comment.size(), 30u) << comment;
    EXPECT_EQ(comment, "at 1 expected: ABC, found: ABD");
    // Rebuilding the record around the extracted comment checks the rest of the file as well, not
    // just the stretch between key and line end.
    EXPECT_EQ(verdict.result, harness::PlainResult(1, comment));
}

TEST(Compare, OneWrongAnswerOnEveryChannel)
{
    // Both & and < are markup in XML, so this pair also tries the XML record on characters that
    // cannot stand there as they are.
    const harness::Files files{"", "a&b", "a<b"};
    harness::Verdict console = harness::RunVerifier(COMPARE, files, ResultForm::None);
    EXPECT_EQ(console.out, "wrong answer at 1 expected: A<B, found: A&B \r\n");
    EXPECT_EQ(console.result, std::nullopt);
    EXPECT_EQ(console.exitCode, 1);

    // With a result file the verdict's code 1 moves into the record: the console gets a bare line
    // end and the program exits with 0.
    harness::Verdict plain = harness::RunVerifier(COMPARE, files, ResultForm::Plain);
    EXPECT_EQ(plain.out, "\r\n");
    EXPECT_EQ(plain.result, harness::PlainResult(1, "at 1 expected: A<B, found: A&B"));
    EXPECT_EQ(plain.exitCode, 0);

    harness::Verdict xml = harness::RunVerifier(COMPARE, files, ResultForm::Xml);
    EXPECT_EQ(xml.out, "\r\n");
    EXPECT_EQ(xml.result, harness::XmlResult(1, "at 1 expected: A<B, found: A&B"));
    EXPECT_EQ(xml.exitCode, 0);
}

}  // namespace
