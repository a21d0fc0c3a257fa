/*
 * Drives the colour, looks and brush palettes and the library mover by script, then reads the
 * result from a filled picture, an item's text or a screenshot. Several tests play more than one
 * run on the same Drive, because what they check is whether sets, torn-off palettes or edited
 * libraries are there at the next start.
 */
#include <gmock/gmock.h>

#include "support/drive.h"
#include "support/picture_files.h"

namespace velloro {
namespace {

using testing::HasSubstr;
using testing::Not;

// Fills a new picture with the current colour, so any one pixel of the dump tells what that colour
// is.
const std::string fill_new_picture = "menu 20 1\nclick 1\nmenu 10 4\ndump a.ppm\n";
const std::string show_looks = "menu 4 11\nwindow Brush Looks\n";

TEST(ColourPalette, TheTriangleTheSquaresAndTheSetsGiveTheColour) {
    const Drive drive;
    // Each call is a run of its own and the colour is not carried over: the third check finds
    // black although the one before chose white.
    const auto colour_after = [&](const std::string& lines) {
        drive.play("window Colours\n" + lines + fill_new_picture);
        return drive.image("a.ppm").at(0, 0);
    };
    EXPECT_EQ(colour_after("mouse drag 20,70 200,78\n"), 0x0101FFu);  // past the tip of the blue triangle
    EXPECT_EQ(colour_after("mouse drag 20,70 -9,-9\n"), white_pixel);
    EXPECT_EQ(colour_after("mouse drag 78,12\nmouse drag 20,70 200,78\n"), black_pixel);  // the secondary was edited

    // Blue goes into the first square, and that page into a set, which is there after a restart.
    colour_after("mouse drag 20,70 200,78\nmouse drag alt 170,15\nclick 9\nclick 3\ntype 3 Mine\nclick 1\n");
    // A drag with alt stored the colour in the square; the same place without alt takes it up
    // again, once the set has been loaded.
    EXPECT_EQ(colour_after("click 9\npick 5 Mine\nclick 1\nmouse drag 170,15\n"), 0x0101FFu);
}

TEST(Looks, AClickSetsTheBrushWithoutAPicture) {
    const std::string output = Drive().play(show_looks + "mouse drag 110,40\nwindow Brushes\nitem 7\n");
    EXPECT_THAT(output, HasSubstr("6B Pencil"));
    EXPECT_THAT(output, Not(HasSubstr("error")));
}

TEST(Looks, ThePaletteStartsWithTheFirstLooksName) {
    EXPECT_EQ(Drive().play(show_looks + "item 2\n"), "item 2: Sanguine\n");
}

TEST(CustomPalettes, LastUntilTheyAreClosed) {
    const Drive drive;
    drive.play("brush Chalk/Soft Pastel\nwindow Brushes\nmouse drag 180,40 -100,40 -300,40\nmenu 20 22\n");
    // A click in the torn-off palette must choose the brush in a later run, which shows that the
    // palette came back and still works.
    EXPECT_THAT(drive.play("window Chalk\nmouse drag 30,30\nwindow Brushes\nitem 7\n"), HasSubstr("Soft Pastel"));
    drive.play("window Chalk\nmouse drag 62,-8\n");
    EXPECT_THAT(drive.play("windows\n"), Not(HasSubstr("Chalk")));
}

// Charcoal is torn off, then Pencils twice: the first of them keeps the frame, on the window's outer two pixels.
TEST(CustomPalettes, TheFrameMovesOnlyToANewBrushAndRingsTheWindow) {
    const Drive drive;
    const std::string tear_off = "window Brushes\nmouse drag ";
    drive.play("menu 20 1\nclick 1\n" + tear_off + "110,40 110,60 -300,200 -400,300\n" + tear_off +
               "40,40 40,60 -300,200 -500,300\n" + tear_off + "40,40 40,60 -300,200 -700,300\nshot torn.png\n");
    // Takes one row of the screen, y = 600, from x = 250 to 649; `dark` subtracts the 250 so that
    // the columns below are screen positions.
    run_in(drive.folder(), "magick torn.png -crop 400x1+250+600 -depth 8 row.ppm");
    const PixelImage row = drive.image("row.ppm");
    const auto dark = [&](int x) { return green_of(row.at(x - 250, 0)) < 64; };
    // The other two palettes were dropped 100 pixels to the right and 200 to the left of the
    // framed one. Its column 482 therefore answers to 582 and 282, which must stay light.
    for (const int x : {282, 283, 284, 483, 581, 582}) EXPECT_FALSE(dark(x)) << x;
    for (const int x : {481, 482}) EXPECT_TRUE(dark(x)) << x;
}

TEST(Mover, ACopiedAndRenamedBrushCanBeUsed) {
    const Drive drive;
    drive.play(
        "menu 17 3\nclick 8\nchoose home/mine.BRS\npick 5 Oils\nclick 2\n"
        "pick 9 Oils\nclick 11\ntype 3 Butter\nclick 1\nclick 1\n");
    // Opens the library in a new run, so both the copy and its new name must have been saved.
    EXPECT_THAT(drive.play("window Brushes\nclick 9\nchoose home/mine.BRS\nbrush Butter/Dry Brush\nitem 7\n"),
                HasSubstr("Dry Brush"));
}

TEST(Mover, EmptiedLibrariesDoNotStopTheNextStart) {
    const Drive drive;
    std::string script = "menu 17 1\n";
    // Entry 1 is picked each time, because the next one moves up when it is removed. The brushes
    // below need one more click for each removal.
    for (int i = 0; i < 10; ++i) script += "pick 5 1\nclick 3\n";
    script += "click 1\nmenu 17 3\n";
    for (int i = 0; i < 13; ++i) script += "pick 5 1\nclick 3\nclick 1\n";
    drive.play(script + "click 1\n");
    drive.play("menu 20 1\nclick 1\ndrag 10,10 50,50\n");
}

}  // namespace
}  // namespace velloro
