/*
 * Plays scripts to the program and checks automatic painting by the pictures it dumps and the
 * first words it answers. The scripts share their opening lines, and each one runs in a Drive of
 * its own.
 */
#include <gmock/gmock.h>

#include "support/drive.h"

namespace velloro {
namespace {

using testing::StartsWith;

const std::string new_picture = "menu 20 1\nclick 1\n";
const std::string remember_stroke_and_select_all = "menu 9 4\ndrag 20,20 50,30 80,20\nmenu 18 1\nmenu 18 10\n";

TEST(AutoPainting, AClickEndsTheRunAndPaintsNothingItself) {
    for (const std::string command : {"menu 15 1", "menu 9 7"}) {
        Drive drive;
        // The click is scheduled before the command starts, since the command goes on painting
        // until it comes.
        drive.play(new_picture + "brush Pens/Pixel Pen\n" + remember_stroke_and_select_all + "after 500 drag 9,9\n" +
                   command + "\ndump painted\nmenu 18 1\ndump undone");
        const PixelImage blank(640, 480, white_pixel);
        EXPECT_NE(drive.image("painted"), blank) << command;
        // One undo brings back the blank picture, so the whole run is a single step and the click
        // added none.
        EXPECT_EQ(drive.image("undone"), blank) << command;
    }
}

TEST(AutoPainting, SaysWhyItCannotPaint) {
    const std::string wet = new_picture + remember_stroke_and_select_all + "brush Watercolour\n";
    const std::pair<std::string, const char*> cases[] = {
        {wet + "menu 15 1", "alert 51"},
        {wet + "menu 9 7", "alert 51"},
        {wet + "menu 3 15\nmenu 15 2", "error 215"},
        {new_picture + "menu 15 2", "error 1: The stroke template repaints a clone source"},
    };
    for (const auto& [script, answer] : cases) EXPECT_THAT(Drive().play(script), StartsWith(answer));
}

}  // namespace
}  // namespace velloro
