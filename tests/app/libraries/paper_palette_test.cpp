/*
 * Works the paper palette by script and judges it by the item states that the program prints and
 * by chalk strokes dumped to files. Most scripts begin with `start`, which makes a picture, picks
 * a chalk and opens the palette.
 */
#include <gmock/gmock.h>

#include "support/drive.h"

namespace velloro {
namespace {

using testing::HasSubstr;

// With the palette shown at its full size.
const std::string start = "menu 20 1\nclick 1\nbrush Chalk/Square Chalk\nmenu 4 6\nwindow Papers\nmouse drag 232,-9\n";

// Undoes the stroke after dumping it, so each stroke falls on the same blank picture and two dumps
// differ only by the paper's settings.
std::string chalk(const std::string& name) { return "drag 50,50 200,60 350,50\ndump " + name + "\nmenu 18 1\n"; }

TEST(PaperPalette, ScaleAndInversionShowInChalkUntilAPaperIsChosen) {
    Drive drive;
    // Picking Rough and then Canvas again drops both the scale of 400 and the inversion, so the
    // last stroke must equal the first to the pixel.
    const std::string output = drive.play(start + "pick 1 Canvas\n" + chalk("plain") + "slide 5 400\n" +
                                          chalk("coarse") + "click 3\nitem 3\n" + chalk("inverted") +
                                          "pick 1 Rough\npick 1 Canvas\nitem 2\nitem 3\n" + chalk("again"));
    EXPECT_EQ(output, "item 3: Invert [on]\nitem 2: Canvas\nitem 3: Invert\n");
    EXPECT_NE(drive.image("coarse"), drive.image("plain"));
    EXPECT_NE(drive.image("inverted"), drive.image("coarse"));
    EXPECT_EQ(drive.image("again"), drive.image("plain"));
}

TEST(PaperPalette, RandomGrainBelongsToTheVariant) {
    EXPECT_EQ(Drive().play(start + "click 6\nitem 6\nbrush Pens\nwindow Papers\nitem 6"),
              "item 6: Random grain [on]\nitem 6: Random grain\n");
}

TEST(PaperPalette, MadePapersAreCurrentAndOutlastARestart) {
    Drive drive;
    const std::string halftone = "menu 3 14\nslide 4 100\nslide 5 19\ntype 3 Screen\nclick 1\n";
    EXPECT_EQ(drive.play(start + halftone + "item 2\nmenu 18 10\nmenu 3 13\ntype 3 Blank\nclick 1\nitem 2"),
              "item 2: Screen\nitem 2: Blank\n");
    // Blank is still listed in a new run. Making a second Screen raises an alert, and declining it
    // leaves Blank current.
    const std::string output = drive.play("window Papers\npick 1 Blank\n" + halftone + "click 2\nitem 2");
    EXPECT_THAT(output, HasSubstr("alert 97"));
    EXPECT_THAT(output, HasSubstr("item 2: Blank"));
}

}  // namespace
}  // namespace velloro
