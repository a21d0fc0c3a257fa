// Document windows, selections and the clipboard, as the user works them.
#include <gmock/gmock.h>

#include "app/document/size_window.h"
#include "support/documents.h"
#include "support/drive.h"
#include "support/folders.h"
#include "support/picture_files.h"

namespace velloro {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

// Odd and unequal sides, so that swapped axes or a wrongly rounded centre show up in the
// comparisons.
constexpr int width = 503, height = 401;

// The tests compare whole pixels with ==, so bits outside the colour are masked off; otherwise
// equal colours could count as different.
PixelImage picture() {
    PixelImage image = numbered_image(width, height);
    for (Pixel& pixel : image.pixels()) pixel &= colour_bits;
    return image;
}

// White is what a cut, a cleared marquee or a lifted floater leaves behind. The rectangle must lie
// inside the image, because subspan does not clip.
void fill(PixelImage& image, const Rect& rect) {
    for (int y = rect.top; y < rect.bottom; ++y)
        std::ranges::fill(image.row(y).subspan(rect.left, rect.width()), white_pixel);
}

// Copies that rectangle of picture(), as far as there is room.
void stamp(PixelImage& image, const Rect& from, int left, int top) {
    // The source is a fresh picture(), not the image being changed, so a marquee can be stamped
    // after fill() has already whitened it there.
    const PixelImage source = picture();
    // Parts beyond the right or bottom edge are cut off: a 60 x 30 piece at 471,389 keeps 32 x 12
    // pixels in a 503 x 401 image.
    const Rect to = Rect::at(left, top, from.width(), from.height()).intersect(image.bounds());
    for (int y = to.top; y < to.bottom; ++y) {
        for (int x = to.left; x < to.right; ++x) image.at(x, y) = source.at(from.left + x - left, from.top + y - top);
    }
}

class Documents : public testing::Test {
protected:
    // Plays the script with picture() open, brought in through the desktop's clipboard.
    std::string play(const std::string& script) {
        // The file must be written before the run, whose first lines load it into the clipboard
        // and make a new document from it. Each play therefore starts from an unchanged picture.
        drive.folder().write("picture.ppm", encode_ppm(picture()));
        return drive.play("clipboard picture.ppm\nmenu 18 7\nwindow Untitled\n" + script);
    }
    bool same_file(const Path& a, const Path& b) {
        return read_file(drive.folder() / a).value() == read_file(drive.folder() / b);
    }

