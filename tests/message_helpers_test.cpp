// What the library gives a verifier for its own messages: a name with an
// index, counted up in place, and a token shortened as the readers show it.
#include <quelvar/quelvar.h>

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(IndexedName, CountsUpThroughEveryCarry)
{
    quelvar::IndexedName name("x");
    EXPECT_EQ(name.View(), "x[0]");
    std::string shown[1001];
    for (int index = 1; index <= 1000; ++index) {
        name.Next();
        shown[index] = std::string(name.View());
    }
    for (int index : {1, 9, 10, 11, 99, 100, 101, 999, 1000})
        EXPECT_EQ(shown[index], "x[" + std::to_string(index) + "]");
}

TEST(IndexedName, KeepsANameOfAnyLength)
{
    quelvar::IndexedName name("edge weight");
    for (int index = 0; index < 10; ++index)
        name.Next();
    EXPECT_EQ(name.View(), "edge weight[10]");
}

TEST(ShortenedToken, ShowsTwentyBytesAndThenAnEllipsis)
{
    EXPECT_EQ(quelvar::ShortenedToken(""), "");
    EXPECT_EQ(quelvar::ShortenedToken(std::string(20, 'a')), std::string(20, 'a'));
    EXPECT_EQ(quelvar::ShortenedToken(std::string(21, 'a')), std::string(20, 'a') + "...");
    EXPECT_EQ(quelvar::ShortenedToken(std::string(1 << 20, 'b')), std::string(20, 'b') + "...");
}

}  // namespace
