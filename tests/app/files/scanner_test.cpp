// Acquiring from SANE's test device, with scanimage as the judge.
#include <gmock/gmock.h>

#include "support/drive.h"
#include "support/picture_files.h"

namespace velloro {
namespace {

using testing::HasSubstr;

class Scanner : public testing::Test {
protected:
    Scanner() { drive.set_variable("SANE_CONFIG_DIR", drive.folder().path()); }

    void connect(const std::string& settings = "") {
        drive.folder().write("dll.conf", "test\n");
        drive.folder().write("test.conf",
                             "number_of_devices 2\nresolution 50.0\ntest-picture \"Color pattern\"\n" + settings);
    }

    PixelImage scanimage(const std::string& options) {
        // SANE's own program now and then waits for ever on leaving, for the reason that the kit's scanner layer
        // gives, once it has written the picture. Unbuffered, the picture is whole by then; a short one fails below.
        run_in(drive.folder(), "SANE_CONFIG_DIR=$PWD timeout 30 stdbuf -o0 scanimage -d test --format=pnm " + options +
                                   " >judge.pnm || [ $? = 124 ]");
        return read_pnm(drive.folder() / "judge.pnm");
    }

    // When a scan that has begun is cancelled, the test device may stop its reader thread inside malloc, and closing
    // the device then waits for ever on the lock that the thread held. A run that hangs so is tried once more.
    std::string play_cancelled_scan(const std::string& script) const {
        constexpr int seconds = 60, timed_out = 124;
        DriveRun run = drive.run(script, seconds);
        if (run.status == timed_out) run = drive.run(script, seconds);
        EXPECT_EQ(run.status, 0) << run;
        return run.output;
    }

    Drive drive;
};

TEST_F(Scanner, ColourAndGrey) {
    connect();
    const std::string output = drive.play(
        "menu 20 13\nclick 2\ndump cancelled.ppm\n"
        "menu 20 13\npick 5 150 dots per inch\nclick 1\ndump colour.ppm\nwindows\n"
        "menu 20 13\nclick 4\nclick 1\ndump grey.ppm\n");
    EXPECT_THAT(output, testing::AllOf(HasSubstr("no document"), HasSubstr("\"Untitled")));
    EXPECT_TRUE(same_colours(drive.image("colour.ppm"), scanimage("--mode Color --resolution 150")));
    EXPECT_TRUE(same_colours(drive.image("grey.ppm"), scanimage("--mode Gray --resolution 150")));
}

TEST_F(Scanner, ThreePassesInAnyOrderWithPaddedRows) {
    connect("three-pass true\nthree-pass-order BRG\nppl-loss 3\n");
    drive.play("menu 20 13\nclick 1\ndump scan.ppm\n");
    connect();
    const PixelImage whole = scanimage("--mode Color");
    PixelImage expected(whole.width() - 3, whole.height());
    for (int y = 0; y < whole.height(); ++y)
        std::copy_n(whole.row(y).begin(), expected.width(), expected.row(y).begin());
    EXPECT_TRUE(same_colours(drive.image("scan.ppm"), expected));
}

TEST_F(Scanner, ChoiceOfSourceOutlastsTheRun) {
    connect();
    drive.play("menu 20 14\npick 3 2\nclick 1\n");
    drive.play("menu 20 14\nclick 1\n");
    EXPECT_EQ(as_text(contents_of(drive.home() / "SCANNER.TXT")), "test:1");
}

TEST_F(Scanner, ProblemsAreToldAndGiveNoDocument) {
    drive.set_variable("ASAN_OPTIONS", "detect_leaks=0");  // the test device loses its buffer when a scan is cancelled
    drive.folder().write("dll.conf", "");
    EXPECT_THAT(drive.play("menu 20 13\nmenu 20 14\n"),
                testing::ContainsRegex("No scanner was found.*No scanner was found"));

    const std::string scan = "menu 20 13\nclick 1\ndump none.ppm\nmenu 20 13\nclick 2\n";
    connect("read-status-code \"SANE_STATUS_JAMMED\"\n");
    EXPECT_THAT(play_cancelled_scan(scan), testing::AllOf(HasSubstr("jammed"), HasSubstr("no document")));
    connect("hand-scanner true\n");
    EXPECT_THAT(drive.play(scan), testing::AllOf(HasSubstr("error 50"), HasSubstr("no document")));
}

}  // namespace
}  // namespace velloro
