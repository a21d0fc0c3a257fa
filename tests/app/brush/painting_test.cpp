// Painting as the user does it, on a new picture of 640 x 480.
#include <gmock/gmock.h>

#include "support/drive.h"
#include "support/picture_files.h"

namespace velloro {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

// Plays within one test share a Drive and its folder, so a second play finds the brush variants
// that the first one saved, and image() reads what a dump left there.
class Painting : public testing::Test {
protected:
    // The added lines open the new picture and print nothing, so the returned text holds just what
    // the script itself brings up.
    std::string play(const std::string& script) { return drive_.play("menu 20 1\nclick 1\n" + script); }
    PixelImage image(const char* name) { return drive_.image(name); }

    // The picture's part of a screenshot.
    PixelImage on_screen(const std::string& name) {
        // The page's first pixel lies at 1,46 on the screen, so the crop matches a dump only while
        // the window stays unmoved, unscrolled and at 1:1.
        run_in(drive_.folder(), "magick " + name + " -crop 640x480+1+46 -depth 8 screen.ppm");
        return image("screen.ppm");
    }

    // Counts every pixel that isn't pure white, faint edges included. Nothing is clipped, so the
    // rectangle must lie within the picture.
    static int marks_in(const PixelImage& picture, const Rect& rect) {
        int marks = 0;
        for (int y = rect.top; y < rect.bottom; ++y) {
            for (int x = rect.left; x < rect.right; ++x) marks += picture.at(x, y) != white_pixel;
        }
        return marks;
    }
    static int marks_in(const PixelImage& picture) { return marks_in(picture, picture.bounds()); }

