// Making a brush as the user does it, with its four palettes open beside a new picture.
#include <gmock/gmock.h>

#include "engine/libraries/brush_library.h"
#include "support/drive.h"
#include "support/picture_files.h"

namespace velloro {
namespace {

// All plays of a test share drive_, so a later one finds the files that an earlier one left; that
// is how a restart is tested.
class BrushPalettes : public testing::Test {
protected:
    std::string play(const std::string& script) {
        return drive_.play("menu 20 1\nclick 1\nmenu 4 4\nmenu 4 5\nmenu 4 7\nmenu 4 8\n" + script);
    }

    // The preview's canvas in a screenshot.
    PixelImage preview_in(const std::string& name) {
        run_in(drive_.folder(), "magick " + name + " -crop 195x192+7+573 -depth 8 preview.ppm");
        return drive_.image("preview.ppm");
    }

    PixelImage top_left_of(const std::string& name) {
        run_in(drive_.folder(), "magick " + name + " -crop 195x192+0+0 corner.ppm");
        return drive_.image("corner.ppm");
    }

    BrushVariant saved_variant() {
        const ResourceFileRef library = open_resource_file(drive_.home() / "VELLORO.BRS");
        // The last variant in the library is taken to be the one just saved, so a save_as() has to
        // come first.
        return read_variant_resource(*library->map().of_type(variant_type).back()).value();
    }

    static std::string save_as(const std::string& name) { return "menu 16 2\ntype 3 " + name + "\nclick 1\n"; }

