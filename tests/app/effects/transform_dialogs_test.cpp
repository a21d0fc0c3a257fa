// Rotate, Scale and Perspective as the user works them, judged by where a black patch ends up.
#include <gmock/gmock.h>

#include "support/drive.h"

namespace velloro {
namespace {

// The patch is 101 x 51, so that its figure spans 100 x 50 about (150, 125).
const std::string black_patch = "menu 20 1\nclick 1\ntool 4\ndrag 100,100 200,150\nmenu 11 4\n";
// In these dialogs the scripts use click 1 to accept and click 2 to cancel.
const std::string rotate = "menu 12 1\n", scale = "menu 12 2\n", perspective = "menu 12 3\n";

// The bounds of the pixels that are half black or more, once the script has run and the floater is dropped.
Rect patch_after(const std::string& script, const testing::Matcher<std::string>& output = "") {
    // A new Drive for each call keeps a dialog's settings from reaching the next case.
    const Drive drive;
    // By default the script must print nothing. ctrl+d drops the floater first, because a dump
    // would leave it out.
    EXPECT_THAT(drive.play(black_patch + script + "\nkey ctrl+d\ndump result.ppm"), output);
    const PixelImage picture = drive.image("result.ppm");
    Rect bounds;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (green_of(picture.at(x, y)) < 160) bounds = bounds.unite(Rect::at(x, y, 1, 1));
        }
    }
    return bounds;
}

TEST(TransformDialogs, TypingAndDraggingPutThePatchInItsPlace) {
    // One side of a result is often a pixel or two longer than the figure, whose edges fall
    // between pixels: 200 percent makes 200 x 100, but 202 x 102 pixels are touched.
    const Rect untouched = Rect::at(100, 100, 101, 51), upright = Rect::at(124, 75, 52, 102);
    const std::string free_scale = scale + "click 5\n";
    // A drag of the right side's handle by 20,10 moves both its corners, so the patch reaches 220
    // across and 160 down. The ctrl drag takes the corner from 50,-25 to 25,50 off the centre, a
    // quarter turn.
    const std::pair<std::string, Rect> cases[] = {
        {rotate + "type 3 270\nclick 1", upright},
        {rotate + "type 3 30\nclick 1\nmenu 18 1", untouched},
        {rotate + "type 3 30\nkey Escape", untouched},
        {scale + "type 4 200\nclick 1", Rect::at(50, 75, 202, 102)},
        {free_scale + "type 3 50\ntype 4 200\nclick 1", Rect::at(125, 75, 51, 102)},
        {perspective + "drag 200,100 260,60\nclick 3\nclick 1", Rect::at(100, 60, 160, 90)},
        {perspective + "drag 200,125 220,135\nclick 1", Rect::at(100, 100, 120, 60)},
        {perspective + "drag 200,150 110,110\ndrag 150,125 300,300\nclick 1", Rect::at(100, 100, 100, 50)},
        {perspective + "drag ctrl 200,100 175,175", Rect::at(125, 75, 50, 100)},
    };
    for (const auto& [script, bounds] : cases) EXPECT_EQ(patch_after(script), bounds) << script;
}

TEST(TransformDialogs, DragsShowInTheFields) {
    const std::string fields = "\nitem 3\nitem 4\nclick 2";
    // Drags are measured from the centre 150,125. Moving a corner from 50,-25 to -25,-50 is 90
    // degrees anticlockwise, and on top of 180 that is shown as -90. For scaling, 50 to 60 across
    // is 120 percent and 25 to 35 down is 140. With button 6 the opposite side stays put, so the
    // height goes from 50 to 60 to 70. A marquee one pixel wide has a figure of no width, so its
    // width stays at 100.
    const std::pair<std::string, std::string> cases[] = {
        {rotate + "drag 200,100 125,75\nitem 3\nclick 2", "item 3: 90.0\n"},
        {rotate + "type 3 180\ndrag 200,100 125,75\nitem 3\nclick 2", "item 3: -90.0\n"},
        {scale + "drag 200,100 210,140" + fields, "item 3: 120.0\nitem 4: 120.0\n"},
        {scale + "click 5\ndrag 100,150 90,160" + fields, "item 3: 120.0\nitem 4: 140.0\n"},
        {scale + "click 6\ndrag 150,100 150,90\ndrag 150,150 150,160" + fields, "item 3: 140.0\nitem 4: 140.0\n"},
        {"tool 4\ndrag 20,20 20,70\n" + scale + "drag 20,70 40,80" + fields, "item 3: 100.0\nitem 4: 140.0\n"},
    };
    for (const auto& [script, output] : cases) EXPECT_EQ(Drive().play(black_patch + script), output) << script;
}

TEST(TransformDialogs, ABadFieldKeepsTheDialogOpen) {
    // The last case drags the handle past the centre, from 50 to -30, which makes a negative
    // percentage.
    const std::pair<std::string, std::string> cases[] = {
        {rotate + "type 3 540", "error 13"},
        {scale + "click 5\ntype 3 wide", "error 87"},
        {scale + "click 5\ntype 4 0", "error 13"},
        {scale + "drag 200,125 120,125", "error 13"},
    };
    for (const auto& [script, error] : cases) {
        // Button 1 is refused and the dialog stays, so button 2 can cancel it and the patch is
        // back in its place.
        EXPECT_EQ(patch_after(script + "\nclick 1\nclick 2", testing::StartsWith(error)), Rect::at(100, 100, 101, 51));
    }
}

}  // namespace
}  // namespace velloro
