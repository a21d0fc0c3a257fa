// The effects as the user meets them.
#include <gmock/gmock.h>

#include "support/drive.h"
#include "support/picture_files.h"

namespace velloro {
namespace {

using testing::StartsWith;

// The picture is written out anew for each play, so a test may replace it first. Presets and other
// saved settings stay in the drive's folder between the plays of one test.
class EffectDialogs : public testing::Test {
protected:
    // Plays the script on the picture.
    std::string play(const std::string& script) {
        drive.folder().write("picture.ppm", encode_ppm(picture));
        // The truecolor type keeps ImageMagick from storing a picture of few colours with a
        // palette.
        run_in(drive.folder(), "magick picture.ppm -type truecolor BMP3:picture.bmp");
        return drive.play("open picture.bmp\n" + script);
    }

    // The picture after the script.
    PixelImage result(const std::string& script) {
        // Expecting no output makes an unforeseen alert or error fail the test here, before the
        // picture is judged.
        EXPECT_EQ(play(script + "\ndump result.ppm"), "");
        return drive.image("result.ppm");
    }

    Drive drive;
    PixelImage picture = varied_image(200, 150);
};

TEST_F(EffectDialogs, CancelForgetsTheChangesAndOkKeepsThemForTheRepeat) {
    const std::pair<std::string, std::string> cases[] = {
        {"11 3", "type 4 2"},    {"11 6", "pick 5 PAL"},  {"13 1", "click 8"},
        {"13 2", "slide 4 300"}, {"13 4", "pick 5 4"},    {"13 5", "click 5\ncolour FF0000"},
        {"14 1", "slide 6 0"},   {"14 2", "slide 4 100"}, {"14 3", "slide 5 90"},
        {"14 4", "pick 7 4"},    {"15 3", "click 6"},     {"15 5", "slide 4 20"},
        {"15 6", "pick 3 4"},
    };
    for (const auto& [item, change] : cases) {
        SCOPED_TRACE(item);
        const std::string open = "menu " + item + "\n", undo = "menu 18 1\n";
        const auto accept = [&](const std::string& name) { return "click 1\ndump " + name + "\n" + undo; };
        // Each accepted effect is dumped and then undone, so the next one starts from the plain
        // picture. The dialog is opened again after Escape to show that the cancelled change was
        // not remembered, and menu 10 1 repeats the last accepted settings without a dialog.
        play(open + accept("initial") + open + change + "\nkey Escape\ndump cancelled\n" + open + accept("again") +
             open + change + "\n" + accept("changed") + "menu 10 1\n" + accept("repeated"));
        EXPECT_TRUE(same_colours(drive.image("cancelled"), picture));
        EXPECT_TRUE(same_colours(drive.image("again"), drive.image("initial")));
        // Proves that the change is visible at all; if it were not, the checks on cancelling and
        // repeating would mean nothing.
        EXPECT_FALSE(same_colours(drive.image("changed"), drive.image("initial")));
        EXPECT_TRUE(same_colours(drive.image("repeated"), drive.image("changed")));
    }
}

TEST_F(EffectDialogs, LevelsFindsItsPointsAndCanReachBeyondTheMarquee) {
    picture = PixelImage(200, 100, grey_pixel(102));
    // The upper 50 rows get the darker grey. The dialog counts darkness: 1 - 51/255 is 80 percent
    // and 1 - 102/255 is 60 percent.
    std::ranges::fill(picture.pixels().first(200 * 50), grey_pixel(51));
    const std::string open = "tool 4\ndrag 20,20 80,80\nmenu 11 2\n";
    EXPECT_EQ(play(open + "item 5\nitem 6\nmouse drag 152,136 305,136\nitem 6"),
              "item 5:  80.0%\nitem 6:  60.0%\nitem 6:   0.0%\n");

    // The marquee holds both greys, so they become black and white inside it. Pixel 150,70 lies
    // outside and changes only once button 7 extends the effect to the whole picture.
    const PixelImage inside = result(open + "click 1"), whole = result(open + "click 7\nclick 1");
    EXPECT_EQ(inside.at(30, 30), black_pixel);
    EXPECT_EQ(inside.at(30, 70), white_pixel);
    EXPECT_EQ(inside.at(150, 70), grey_pixel(102));
    EXPECT_EQ(whole.at(150, 70), white_pixel);
}

TEST_F(EffectDialogs, ToneResetsAndFadeTakesBackAShare) {
    picture = PixelImage(50, 50, grey_pixel(100));
    EXPECT_EQ(result("menu 11 1\nslide 4 1\nclick 5\nclick 1").at(9, 9), grey_pixel(100));
    // The slider works on a logarithmic scale: 0.693 is the natural logarithm of 2, and 255 *
    // sqrt(100 / 255) is about 160.
    EXPECT_NEAR(red_of(result("menu 11 1\nslide 4 0.693\nclick 1").at(9, 9)), 160, 1);  // the square root
    // The fill turns the grey to black, and a fade of 25 gives a quarter of the old value back:
    // 0.25 * 100 = 25.
    EXPECT_EQ(result("menu 10 4\nmenu 18 2\nslide 4 25\nclick 1").at(9, 9), grey_pixel(25));
}

TEST_F(EffectDialogs, FieldsOutOfRangeKeepTheDialogOpen) {
    // The refused 0 leaves the last good entry, 5, in the field.
    EXPECT_EQ(play("menu 11 3\ntype 4 5\ntype 4 0\nclick 1\nitem 4"), "item 4: 5\n");
    EXPECT_THAT(play("menu 15 4\ntype 4 80\nclick 1\nclick 2"), StartsWith("error 13: "));
    for (const std::string count : {"type 3 2.5", "type 6 four", "type 3 +-5"}) {  // lenses and samples are whole
        EXPECT_THAT(play("menu 15 4\n" + count + "\nclick 1\nclick 2"), StartsWith("error 13: ")) << count;
    }
    EXPECT_THAT(play("menu 3 11\ntype 4 0.5\nclick 1\nclick 2"), StartsWith("error 13: "));
    // Reading 2 inches back as 144 pixels means 72 pixels to the inch.
    EXPECT_EQ(drive.play("menu 3 11\npick 7 inches\ntype 4 2\nclick 1\nmenu 3 11\npick 7 pixels\nitem 4"),
              "item 4: 144\n");
}

TEST_F(EffectDialogs, ALensCountMayCarryAPlusSign) {
    const PixelImage signed_count = result("menu 15 4\ntype 3 +5\nclick 1");
    // A count that was ignored in both runs would also make them equal, so the effect must show
    // first.
    EXPECT_FALSE(same_colours(signed_count, picture));
    EXPECT_TRUE(same_colours(signed_count, result("menu 15 4\ntype 3 5\nclick 1")));
}

TEST_F(EffectDialogs, ResizeResamplesOnlyWhenThePixelsAreNotKept) {
    // Each key of "4.000" is a change of its own.
    EXPECT_EQ(play("menu 20 16\npick 5 inches\npick 7 inches\ntype 4 4.000\nitem 6\nitem 8\nclick 1\ndump kept"),
              "item 6: 3.0\nitem 8: 50.0\n");
    EXPECT_TRUE(same_colours(drive.image("kept"), picture));
    EXPECT_EQ(result("menu 20 16\npick 5 percent\ntype 4 200\nclick 1").bounds(), Rect::of_size(400, 300));

    picture = PixelImage(10, 1000);
    EXPECT_THAT(
        play("menu 20 16\npick 7 pixels\npick 5 pixels\ntype 6 10000\ntype 4 10000\nclick 10\nclick 1\nclick 2"),
        StartsWith("error 20: "));
}

TEST_F(EffectDialogs, WetPaintFadesAndSurvivesResizing) {
    picture = PixelImage(200, 150, white_pixel);
    const std::string wash = "menu 3 7\nbrush Watercolour/Broad Wash\ndrag 40,75 100,75 160,75\n", dry = "menu 3 6";
    const int full = red_of(result(wash + dry).at(100, 75));
    EXPECT_LT(full, 240);
    // Fading takes some of the paint back, so the spot is lighter and its red higher.
    EXPECT_GT(red_of(result(wash + "menu 18 2\nclick 1\n" + dry).at(100, 75)), full);

    const PixelImage doubled =
        result(wash + "menu 20 16\npick 5 percent\ntype 4 200\nclick 1\nmenu 7 8\ndrag 330,270 390,270\n" + dry);
    // Doubling moves 100,75 to 200,150, with some tolerance for resampling. The second stroke lies
    // beyond the old 200 x 150 area, so it shows that the wet layer grew with the picture.
    EXPECT_NEAR(red_of(doubled.at(200, 150)), full, 25);
    EXPECT_LT(red_of(doubled.at(360, 270)), 240);
}

TEST_F(EffectDialogs, FlippingAFrisketLiftsIt) {
    const PixelImage flipped = result("tool 6\ndrag 20,20 120,20 120,80 20,80 20,20\nmenu 12 4\nmenu 18 11");
    // The frisket covers x from 20 up to but not including 120, so mirroring takes 30 to 20 + 119
    // - 30 = 109. Row 100 lies below it and stays as it was.
    EXPECT_EQ(flipped.at(30, 50), picture.at(109, 50) & colour_bits);
    EXPECT_EQ(flipped.at(30, 100), picture.at(30, 100) & colour_bits);
}

TEST_F(EffectDialogs, LightsAreAddedAndRemovedAndAPresetOutlastsTheRun) {
    picture = PixelImage(200, 150, grey_pixel(100));
    const std::string dark = "menu 13 3\nslide 10 0\nkey Backspace\n", lit = dark + "mouse drag 194,148 194,100\n";
    EXPECT_EQ(result(dark + "click 1").at(100, 75), black_pixel);
    const PixelImage expected = result(lit + "click 12\ntype 3 Mine\nclick 1\nclick 1");
    EXPECT_NEAR(red_of(expected.at(100, 75)), 100, 1);
    EXPECT_GT(red_of(expected.at(100, 5)), red_of(expected.at(100, 145)));  // it was turned to shine from above

    // The name was already saved by the play before, so using it again raises an alert.
    EXPECT_THAT(play(dark + "click 12\ntype 3 Mine\nclick 1\nclick 2"), StartsWith("alert 89: "));
    EXPECT_TRUE(same_colours(result("menu 13 3\npick 13 Mine\nclick 1"), expected));
}

TEST_F(EffectDialogs, ALightingPresetNameTooLongForItsLineEndsInAnEllipsis) {
    const std::string name(32, 'W');
    const std::string output = play("menu 13 3\nclick 12\ntype 3 " + name + "\nclick 1\nitem 14\nclick 2");
    EXPECT_THAT(output, testing::MatchesRegex("item 14: W+…\n"));
    // The pattern above would also accept the full name followed by an ellipsis; this rules that
    // out.
    EXPECT_THAT(output, testing::Not(testing::HasSubstr(name)));
}

TEST_F(EffectDialogs, LightingStopsOnRequest) {
    const PixelImage stopped = result("menu 13 3\npick 13 Spotlight\nafter 20 key ctrl+.\nclick 1");
    // The work runs from the top, so a stop on the way leaves the first pixel lit and the last one
    // untouched.
    EXPECT_NE(stopped.at(0, 0), picture.at(0, 0) & colour_bits);
    EXPECT_EQ(stopped.at(199, 149), picture.at(199, 149) & colour_bits);
}

}  // namespace
}  // namespace velloro
