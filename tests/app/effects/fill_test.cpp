// The paint bucket and Select by Colour as the user works them.
#include <gmock/gmock.h>

#include "support/drive.h"
#include "support/picture_files.h"

namespace velloro {
namespace {

using testing::HasSubstr;

// Four upright stripes, 50 pixels wide: two reds, a blue, and the first red again.
class Stripes : public testing::Test {
protected:
    Stripes() {
        run_in(drive.folder(), "convert -size 50x100 xc:#c02020 xc:#e04040 xc:#2020c0 xc:#c02020 +append BMP3:in.bmp");
    }

    // A letter for each stripe: x where it has become black, or selected.
    std::string after(const std::string& script, const std::string& dump) {
        drive.play("open in.bmp\n" + script + "\n" + dump + " out");
        const PixelImage image = drive.image("out");
        std::string stripes;
        for (int x = 25; x < 200; x += 50) stripes += image.at(x, 50) == black_pixel ? 'x' : '.';
        return stripes;
    }

    Drive drive;
};

TEST_F(Stripes, TheBucketFillsTheShadesItWasDraggedOver) {
    EXPECT_EQ(after("tool 5\ndrag 20,50", "dump"), "x...");
    EXPECT_EQ(after("tool 5\ndrag 20,50 70,50", "dump"), "xx..");
    EXPECT_EQ(after("tool 5\ndrag 20,50\nkey ctrl+z", "dump"), "....");
    EXPECT_EQ(after("tool 4\ndrag 60,10 140,90\ntool 5 double\nwindow Fill\npick 1 2\ndrag 70,50", "dump"), ".xx.");
    EXPECT_THAT(drive.play("open in.bmp\nwindow Fill\nclick 14\ntool 5\ndrag 20,50"), HasSubstr("alert 52"));
}

TEST_F(Stripes, SelectByColour) {
    const std::string open = "menu 18 13\n", wider = "mouse drag 138,130 130,130\nmouse drag 380,130 400,130\n";
    const std::pair<std::string, std::string> cases[] = {
        {open + "drag 20,50\nclick 1", "x..."},
        {open + "drag 20,50 70,50\nclick 2", "...."},
        {open + "drag 120,50\ndrag shift 170,50\nclick 1", "..x."},  // the hues follow only a drag
        {open + "drag 120,50\ndrag shift 170,50 175,50\nclick 1", "..xx"},
        {"tool 4\ndrag 60,10 190,90\n" + open + "drag 20,50\n" + wider + "click 1", "...x"},
    };
    for (const auto& [script, selected] : cases) EXPECT_EQ(after(script, "dump-mask"), selected) << script;
}

}  // namespace
}  // namespace velloro
