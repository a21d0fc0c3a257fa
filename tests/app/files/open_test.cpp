/*
 * Plays scripts of menu picks, clicks and keys through a Drive and judges what the program prints,
 * dumps and shows on screen. The fixture puts a photo in the Drive's folder in two formats, and
 * each test opens a file there, works on it and compares the dumped pixels with the photo in
 * memory. Runs of one Drive share its folder and settings, so a later run can check what an
 * earlier one left behind.
 */
#include <gmock/gmock.h>

#include "support/drive.h"
#include "support/native_encoder.h"
#include "support/picture_files.h"

namespace velloro {
namespace {

using testing::HasSubstr;
using testing::Not;

class OpenFiles : public testing::Test {
protected:
    // The members declared below are initialised before this body runs, so the photo and the
    // folder are ready here. The PPM must be written first, as the BMP is made from it.
    OpenFiles() {
        folder.write("photo.ppm", encode_ppm(photo));
        run_in(folder, "magick photo.ppm photo.bmp");
    }

    const PixelImage photo = varied_image(201, 130);
    Drive drive;
    // Refers into `drive`, so it has to be declared after it.
    const ScratchFolder& folder = drive.folder();
    // Leaves the open picture changed: all white at the photo's own size, as the revert tests
    // confirm.
    const std::string open_and_clear = "open photo.bmp\nmenu 18 10\nmenu 18 8\n";
};

TEST_F(OpenFiles, EveryFormatOpensUnderALongNameAndAfterARefusal) {
    // With a three-letter extension the name takes 230 bytes: 26 for the words, whose two accented
    // letters are two bytes each in UTF-8, 200 for the x's, one for the dot and three for the
    // extension. That is within the usual limit of 255 for a file name.
    const std::string name = "Une très longue journée " + std::string(200, 'x') + ".";
    folder.write(name + "RIF", encode_native({photo, NativeRows::huffman}));
    folder.write("empty.tif", "");
    folder.write("notes.txt", "");
    run_in(folder, "magick photo.ppm photo.png");
    // Each says why, dropped or typed into the Open dialog, and leaves nothing open.
    const std::pair<std::string, std::string> refusals[] = {
        {"open empty.tif", "error 40: "},
        {"open notes.txt", "error 44: “notes.txt” is not a kind of file"},
        {"menu 20 2\nchoose photo.png", "error 44: “photo.png” is not a kind of file"},
    };
    std::string script;
    for (const auto& [lines, error] : refusals) script += lines + "\n";
    // This dump comes after the three refusals and before the first good file, so it must answer
    // "no document".
    script += "dump nothing.ppm\nopen " + name + "RIF\ndump RIF.ppm\n";
    for (const std::string extension : {"tif", "bmp", "pcx", "tga", "psd", "pct"}) {
        // The quotes keep the shell from splitting the name at its spaces; the extension tells
        // ImageMagick which format to write.
        run_in(folder, "magick photo.ppm -orient top-left -compress rle '" + name + extension + "'");
        script += "menu 20 2\nchoose " + name + extension + "\ndump " + extension + ".ppm\nmenu 20 4\n";
    }
    const std::string output = drive.play(script);
    for (const auto& [lines, error] : refusals) EXPECT_THAT(output, HasSubstr(error)) << lines;
    EXPECT_THAT(output, HasSubstr("no document"));
    EXPECT_THAT(output, HasSubstr("it may be empty"));
    for (const std::string extension : {"RIF", "tif", "bmp", "pcx", "tga", "psd", "pct"}) {
        EXPECT_TRUE(same_colours(drive.image(extension + ".ppm"), photo)) << extension;
    }
}

TEST_F(OpenFiles, WetPaintOfANativeFileIsThere) {
    // The wet layer covers 10 to 29 both ways on a white 60 x 60 canvas, so (20, 20) lies in the
    // paint and (50, 50) well outside it.
    folder.write(
        "wet.rif",
        encode_native(
            {PixelImage(60, 60, 0xFFFFFFFF), NativeRows::run_length, PixelImage(20, 20, 0xFC2040C0), {10, 10}}));
    drive.play("open wet.rif\nmenu 3 6\ndump dried.ppm\n");
    const PixelImage dried = drive.image("dried.ppm");
    EXPECT_GT(blue_of(dried.at(20, 20)), red_of(dried.at(20, 20)) + 30);
    EXPECT_EQ(dried.at(50, 50), white_pixel);
}

TEST_F(OpenFiles, BrowserGoesBackToTheDialogAndTheFolderIsRemembered) {
    run_in(folder, "mkdir pictures && mv photo.bmp pictures && touch pictures/a.tif");
    // The empty a.tif leaves Open disabled when Return is pressed. Escape then leaves the browser
    // but not the dialog, or the second `click 3` would have nothing to press.
    const std::string output = drive.play(
        "menu 20 2\npreview pictures/a.tif\nclick 3\nitem 1\nkey Return\nkey Escape\n"
        "click 3\npick 3 photo.bmp\nkey Return\ndump first.ppm\nmenu 20 22\n");
    EXPECT_THAT(output, HasSubstr("item 1: Open [disabled]"));
    EXPECT_TRUE(same_colours(drive.image("first.ppm"), photo));

    // A new run that names no folder: row 2 can be photo.bmp only if the browser starts in
    // `pictures`, where a.tif comes first.
    drive.play("menu 20 2\nclick 3\npick-double 3 2\ndump second.ppm\n");
    EXPECT_TRUE(same_colours(drive.image("second.ppm"), photo));
}

// One file: the cells after it, down to the foot of the view, are white and cannot be chosen.
TEST_F(OpenFiles, TheBrowserFillsItsViewWithWhiteCells) {
    run_in(folder, "mkdir pictures && mv photo.bmp pictures");
    const std::string output = drive.play(
        "menu 20 2\npreview pictures/photo.bmp\nclick 3\nshot browser.png\nmouse drag 200,60\nitem 1\n"
        "mouse drag 60,60\nitem 1\nkey Escape\nkey Escape\n");
    EXPECT_THAT(output, HasSubstr("item 1: Open [disabled]\nitem 1: Open\n"));
    // Cuts out one column of the screen at x = 700, from y = 160 to 600, so its rows 0 and 440 are
    // the two ends of that stretch.
    run_in(folder, "magick browser.png -crop 1x441+700+160 -depth 8 column.ppm");
    const PixelImage column = drive.image("column.ppm");
    for (const int y : {0, 440}) EXPECT_EQ(column.at(0, y), white_pixel) << y;
}

TEST_F(OpenFiles, RevertBringsTheFileBackAndIsThenDisabled) {
    // Answer 2 keeps the changed picture and answer 1 reverts it. The third try meets a disabled
    // item, which ends the run with status 2, so both dumps have to come before it.
    const DriveRun run =
        drive.run(open_and_clear + "menu 20 8\nclick 2\ndump kept.ppm\nmenu 20 8\nclick 1\ndump back.ppm\nmenu 20 8\n");
    EXPECT_EQ(run.status, 2) << run;
    EXPECT_TRUE(same_colours(drive.image("kept.ppm"), PixelImage(201, 130, white_pixel)));
    EXPECT_TRUE(same_colours(drive.image("back.ppm"), photo));
}

// The dump takes the place of the file, which is then no BMP.
TEST_F(OpenFiles, FailedRevertLeavesThePictureChanged) {
    const std::string output =
        drive.play(open_and_clear + "dump photo.bmp\nmenu 20 8\nclick 1\ndump after.ppm\nmenu 20 8\nclick 2\n");
    EXPECT_THAT(output, HasSubstr("error 144: "));
    EXPECT_TRUE(same_colours(drive.image("after.ppm"), PixelImage(201, 130, white_pixel)));
}

TEST_F(OpenFiles, CloneIsACopyThatCanShowItsSource) {
    // The clone is dumped before it is cleared. Between the two shots only `menu 3 9` is chosen,
    // so any difference in their bytes comes from showing the source.
    const std::string output = drive.play(
        "open photo.bmp\nmenu 20 3\nwindows\ndump clone.ppm\nmenu 18 10\nmenu 18 8\n"
        "shot plain.png\nmenu 3 9\nshot traced.png\n");
    EXPECT_THAT(output, HasSubstr("\"Clone of photo.bmp"));
    EXPECT_THAT(output, Not(HasSubstr("error")));
    EXPECT_TRUE(same_colours(drive.image("clone.ppm"), photo));
    EXPECT_NE(contents_of(folder / "plain.png"), contents_of(folder / "traced.png"));
}

}  // namespace
}  // namespace velloro