    Drive drive;
};

TEST_F(Documents, AMarqueeIsLiftedCopiedNudgedDroppedAndUndone) {
    play(
        "tool 4\ndrag 30,30 60,60 89,59\n"
        "drag 40,40 140,140\ndrag alt 140,140 480,400\nkey Right\nkey Up\ndump afloat\n"
        "menu 18 11\ndump dropped\nmenu 18 1\ndump undone\nmenu 18 1\ndump redone");
    // Both ends of a drag belong to the marquee, so 30 to 89 is 60 pixels wide and 30 to 59 is 30
    // high.
    const Rect marquee = Rect::at(30, 30, 60, 30);
    PixelImage expected = picture();
    fill(expected, marquee);
    // The first drag moves the floater by 100,100. The alt drag leaves a copy there and carries
    // the floater on by 340,260 to 470,390, and the two keys nudge it to 471,389.
    stamp(expected, marquee, 130, 130);
    // A dump leaves out the floater while it is afloat, so this state equals the one after the
    // drop is undone. Choosing menu 18 1 a second time redoes the drop.
    EXPECT_EQ(drive.image("afloat"), expected);
    EXPECT_EQ(drive.image("undone"), expected);
    stamp(expected, marquee, 471, 389);
    EXPECT_EQ(drive.image("dropped"), expected);
    EXPECT_EQ(drive.image("redone"), expected);
}

TEST_F(Documents, TheMarqueeFollowsTheKeysAndStaysInThePicture) {
    // The rectangles are given as top, left, bottom, right. The ctrl shift drag spans 60 by 20 and
    // is held to a square by its shorter side, so it covers 80 to 100 across and 100 to 120 down.
    // The plain shift drag moves the nearest corner of the old marquee to 50,60.
    const std::pair<const char*, Rect> cases[] = {
        {"drag ctrl shift 100,100 40,120", {100, 80, 121, 101}},
        {"drag 10,10 99,99\ndrag shift 15,20 50,60", {60, 50, 100, 100}},
        {"drag 400,300 900,900", {300, 400, height, width}},
        {"menu 7 7\ndrag 30,30 600,600", {30, 30, height, width}},
        {"menu 7 1\ntool 4 double", {0, 0, height, width}},
    };
    for (const auto& [script, rect] : cases) {
        play(std::string("tool 4\n") + script + "\nmenu 18 8\ndump cleared");
        PixelImage expected = picture();
        fill(expected, rect);
        EXPECT_EQ(drive.image("cleared"), expected) << script;
    }
    // So small a drag leaves no marquee, which shows in the menu item being disabled.
    EXPECT_THAT(drive.run("menu 20 1\nclick 1\ntool 4\ndrag 10,10 12,12\nmenu 18 5").output, HasSubstr("disabled"));
}

TEST_F(Documents, CutAndPasteCentreAFloaterThatAsksBeforeItIsDropped) {
    const std::string output = play(
        "tool 4\ndrag 0,0 100,50\nmenu 18 4\nmenu 18 6\n"
        "tool 2\nclick 2\ndump kept\ntool 2\nclick 1\ndump dropped\nmenu 18 7\ndump new");
    EXPECT_THAT(output, StartsWith("alert 37"));
    // The paste is centred: (503 - 101) / 2 = 201 and (401 - 51) / 2 = 175. Picking another tool
    // raises the alert, where button 2 keeps the floater and button 1 drops it.
    const Rect marquee = Rect::of_size(101, 51);
    PixelImage expected = picture();
    fill(expected, marquee);
    EXPECT_EQ(drive.image("kept"), expected);
    stamp(expected, marquee, 201, 175);
    EXPECT_EQ(drive.image("dropped"), expected);
    // The clipboard still holds the cut piece after the drop, so a new document made from it has
    // exactly the marquee's size.
    PixelImage pasted(101, 51);
    stamp(pasted, marquee, 0, 0);
    EXPECT_EQ(drive.image("new"), pasted);
}

TEST_F(Documents, AScreenshotPastesWithATinyBudgetAndAnImpossiblePictureSaysSo) {
    drive.set_variable("VELLORO_MEMORY_MB", "8");
    PixelImage screenshot(1920, 1080, 0x123456);
    stamp(screenshot, picture().bounds(), 1400, 600);
    drive.folder().write("screenshot.ppm", encode_ppm(screenshot));
    drive.folder().write("line.ppm", encode_ppm(PixelImage(50, 1)));
    const std::string output = drive.play(
        "clipboard screenshot.ppm\nmenu 18 7\nmenu 18 10\nmenu 18 8\nmenu 18 1\ndump undone\n"
        "clipboard line.ppm\nkey ctrl+v");
    EXPECT_EQ(drive.image("undone"), screenshot);
    // The error for the one-pixel-high picture comes first in the output, so pasting, clearing and
    // undoing the large one reported nothing.
    EXPECT_THAT(output, StartsWith("error 133"));
}

TEST_F(Documents, AChangeWithoutRoomForUndoSaysSoOnce) {
    drive.set_variable("VELLORO_MEMORY_MB", "8");  // the swap file must hold the picture's undo
    run_in(drive.folder(), "magick -size 1200x1200 xc:#123456 -depth 8 -compress none large.tif");
    const auto limit = limit_file_size(150 * int64_t{tile_bytes});  // room for the picture, not for its undo too
    const DriveRun run = drive.run("open large.tif\nmenu 11 4\nmenu 11 4\nmenu 18 1");
    EXPECT_THAT(run.output,
                testing::ContainsRegex("^error 231: There is no room to keep Undo[^\n]*\nline 4: menu 18 1: "
                                       "the item is disabled"));
}

// With 3 MB the pool has 40 tiles, and giving back keeps two rows of the picture's tiles and one: for a picture 3000
// pixels (25 tiles) wide that is all of them; for one of 1200 (10 tiles) 21, and the other 19 make room for the blur.
TEST_F(Documents, AfterAResizeThePoolPlansForTheNewWidth) {
    drive.set_variable("VELLORO_MEMORY_MB", "3");
    const auto blur_resized = [&](const std::string& side, const std::string& percent) {
        const std::string make = "menu 20 1\npick 6 1\ntype 3 " + side + "\ntype 4 " + side + "\nclick 1\n";
        const std::string resize = "menu 20 16\npick 5 percent\ntype 4 " + percent + "\nclick 1\n";
        return drive.play(make + resize + "menu 14 2\nslide 4 49\nclick 1");
    };
    // The sizes cross over: 3000 at 40 percent becomes 1200, and 1200 at 250 percent becomes 3000.
    // A pool still planned for the old width would fail the first blur instead of the second.
    EXPECT_EQ(blur_resized("3000", "40"), "");
    EXPECT_THAT(blur_resized("1200", "250"), StartsWith("error 11: "));
}

TEST_F(Documents, ZoomingCentresTheClickAndTheTitleFollows) {
    // After each click the middle of the window shows the pixel that was clicked, so a marquee there finds it again.
    const std::string output = play(
        "tool 0\ndrag 300,200\ndrag 300,200\ntool 4\ndrag space ctrl 300,200\nwindows\n"
        "mouse drag 252,204 262,214\nmenu 18 8\ndump cleared\ntool 0 double\nwindows");
    EXPECT_THAT(output, testing::ContainsRegex("Untitled @ 4:1.*Untitled @ 1:1\" [0-9,]* 518x416"));
    const PixelImage cleared = drive.image("cleared");
    // At 4:1 the marquee's 10 window pixels cover about three picture pixels, so 301,201 is
    // cleared while 298 and 304 on either side are not.
    EXPECT_EQ(cleared.at(301, 201), white_pixel);
    EXPECT_NE(cleared.at(298, 198), white_pixel);
    EXPECT_NE(cleared.at(304, 204), white_pixel);
}

TEST_F(Documents, ScrollingLeavesNoStalePixels) {
    // The window is made small; then the grabber, an arrow, the track and a thumb scroll it. The grid forces a redraw.
    for (const int zoom_item : {7, 9, 11}) {
        // The first drag pulls the size box and shrinks the window from 518 x 416 to 160 x 130.
        // The scroll bars then lie along x = 152 and y = 122, where the later presses land.
        play("mouse drag 510,408 152,122\nmenu 7 " + std::to_string(zoom_item) + "\ntool 1\nshot before.png\n" +
             "mouse drag 20,20 60,50 130,100\nmouse drag 100,90 93,85\nmouse drag 137,122\nmouse drag 152,97\n"
             "mouse drag 152,55 152,70\nshot scrolled.png\nmenu 3 10\nmenu 3 10\nshot redrawn.png");
        EXPECT_TRUE(same_file("scrolled.png", "redrawn.png")) << zoom_item;
        // Without this check the test would also pass if none of the drags scrolled anything.
        EXPECT_FALSE(same_file("scrolled.png", "before.png")) << zoom_item;
    }
}

TEST_F(Documents, APressInAnotherWindowPicksAColourOrOnlyActivates) {
    // The first drag moves the picture's window by 400,260, so 440,340 in the small new window's
    // coordinates is pixel 40,80 of the old picture. With tool 3 the press picks a colour and the
    // new picture stays active; with tool 2 it activates the old window and paints nothing.
    play(
        "mouse drag 200,-10 600,250\nmenu 20 1\npick 6 pixels\ntype 3 20\ntype 4 20\nclick 1\ntool 3\n"
        "mouse drag 440,340\nmenu 10 4\ndump filled\ntool 2\nmouse drag 440,340 460,360\ndump activated");
    const PixelImage filled = drive.image("filled");
    ASSERT_EQ(filled.width(), 20);
    // The colour goes through hue, saturation and lightness on its way, so the expected value
    // takes the same round trip and its rounding.
    EXPECT_EQ(filled.at(0, 0), hsl_to_rgb(rgb_to_hsl(picture().at(40, 80))));
    EXPECT_EQ(drive.image("activated"), picture());
}

TEST_F(Documents, DoubleClickingAToolShowsOrHidesItsPalette) {
    const std::string windows = play("tool 2 double\ntool 5 double\ntool 6 double\nwindows");
    EXPECT_EQ(windows.find("\"Brushes\""), windows.npos);
    EXPECT_NE(windows.find("\"Fill\""), windows.npos);
    EXPECT_NE(windows.find("\"Friskets\""), windows.npos);
}

// The palette's content runs from 48 to 72 on the desk, and the outline tools from 1155.
TEST_F(Documents, TheOutlineToolsStandBehindAGreyBandAsHighAsTheToolsPalette) {
    play("shot tools.png\n");
    run_in(drive.folder(), "magick tools.png -crop 5x26+1149+47 -depth 8 band.ppm");
    const PixelImage band = drive.image("band.ppm");
    for (int y = 0; y < band.height(); ++y) {
        for (int x = 0; x < band.width(); ++x) {
            // The crop is one pixel larger than the band on each side, and that rim must not be
            // grey, so a band too wide or too high fails as well.
            const bool inside = x >= 1 && x <= 3 && y >= 1 && y <= 24;
            EXPECT_EQ(band.at(x, y) == 0x808080, inside) << x << "," << y;
        }
    }
}

TEST_F(Documents, KeysCannotTakeThePictureOrTheFloaterFromUnderADrag) {
    play(
        "tool 4\ndrag 10,20 59,49\nmouse press 30,30\nmouse move 80,80\nkey Backspace\nkey ctrl+w\n"
        "mouse release 130,130\nmenu 18 11\ndump moved");
    PixelImage expected = picture();
    fill(expected, Rect::at(10, 20, 50, 30));
    // The press at 30,30 and the release at 130,130 move the piece by 100,100 in spite of the two
    // keys pressed between them.
    stamp(expected, Rect::at(10, 20, 50, 30), 110, 120);
    EXPECT_EQ(drive.image("moved"), expected);
}

TEST_F(Documents, FortyOpenAndCloseAndTheToolsManageWithoutOne) {
    std::string script;
    // Starts at 1 because play() already opens the first document; 39 more make the 40 that are
    // closed below.
    for (int i = 1; i < 40; ++i) script += "menu 18 7\n";
    script += "menu 4 52\nmenu 4 16\nmenu 4 57\ntool 8\n";
    for (int i = 0; i < 40; ++i) script += "menu 20 4\n";
    EXPECT_EQ(play(script + "tool 0 double\ntool 4 double\nkey D\ndump none"), "no document\n");
}

TEST(SizeWindow, ShowsLengthsInTheDocumentsUnits) {
    ImageDoc doc;
    doc.width = 800;
    doc.height = 600;
    doc.resolution = 100;
    doc.height_unit = 1;
    doc.resolution_unit = 2;
    // 800 pixels at 100 per inch are 8 inches, and 100 / 2.54 is 39.4 per cm. The decimal sign may
    // be a point or a comma, depending on the locale.
    EXPECT_THAT(size_texts(doc), testing::ElementsAre(testing::MatchesRegex(R"(8[.,]00 inches \(800 pixels\))"),
                                                      "600 pixels", testing::MatchesRegex("39[.,]4 pixels per cm")));
}

}  // namespace
}  // namespace velloro
