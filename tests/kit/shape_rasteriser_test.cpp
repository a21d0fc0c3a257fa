/*
 * Rasterises small shapes into a 4 by 4 window of coverage bytes and compares them, as text, with
 * patterns worked out by hand.
 */
#include <gtest/gtest.h>

#include "base/picture.h"
#include "kit/drawing.h"

namespace velloro {
namespace {

using Kind = PictureShape::Kind;

// Rows of 4 x 4 pixels from (10, 10) on, separated by blanks.
std::string covered(const PictureShape& shape) {
    std::string text;
    for (const uint8_t byte : shape_rasteriser().cover(shape, Rect::at(10, 10, 4, 4))) {
        if (text.size() % 5 == 4) text += ' ';
        // Partial coverage shows as '?', which no expected pattern contains, so soft edges fail
        // the test.
        text += byte == 255 ? '#' : byte == 0 ? '.' : '?';
    }
    return text;
}

TEST(ShapeRasteriser, FramesLieInsideAndPensHangBelowAndToTheRight) {
    const Rect square = Rect::at(10, 10, 4, 4);
    EXPECT_EQ(covered({Kind::rectangle, true, {1, 1}, square}), "#### #..# #..# ####");
    EXPECT_EQ(covered({Kind::rectangle, true, {1, 2}, square}), "#### #### #### ####");
    EXPECT_EQ(covered({Kind::oval, false, {1, 1}, square}), ".##. #### #### .##.");
    // The inset by -8 grows the square to 2 to 22, with its middle at 12; the quarter from 0 to 90
    // degrees is the one above and to the right.
    EXPECT_EQ(covered({Kind::arc, false, {1, 1}, square.inset(-8, -8), {}, 0, 90}), "..## ..## .... ....");
    EXPECT_EQ(covered({.kind = Kind::line, .outline = true, .points = {{10, 10}, {12, 12}}}), "#... .#.. ..#. ....");
    EXPECT_EQ(covered({.kind = Kind::line, .outline = true, .pen_size = {2, 2}, .points = {{11, 10}, {11, 11}}}),
              ".... ###. ###. ....");
    EXPECT_EQ(covered({.kind = Kind::polygon, .points = {{10, 10}, {10, 12}, {13, 12}, {13, 10}}}),
              "##.. ##.. ##.. ....");
}

}  // namespace
}  // namespace velloro
