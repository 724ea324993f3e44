// The comment as the other testing systems are shown it: long pieces by
// their ends, the whole within its bound, stretches read only where kept.
#include "channels/bounded_comment.h"
#include "channels/comment_pieces.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using quelvar::BoundedComment;
using quelvar::CommentPiece;

// Appends each block that WriteCommentBlocks hands to the callback, so the tests compare the whole
// text wherever the block borders fall.
std::string Joined(const std::vector<CommentPiece>& comment)
{
    std::string text;
    quelvar::WriteCommentBlocks(comment, [&text](std::string_view block) { text += block; });
    return text;
}

TEST(BoundedComment, KeepsTheEndsOfLongPiecesAndStopsAtTheBound)
{
    // A cut piece keeps 1024 bytes at each end around "...", which makes 2051 bytes. So `b` is the
    // longest piece left whole, and `longer`, one byte more, loses its middle four: bytes 1024 to
    // 1027.
    const std::string a(5000, 'a'), b(2051, 'b'), longer(2052, 'c');
    const std::string piece(1000, 'p');
    const std::vector<CommentPiece> many(100, CommentPiece(piece));
    std::string manyCut;
    // These 66000 bytes must reach past boundedCommentSize, or the substr below would cut nothing
    // and the expected text would be wrong.
    for (int i = 0; i < 66; ++i)
        manyCut += piece;
    manyCut = manyCut.substr(0, quelvar::boundedCommentSize) + "...";
    const struct {
        const char* name;
        std::vector<CommentPiece> comment;
        std::string shown;
    } cases[] = {
        {"short pieces as they are", {"at 1 ", "x"}, "at 1 x"},
        {"a piece of 2051 bytes is whole", {b}, b},
        {"one more byte is cut",
         {"<", longer, ">"},
         "<" + longer.substr(0, 1024) + "..." + longer.substr(1028) + ">"},
        {"upper-cased pieces stay so",
         {CommentPiece(a).Upper()},
         std::string(1024, 'A') + "..." + std::string(1024, 'A')},
        {"many pieces stop at the bound", many, manyCut},
    };
    for (const auto& c : cases) {
        std::string shown = Joined(BoundedComment(c.comment));
        EXPECT_EQ(shown, c.shown) << c.name;
        // The 3 is for the closing "...", which comes on top of the bound.
        EXPECT_LE(shown.size(), quelvar::boundedCommentSize + 3) << c.name;
    }
}

}  // namespace