    Drive drive_;
};

TEST_F(Painting, AStrokeShowsWhileItIsDrawnAndOneUndoRemovesIt) {
    play(
        "brush Pens/Pixel Pen\nwindow Untitled\nmouse press 100,50\nmouse move 200,50 200,150 300,150\n"
        "shot during.png\nmouse release 300,150\ndump drawn.ppm\nmenu 18 1\ndump undone.ppm");
    // Row 50 holds the first leg, x from 100 to 200 with both ends: 101 pixels. The other legs add
    // 100 each, since a corner counts once, which makes 301.
    EXPECT_EQ(marks_in(on_screen("during.png"), {50, 0, 51, 640}), 101);
    EXPECT_EQ(marks_in(image("drawn.ppm")), 301);
    EXPECT_EQ(marks_in(image("undone.ppm")), 0);
}

TEST_F(Painting, TwoQuickTapsLeaveTwoDabs) {
    play("brush Pens/Pixel Pen\ndrag 10,20\ndrag 14,20\ndump taps.ppm");
    // A line joining the taps would mark x from 10 to 14, five pixels instead of two.
    EXPECT_EQ(marks_in(image("taps.ppm")), 2);
    EXPECT_EQ(image("taps.ppm").at(14, 20), black_pixel);
}

TEST_F(Painting, PenPressureChangesTheWidth) {
    play("brush Pens/Brush Pen\ndrag 20,50,0.2 100,50,0.2 200,50,0.2 300,50,1 400,50,1 500,50,1\ndump pen.ppm");
    EXPECT_LE(marks_in(image("pen.ppm"), Rect::at(60, 0, 1, 100)), 4);
    EXPECT_GE(marks_in(image("pen.ppm"), Rect::at(450, 0, 1, 100)), 13);
}

TEST_F(Painting, StraightLinesSnapCloseAndLeaveNoBand) {
    play(
        "brush Pens/Pixel Pen\nmenu 9 2\ndrag 100,100\nwindow Untitled\nmouse press 150,140\n"
        "mouse move shift 180,130 200,110\nmouse release shift 200,110\ndrag 200,200\nkey Return\n"
        "dump lines.ppm\nshot lines.png");
    const PixelImage lines = image("lines.ppm");
    // The points give v before h. The shifted end at 200,110 snaps to 200,100, so 150,100 and
    // 200,150 lie on the first two sides, and 150,150 on the diagonal that Return draws to close
    // the shape.
    for (const Point on_line : {Point{100, 150}, Point{150, 200}, Point{150, 150}}) {
        EXPECT_EQ(lines.at(on_line.h, on_line.v), black_pixel);
    }
    EXPECT_TRUE(same_colours(on_screen("lines.png"), lines));
}

TEST_F(Painting, ClonesFromAShiftClickAndLeavesNoCrosshair) {
    // The first tap has no source yet and brings the alert. The shift click then sets the source
    // at 100,100 and the stroke starts at 120,115, so 180,115 is copied from 160,100, on the black
    // line.
    EXPECT_THAT(play("brush Pens/Brush Pen\ndrag 100,100 200,100\nbrush Cloners/Straight Cloner\ndrag 5,5\n"
                     "drag shift 100,100\ndrag 120,115 160,115 200,115 300,300\ndump cloned.ppm\nshot cloned.png"),
                StartsWith("alert 30: "));
    EXPECT_EQ(image("cloned.ppm").at(180, 115), black_pixel);
    EXPECT_TRUE(same_colours(on_screen("cloned.png"), image("cloned.ppm")));
}

TEST_F(Painting, WatercolourAsksForAWetLayerAndLooksTheSameWhenDry) {
    EXPECT_THAT(
        play("brush Watercolour/Bleeding Wash\ndrag 50,50\nmenu 3 7\ndrag 50,50 200,130\nshot wet.png\nmenu 3 6\n"
             "dump dry.ppm"),
        StartsWith("alert 51: "));
    EXPECT_GT(marks_in(image("dry.ppm")), 5000);
    EXPECT_TRUE(same_colours(on_screen("wet.png"), image("dry.ppm")));
}

TEST_F(Painting, ARememberedStrokeIsStampedAndAScatteredOneLeavesNoDots) {
    play(
        "brush Pens/Pixel Pen\nmenu 9 4\ndrag 10,10 30,10\nmenu 9 5\ndrag 300,200\nmenu 9 6\ndump stamp.ppm\n"
        "brush Oils/Loose Hairs\ndrag 50,300 150,350 250,300\ndump hairs.ppm\nshot hairs.png");
    // The remembered stroke is 21 pixels long with its middle at x = 20; stamped about the tap at
    // 300, it covers 290 to 310.
    EXPECT_EQ(marks_in(image("stamp.ppm"), Rect::at(290, 200, 21, 1)), 21);
    EXPECT_GT(marks_in(image("hairs.ppm")), 1000);
    EXPECT_TRUE(same_colours(on_screen("hairs.png"), image("hairs.ppm")));
}

TEST_F(Painting, ASavedVariantIsBackAfterARestart) {
    play("brush Pens/Pixel Pen\nwindow Brushes\nslide 8 50\nmenu 16 2\ntype 3 a;b (c)\nclick 1");
    // This is a second run, so the variant must come from disk, its punctuation intact. Half
    // opacity turns black into about 128, and deleting the variant brings Ink Pen back to item 7.
    EXPECT_THAT(play("brush Pens\nwindow Brushes\nitem 7\ndrag 9,9\ndump grey.ppm\nmenu 16 3\nclick 1\nitem 7"),
                testing::AllOf(StartsWith("item 7: a;b (c)\nalert 31: "), testing::EndsWith("item 7: Ink Pen\n")));
    EXPECT_NEAR(red_of(image("grey.ppm").at(9, 9)), 128, 2);
}

TEST_F(Painting, ANewBrushKeepsTheSettingsForItsFirstVariant) {
    play("brush Pens/Pixel Pen\nmenu 16 1\ntype 3 Mine\nclick 1\nmenu 16 2\ntype 3 2B Pencil\nclick 1");
    EXPECT_EQ(play("window Brushes\nitem 7\nbrush Mine/2B Pencil\ndrag 9,9\ndump dot.ppm"), "item 7: 2B Pencil\n");
    EXPECT_EQ(marks_in(image("dot.ppm")), 1);
}

TEST_F(Painting, ADamagedLibraryIsRefusedAndTheOldOneStays) {
    drive_.folder().write("bad.brs", "not a library");
    EXPECT_THAT(play("window Brushes\nclick 9\nchoose bad.brs\nbrush Chalk\nitem 2"),
                testing::AllOf(StartsWith("error 117: "), HasSubstr("item 2: Chalk")));
}

}  // namespace
}  // namespace velloro
