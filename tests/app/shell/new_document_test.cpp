// File > New: units, limits, and what it remembers.
#include <gmock/gmock.h>

#include "support/drive.h"

namespace velloro {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

// Leaves the dialog open with the width in pixels, so that the sizes typed next need no
// conversion.
const std::string in_pixels = "menu 20 1\npick 6 1\n";

// Fills the width (item 3) and height (item 4) of a dialog that is already open.
std::string sized(const std::string& width, const std::string& height) {
    return "type 3 " + width + "\ntype 4 " + height + "\n";
}

TEST(NewDocument, AFieldIsConvertedWhenItsUnitChanges) {
    // The opening 8.533 is 640 pixels at 75 to the inch. Then 300 pixels at 150 make 2.0 inches,
    // which is 5.08 centimetres or 144.54 points at 72.27 to the inch.
    std::string script = "menu 20 1\nitem 3\nitem 4\npick 6 1\nitem 3\ntype 5 150\ntype 3 300\n";
    for (const char* unit : {"2", "3", "4", "5", "6"}) script += std::string("pick 6 ") + unit + "\nitem 3\n";
    script += "pick 6 2\ntype 3 500\npick 6 1\nitem 3\n";  // more than 16 bits hold
    script += "type 5\npick 6 2\nitem 3\n";                // nothing to convert by

    std::string expected = "item 3: 8.533\nitem 4: 480\n";
    for (const char* text : {"640", "2.0", "5.08", "144.54", "12.045", "1.0", "75000", "75000"}) {
        expected += std::string("item 3: ") + text + "\n";
    }
    EXPECT_EQ(Drive().play(script), expected);
}

TEST(NewDocument, ShowsTheMemoryNeededAndDimsOKBeyondTheLargestSide) {
    const std::string show = "item 9\nitem 10\n";
    // At four bytes a pixel, 400 by 400 is exactly 625 KB. 401 by 400 is 626.6 KB and 640 by 480
    // is 1.2 MB, both rounded up. Return must do nothing while OK is dimmed, or the next line
    // would find no dialog to type in.
    EXPECT_EQ(Drive().play(in_pixels + sized("400", "400") + show + sized("401", "400") + show + sized("640", "480") +
                           show + sized("32768", "1") + "item 9\nitem 1\nkey Return\ntype 3 32767\nitem 1\n"),
              "item 9: 625\nitem 10: KB\nitem 9: 627\nitem 10: KB\nitem 9: 2\nitem 10: MB\n"
              "item 9: \nitem 1: OK [disabled]\nitem 1: OK\n");
}

TEST(NewDocument, ABadSizeGivesAnAlertAndTheDialogStays) {
    // Error 13 answers a number that is out of range, and error 87 text that is not a number.
    const std::pair<const char*, const char*> cases[] = {
        {"0.4", "error 13: "},   {"0", "error 13: "},    {"-5", "error 13: "},
        {"10001", "error 13: "}, {"12 5", "error 87: "}, {"", "error 87: "},
    };
    for (const auto& [width, alert] : cases) {
        // Click 2 can only succeed while the dialog is still open, as a click without one ends the
        // run.
        const std::string output = Drive().play(in_pixels + sized(width, "10") + "click 1\nclick 2\ndump a.ppm\n");
        EXPECT_THAT(output, StartsWith(alert)) << width;
        EXPECT_THAT(output, HasSubstr("no document")) << width;
    }
}

TEST(NewDocument, TheConfirmedValuesMakeThePictureAndComeBackAfterARestart) {
    const Drive drive;
    // The width is 2.5 centimetres at 20 pixels each, hence 50. The 9 typed afterwards is
    // cancelled, so it must not be remembered.
    drive.play("menu 20 1\npick 6 3\npick 7 2\npick 8 2\ntype 5 20\n" + sized("2.5", "1") +
               "click 11\ncolour f0e0c0\nclick 1\ndump first.ppm\n"
               "menu 20 1\ntype 3 9\nclick 2\n");
    // Playing again on the same drive is the restart. Nothing is typed this time, so the second
    // picture comes from the remembered values alone.
    EXPECT_EQ(drive.play("menu 20 1\nitem 3\nitem 4\nitem 5\nclick 1\ndump second.ppm\n"),
              "item 3: 2.5\nitem 4: 1.0\nitem 5: 20.0\n");
    for (const char* name : {"first.ppm", "second.ppm"}) {
        const PixelImage picture = drive.image(name);
        ASSERT_EQ(picture.width(), 50) << name;
        ASSERT_EQ(picture.height(), 51) << name;  // 2.54 centimetres of 20 pixels
        EXPECT_EQ(picture.at(49, 50), 0xF0E0C0u) << name;
    }
}

}  // namespace
}  // namespace velloro
