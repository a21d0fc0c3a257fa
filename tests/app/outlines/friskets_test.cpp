// The frisket and text tools as the user works them, judged by the mask.
#include <cmath>
#include <gmock/gmock.h>
#include <numbers>

#include "base/text.h"
#include "support/costly_fills.h"
#include "support/drive.h"
#include "support/folders.h"
#include "support/picture_files.h"

namespace velloro {
namespace {

using testing::HasSubstr;

// 640 x 480, with the frisket palette opened and addressed. A run that another follows closes it again.
const std::string new_picture = "menu 20 1\nclick 1\nkey ctrl+9\nwindow Friskets\n";

std::string corners(const std::string& keys, int left, int top, int right, int bottom) {
    return format_text("tool 7\ndrag %s %d,%d\ndrag %d,%d\ndrag %d,%d\ndrag %d,%d\nkey Return\n", keys.c_str(), left,
                       top, right, top, right, bottom, left, bottom);
}

struct Selection {
    Rect bounds;
    int area = 0;

    friend bool operator==(const Selection&, const Selection&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Selection& s) {
        return out << s.area << " in " << s.bounds.left << ',' << s.bounds.top << " to " << s.bounds.right << ','
                   << s.bounds.bottom;
    }
};

// The pixels that are more than half selected after the script.
Selection selection_after(const std::string& script, const Drive& drive = Drive()) {
    drive.play(new_picture + script + "\ndump-mask mask.pgm\nkey ctrl+9");
    const PixelImage mask = drive.image("mask.pgm");
    Selection selection;
    for (int y = 0; y < mask.height(); ++y) {
        for (int x = 0; x < mask.width(); ++x) {
            if (blue_of(mask.at(x, y)) >= 128) continue;
            selection = {selection.bounds.unite(Rect::at(x, y, 1, 1)), selection.area + 1};
        }
    }
    return selection;
}

const std::string square = corners("", 100, 100, 200, 200);

TEST(Friskets, ToolsAndCommandsShapeTheSelection) {
    const std::string picked = square + "tool 8\n", two = corners("", 300, 100, 320, 120) + picked;
    const std::pair<std::string, Selection> cases[] = {
        {square + corners("ctrl", 200, 100, 250, 200), {{100, 100, 200, 250}, 15000}},
        {square + corners("ctrl alt", 120, 120, 140, 140) + corners("ctrl alt", 190, 150, 220, 160),
         {{100, 100, 200, 200}, 9500}},
        {square + "tool 6\ndrag 10,10 60,10 60,40 10,40", {{10, 10, 40, 60}, 1500}},
        {square + "tool 6\ndrag ctrl alt 150,50 250,50 250,250 150,250", {{100, 100, 200, 150}, 5000}},
        {picked + "drag 150,150 170,180\nkey Left", {{130, 119, 230, 219}, 10000}},
        {picked + "drag alt 150,150 350,150\nkey ctrl+a", {{100, 100, 200, 400}, 20000}},
        {picked + "drag 200,200 300,150", {{100, 100, 150, 300}, 10000}},
        {two + "drag shift 310,110", {{100, 100, 200, 320}, 10400}},
        {two + "drag 290,90 305,105", {{100, 300, 120, 320}, 400}},
        {two + "key Delete\nkey ctrl+a", {{100, 300, 120, 320}, 400}},
        {picked + "click 3\nkey ctrl+a", {}},
    };
    for (const auto& [script, expected] : cases) EXPECT_EQ(selection_after(script), expected) << script;
}

TEST(Friskets, PaintStaysOnTheChosenSide) {
    for (const bool inside : {true, false}) {
        const Drive drive;
        drive.play(new_picture + square + (inside ? "" : "mouse drag 85,30\n") +
                   "tool 2\ndrag 50,150 150,150 250,150\ndump picture.ppm");
        const PixelImage picture = drive.image("picture.ppm");
        std::array<int, 2> painted{};
        for (int x = 0; x < picture.width(); ++x) painted[x >= 100 && x < 200] += picture.at(x, 150) != white_pixel;
        EXPECT_GT(painted[inside], 50);
        EXPECT_EQ(painted[!inside], 0);
    }
}

TEST(Friskets, ASetWithAHoleOutlastsARestartInTheLibrary) {
    const Drive drive;
    drive.play(new_picture + square + corners("ctrl alt", 120, 120, 140, 140) +
               "click 4\nclick 3\ntype 3 Mine\nclick 1\nkey ctrl+9");
    EXPECT_EQ(selection_after("click 4\npick-double 5 Mine", drive), (Selection{{100, 100, 200, 200}, 9600}));

    drive.folder().write("home/VELLORO.FRS", "damaged");
    const std::string output = drive.play(new_picture + square + "click 4\nitem 3");
    EXPECT_THAT(output, HasSubstr("error 119: "));
    EXPECT_THAT(output, HasSubstr("[disabled]"));
}

// A drawing that cairo wrote (see the test of the EPS reader): a filled rectangle of 80 x 50 with its corner at
// (10, 20), and the path of a stroked one of 60 x 40 at (120, 30), in a y that grows downward from 100.
TEST(Friskets, AnEpsDrawingOfRectanglesComesIn) {
    const std::string import = "click 4\nclick 10\nchoose " + test_data("paths/rectangles-cairo.eps").string();
    EXPECT_EQ(selection_after(import), (Selection{{399, 10, 449, 180}, 80 * 50 + 60 * 40}));
}

const std::string eps_header = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 640 480\n%%EndSetup\n";

// 20,000 squares, each a fill of its own: 700 KB to read, and nothing to nest.
std::string many_squares_eps() {
    std::string paths = eps_header;
    for (int i = 0; i < 20000; ++i) {
        const int x = 300 + i % 200, y = 10 + i / 200;
        paths += format_text("%d %d m %d %d l %d %d l %d %d l h f\n", x, y, x + 1, y, x + 1, y + 1, x, y + 1);
    }
    return paths;
}

// Reading asks whether to stop every 16 KB, and the nesting of the notched octagons dozens of times.
TEST(Friskets, CommandPeriodStopsAnEpsImportAndLeavesTheFrisketsAsTheyWere) {
    const Drive drive;
    drive.folder().write("octagons.eps", eps_header + eps_paths_of(notched_octagons(600), FillRule::nonzero));
    drive.folder().write("squares.eps", many_squares_eps());
    for (const auto& [file, polls] : {std::pair{"squares.eps", 20}, {"octagons.eps", 40}}) {
        const std::string output = drive.play(
            new_picture + square +
            format_text("dump-mask before.pgm\nclick 4\nclick 10\nafter %d key ctrl+.\nchoose %s\n", polls, file) +
            "dump-mask after.pgm\nkey ctrl+9");
        EXPECT_EQ(output, "") << file;
        EXPECT_TRUE(same_colours(drive.image("after.pgm"), drive.image("before.pgm"))) << file;
    }
}

struct AntsDump {
    int differing = 0;  // pixels where each step's painting differs from drawing every outline
    int inked = 0;      // pixels of the drawing that are not the background's grey
    int red = 0;
};

// What `dump-ants` wrote: each step's painting on the left, every outline drawn again on the right.
AntsDump ants_in(const PixelImage& dump) {
    constexpr Pixel grey = 0x808080, red = 0xFF0000;
    const int width = dump.width() / 2;
    AntsDump ants;
    for (int y = 0; y < dump.height(); ++y) {
        for (int x = 0; x < width; ++x) {
            const Pixel drawn = dump.at(x + width, y);
            ants.differing += dump.at(x, y) != drawn;
            ants.inked += drawn != grey;
            ants.red += drawn == red;
        }
    }
    return ants;
}

// Three outlines, one cut out, two picked; each change below alters what the ants cover.
TEST(Friskets, TheAntsStepThroughWhatTheyCoverAsIfEveryOutlineWereDrawnAgain) {
    const std::string setup = new_picture + "mouse drag 236,-8\n" + square + corners("", 250, 120, 330, 220) +
                              corners("", 120, 260, 300, 300) + "tool 8\ndrag 290,170\nclick 9\ndrag shift 150,150\n";
    const std::pair<const char*, const char*> changes[] = {
        {"handles", ""},
        {"nudged", "key Left"},
        {"handle-dragged", "after 3 dump-ants handle-dragged\ndrag 99,100 80,90 60,70"},
        {"scaled", ""},
        {"brush", "tool 2"},
        {"zoomed", "menu 7 11\nwindow Untitled\ntool 1\nmouse drag 100,100 250,250"},
        {"resized", "mouse drag 510,408 300,250"},
        {"full-window", "menu 4 16"},
        {"windowed", "menu 4 16\nmenu 7 9"},
        {"afloat", "tool 4\ndrag 150,150 180,170\nkey Right"},
        {"rectangle", "key M"},
    };
    std::string script = setup;
    for (const auto& [name, change] : changes) {
        const bool held = std::string_view(change).starts_with("after");
        script += std::string(change) + (held ? "\n" : format_text("\ndump-ants %s\n", name));
    }
    const Drive drive;
    drive.play(script);
    for (const auto& [name, change] : changes) {
        const AntsDump ants = ants_in(drive.image(name));
        EXPECT_EQ(ants.differing, 0) << name;
        EXPECT_GT(ants.inked, 1000) << name;
        EXPECT_EQ(ants.red > 0, std::string_view(name) != "rectangle") << name;
    }
}

TEST(Text, BackspaceTakesBackOnlyTheRunsOwnGlyphs) {
    // The font holds although its dialog is cancelled.
    const std::string run = "tool 9 double\nclick 6\npick 3 DejaVu Sans\nclick 1\nclick 2\ndrag 20,100\n";
    const Selection two = selection_after(run + "keys Hi");
    EXPECT_EQ(two.bounds.bottom, 100);
    EXPECT_NEAR(two.bounds.height(), 19, 1);  // 0.76 of an em of 24 points at 75 pixels an inch
    EXPECT_EQ(selection_after(run + "keys Hç\nkey Tab\nkey Backspace\nkeys i"), two);

    const std::string loaded = run + "keys Hi\nclick 4\npick-double 5 Star\n";
    EXPECT_EQ(selection_after(loaded + "key Backspace"), selection_after(loaded));
    EXPECT_EQ(selection_after(run + "keys Hi\nclick 3\nkey Backspace"), Selection{});
}

}  // namespace
}  // namespace velloro
