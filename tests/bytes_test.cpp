// Byte sets, case mapping and XML escaping, which every comparison and
// every verdict rests on.
#include "harness.h"
#include <quelvar/quelvar.h>

#include <cstdio>
#include <gtest/gtest.h>

using quelvar::CharSet;

TEST(CharSet, HoldsExactlyItsBytes)
{
    // The length is given because the text holds a zero byte, at which a plain C string would end
    // after the "a".
    CharSet set(std::string_view("a\0\xFF", 3));
    // The counter is an int because an unsigned char would wrap from 255 to 0 and never end the
    // loop.
    for (int byte = 0; byte < 256; ++byte)
        EXPECT_EQ(set.Contains(static_cast<unsigned char>(byte)),
                  byte == 'a' || byte == 0 || byte == 255)
            << byte;
}

TEST(CharSet, UnionHoldsTheBytesOfBoth)
{
    // The two sets share 'b', so this also shows that a byte held by both stays in the union.
    CharSet both = CharSet("ab") | CharSet("bc");
    for (int byte = 0; byte < 256; ++byte)
        EXPECT_EQ(both.Contains(static_cast<unsigned char>(byte)),
                  byte == 'a' || byte == 'b' || byte == 'c')
            << byte;
}

TEST(CharSet, ListedBytesAreMembersByValue)
{
    // Values are given as characters and as plain numbers; 26 in the check below is EndMarker.
    constexpr CharSet set{'\n', quelvar::EndMarker, 0, 255};
    for (int byte = 0; byte < 256; ++byte)
        EXPECT_EQ(set.Contains(static_cast<unsigned char>(byte)),
                  byte == 10 || byte == 26 || byte == 0 || byte == 255)
            << byte;
    // Zero is the byte that a default value could let in by mistake.
    EXPECT_FALSE(CharSet{}.Contains(0));
}

TEST(CharSet, BlanksAreTabLineFeedCarriageReturnAndSpace)
{
    for (int byte = 0; byte < 256; ++byte)
        EXPECT_EQ(quelvar::Blanks.Contains(static_cast<unsigned char>(byte)),
                  byte == 9 || byte == 10 || byte == 13 || byte == 32)
            << byte;
    EXPECT_FALSE(quelvar::Blanks.Contains(quelvar::EndMarker));
}

TEST(UpperAscii, FoldsOnlyAToZ)
{
    std::string every;
    for (int byte = 0; byte < 256; ++byte)
        every += static_cast<char>(byte);
    // The text starts with a zero byte, so the mapping has to go by length, not by a terminator.
    std::string upper = quelvar::UpperAscii(every);
    ASSERT_EQ(upper.size(), 256u);
    for (int byte = 0; byte < 256; ++byte) {
        // For example 'a', 97, becomes 65, while 200 stays 200.
        int expected = byte >= 'a' && byte <= 'z' ? byte - 32 : byte;
        // Without the cast, byte 200 would read as -56 where char is signed.
        EXPECT_EQ(static_cast<unsigned char>(upper[byte]), expected) << byte;
    }
}

// The public form, for a verifier's own C stream: every byte, in runs that
// stay as they are and bytes that do not.
TEST(WriteXmlEscaped, MapsEveryByte)
{
    std::string every;
    for (int byte = 0; byte < 256; ++byte)
        every += static_cast<char>(byte);
    // Plain letters open and close the text, so a run that stays as it is has to be written at
    // both ends. The doubled table also puts byte 255 right before byte 0.
    const std::string text = "ab" + every + every + "cd";
    const std::string expected = harness::XmlEscaped(text);
    harness::Scratch scratch;
    std::FILE* file = std::fopen(scratch.Path("escaped").c_str(), "wb");
    ASSERT_NE(file, nullptr);
    quelvar::WriteXmlEscaped(file, text);
    // Closing flushes what the stream still buffers, so it must come before the file is read back.
    ASSERT_EQ(std::fclose(file), 0);
    EXPECT_EQ(scratch.Read("escaped"), expected);
}
