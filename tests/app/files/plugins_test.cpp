// The example plug-ins, in the program's own plug-in folder.
#include <gmock/gmock.h>

#include "support/drive.h"
#include "support/picture_files.h"

namespace velloro {
namespace {

class Plugins : public testing::Test {
protected:
    // The folder has to exist before anything is copied or written into it. Members are
    // initialised first, so `plugin_folder` already has its path.
    Plugins() {
        std::filesystem::create_directories(plugin_folder);
        std::filesystem::copy(built_program("example-plug-ins"), plugin_folder);
        // One module gets a name of 104 characters and a lower-case extension, and must still be
        // found.
        std::filesystem::rename(plugin_folder / "rotate_colours.8BF", plugin_folder / (std::string(100, 'r') + ".8bf"));
        // Has a plug-in's extension but plain words inside. The acquire test expects no output at
        // all, so such a file must be passed over in silence.
        drive.folder().write(plugin_folder / "no module.8BF", "just some words");
    }

    // The example acquire module's picture.
    static PixelImage chart(const std::function<Pixel(int x, int y)>& colour = [](int x, int y) {
        return make_pixel(x, y, 128);
    }) {
        // At 256 wide, x runs through 0 to 255 and fits a colour byte exactly; y stops at 159.
        PixelImage image(256, 160);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) image.at(x, y) = colour(x, y);
        }
        return image;
    }

    Drive drive;
    const Path plugin_folder = drive.home() / "Plug-ins";
    // An eight-sided outline around (100, 80), with bounds of 50 to 150 across and 30 to 130 down.
    // The point (54, 34) is in a corner of those bounds that the outline cuts off.
    const std::string round_selection = "tool 6\ndrag 100,30 135,45 150,80 135,115 100,130 65,115 50,80 65,45 100,30\n";
};

TEST_F(Plugins, AcquireByRowsAndByColumnsAndExportDoesNothing) {
    EXPECT_EQ(drive.play("menu 50 1\ndump rows.ppm\nmenu 50 2\nmenu 51 1\ndump columns.ppm\n"), "");
    EXPECT_TRUE(same_colours(drive.image("rows.ppm"), chart()));
    EXPECT_TRUE(same_colours(drive.image("columns.ppm"), chart()));
}

TEST_F(Plugins, FilterKeepsToARoundSelectionAndCanBeUndoneRepeatedAndStopped) {
    // `after 3` arranges the key press in advance, so it stands before the filter it is to stop. A
    // second pass that ran to its end would turn (128, 100, 80) into (80, 128, 100), so `stopped`
    // would no longer match `once`.
    drive.play("menu 50 1\n" + round_selection +
               "menu 61 1\ndump once.ppm\nmenu 18 1\ndump undone.ppm\nmenu 10 1\ndump again.ppm\n"
               "after 3 key ctrl+.\nmenu 61 1\ndump stopped.ppm\n");
    const PixelImage once = drive.image("once.ppm");
    EXPECT_EQ(once.at(100, 80), make_pixel(128, 100, 80));
    EXPECT_EQ(once.at(54, 34), make_pixel(54, 34, 128)) << "inside the selection's bounds, but outside it";
    EXPECT_TRUE(same_colours(drive.image("undone.ppm"), chart()));
    EXPECT_TRUE(same_colours(drive.image("again.ppm"), once));
    EXPECT_TRUE(same_colours(drive.image("stopped.ppm"), once));
}

TEST_F(Plugins, MenuPluginLeavesTheSelectionWorking) {
    drive.play("menu 50 1\nmenu 60 1\ndump whole.ppm\nmenu 18 1\n" + round_selection +
               "dump-mask before.pgm\nmenu 60 1\ndump-mask after.pgm\ndump round.ppm\n");
    EXPECT_TRUE(
        same_colours(drive.image("whole.ppm"), chart([](int x, int y) { return make_pixel(255 - x, y, 128); })));
    EXPECT_TRUE(same_colours(drive.image("after.pgm"), drive.image("before.pgm")));
    // The plug-in mirrors from left to right: over the whole picture x becomes 255 - x, but here
    // it turns about the selection's middle. Its bounds add up to 50 + 150 = 200, so x = 70 takes
    // its red from 130; a mirror of the whole picture would give 185.
    EXPECT_NEAR(red_of(drive.image("round.ppm").at(70, 80)), 130, 3);
    EXPECT_EQ(drive.image("round.ppm").at(54, 34), make_pixel(54, 34, 128));
}

TEST(PluginFolder, FirstStartAsksNothingAndMakesTheFolder) {
    const Drive drive;
    EXPECT_EQ(drive.play("menu 20 1\nclick 1\n"), "");
    EXPECT_TRUE(std::filesystem::is_directory(drive.home() / "Plug-ins"));
    // The folder now exists but is empty, so there is no such menu item to choose and the run ends
    // with status 2.
    EXPECT_EQ(drive.run("menu 50 1\n").status, 2);
}

}  // namespace
}  // namespace velloro