    Drive drive_;
};

TEST_F(BrushPalettes, ANewShapeHasToBeBuiltAndThenOutlastsARestart) {
    const std::string stroke = "drag 50,50 150,50 150,150\n";
    const std::string output =
        play("brush Pens/Ink Pen\nwindow Dab Shape\nitem 9\nslide 10 40\nslide 16 25\nitem 9\n" + stroke +
             "window Stroke Preview\nmouse drag 20,20 90,90\nwindow Dab Shape\nclick 9\nitem 9\n" + stroke +
             "dump first.ppm\n" + save_as("Nib"));
    // The two alerts are one for each stroke tried before the build, in the picture and in the
    // preview. Once built, the shape draws without an alert and item 9 is disabled again.
    EXPECT_THAT(output, testing::MatchesRegex("item 9: Build .disabled.\nitem 9: Build\n(alert 3: [^\n]*\n){2}"
                                              "item 9: Build .disabled.\n"));
    // The dab is wider than it is high: 15 pixels beside the downward leg there is paint, 15 below
    // the level leg there is none.
    EXPECT_EQ(drive_.image("first.ppm").at(150 + 15, 100), black_pixel);
    EXPECT_EQ(drive_.image("first.ppm").at(100, 50 + 15), white_pixel);

    play("brush Pens/Nib\n" + stroke + "dump again.ppm\nmenu 16 3\nclick 1\nbrush Pens/Pixel Pen\n" + save_as("Thin"));
    EXPECT_EQ(drive_.image("again.ppm"), drive_.image("first.ppm"));
    EXPECT_EQ(play("brush Pens/Thin\nwindow Dab Shape\nitem 17\n"), "item 17: Single pixel [on]\n");
}

TEST_F(BrushPalettes, ADabSetBeyondTheMemoryIsRefused) {
    drive_.set_variable("VELLORO_MEMORY_MB", "64");
    const std::string output = play(
        "window Dab Shape\nslide 10 296\nslide 11 2.7\nmouse drag 236,-8\nslide 12 1\nslide 14 180\nclick 9\nitem 9\n"
        "drag 10,10 50,50\nbrush Pens/Ink Pen\ndrag 10,10 50,50\n");
    // The pattern has to match the whole output, so the second stroke, with Ink Pen, must add no
    // alert: the failed build ends with the brush that asked for it.
    EXPECT_THAT(output, testing::MatchesRegex("error 11: [^\n]*\nitem 9: Build\nalert 3: [^\n]*\n"));
}

TEST_F(BrushPalettes, EveryControlReachesItsOwnField) {
    play(
        "brush Watercolour/Edged Wash\nwindow Expression\npick 2 8\npick 4 7\npick 6 6\npick 8 5\npick 10 4\n"
        "pick 12 3\npick 14 2\npick 16 8\nwindow Brush Controls\nmouse drag 236,-8\nslide 2 4\nslide 4 1\nslide 5 20\n"
        "slide 7 0\nslide 8 100\nslide 10 12\nslide 11 7\nslide 13 0\nslide 22 3\nslide 18 2\nslide 19 0\n"
        "slide 20 2500\nslide 21 200\nclick 14\nclick 15\nclick 16\nclick 17\nclick 17\n" +
        save_as("Odd"));
    const VariantStrokeBlock b = saved_variant().stroke;
    using enum ExpressionInput;
    // Neighbouring menus get different choices, so two that were mixed up would show; only the
    // first and the last share one.
    EXPECT_EQ((std::array{b.size_input, b.scatter_input, b.strength_a_input, b.strength_b_input, b.colour_input,
                          b.angle_input, b.carry_over_input, b.pick_up_input}),
              (std::array{random, source_luminance, bearing, tilt, pressure, direction, speed, random}));
    // Scatter and min_spacing are in 65536ths: 4 gives 0x40000 and 20 gives 0x140000. A spacing of
    // 1 is a percentage, 65536 / 100 cut to 655.
    EXPECT_EQ((std::array{b.scatter, b.spacing, b.min_spacing, b.carry_over, b.pick_up, b.wet_setting}),
              (std::array{0x40000, 655, 0x140000, 0xFFFF, 0xFFFF, 0}));
    EXPECT_EQ((std::array{b.clone_jitter, b.clone_jitter_interval, b.diffusion_radius, b.bristle_count}),
              (std::array{12, 7, 3, 2}));
    // Spread and rotation are entered in hundredths: 2500 is 25, or 0x190000, and 200 is 2, or
    // 0x20000.
    EXPECT_EQ((std::array{b.bristle_contact_angle, b.bristle_spread, b.bristle_rotation}),
              (std::array{0, 0x190000, 0x20000}));
    // Items 14, 15 and 16 are clicked once and 17 twice, which leaves three flags on and one off.
    EXPECT_TRUE(b.record_then_scatter && b.bristle_width_follows_pressure && b.has_option(StrokeOption::bristles));
    EXPECT_FALSE(b.has_option(StrokeOption::contact_shading));
}

TEST_F(BrushPalettes, AStrokeDrawnInThePreviewMatchesThePicturesAndOutlastsARestart) {
    play(
        "brush Pens/Ink Pen\ndrag 20,30 120,30 120,150\ndump picture.ppm\nshot seeded.png\nwindow Stroke Preview\n"
        "mouse drag 23,33 123,33 123,153\nshot drawn.png\nmenu 18 1\ndump undone.ppm\nkey ctrl+q\n");
    const PixelImage drawn = preview_in("drawn.png");
    // The drag in the preview lies 3 pixels further right and down than the one in the picture,
    // since the mouse is given in the window and the canvas starts at 3, 3.
    EXPECT_EQ(drawn, top_left_of("picture.ppm"));
    EXPECT_EQ(preview_in("seeded.png").at(97, 96), black_pixel);
    // On the first leg of the picture's stroke. One undo removes it though the preview's stroke
    // came later, so that one takes no undo step.
    EXPECT_EQ(drive_.image("undone.ppm").at(70, 30), white_pixel);

    // It is open again, and catches up with what happened while it was hidden.
    drive_.play("menu 4 8\nbrush Pens/Ink Pen\nmenu 4 8\nshot replayed.png\n");
    EXPECT_EQ(preview_in("replayed.png"), drawn);
}

}  // namespace
}  // namespace velloro
