#include "engine/outlines/eps_import.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

#include "engine/outlines/flatten.h"
#include "resources/outlines/eps.h"
#include "support/folders.h"
#include "support/outlines.h"
#include "support/picture_files.h"

namespace velloro {
namespace {

const std::string header = "%!PS-Adobe-3.0 EPSF-3.0\r\n%%BoundingBox: 0 0 100 100\r%%EndSetup\n";
const std::string triangle = "0 0 m 100 0 l 100 100 l ";

// A letter for each outline: a cut-out is "o", any other "#".
std::string polarities(const std::string& file) {
    std::string letters;
    for (const Outline& outline : read_eps_paths(file, 200).outlines) letters += outline.polarity ? 'o' : '#';
    return letters;
}

TEST(EpsImport, TurnsPathsUprightAndFlattensCurves) {
    const EpsImport import = read_eps_paths(header + "0 0 m (a) 5 w -.5 1.25009 L\n100 100 lineto 0 0 l f", 200);
    ASSERT_TRUE(import.status);
    EXPECT_EQ(import.outlines.front().points, (std::vector{at(0, 199), at(-0.5, 197.75), at(100, 99), at(0, 199)}));
    EXPECT_TRUE(import.outlines.front().selected);

    // The areas under these cubics are 3/5 and, for both short forms, 3/20 of the square.
    const std::pair<const char*, double> curves[] = {
        {"0 100 100 100 100 0 c", 6000}, {"100 100 100 0 v", 3000}, {"0 100 100 0 y", 3000}};
    for (const auto& [curve, area] : curves) {
        EXPECT_NEAR(area_of(read_eps_paths(header + "0 0 m " + curve + " f", 200).outlines), area, 15) << curve;
    }
}

TEST(EpsImport, FollowsEachCreatorsRules) {
    const std::string box = "\n%%BoundingBox: 0 0 1 1\n", setup = box + "%%EndSetup\n", t = triangle;
    const std::pair<std::string, const char*> cases[] = {
        {header + t + t + t + "f " + t + "S", "#oo#"},
        {header + t + "fill " + t + "stroke newpath " + t + "stroke", "##"},
        {header + t + "n f /name " + t + "f\n% " + t + "f\n12345 " + t + "f", ""},
        {header + "0 0 m 1 1 m h 2 2 m 3 3 l f " + t + "f", "#"},
        {"%%Creator: Unknown" + box + t + "f\n%%EndSetup\n" + t + "f", "#"},
        {"%%Creator: LetraStudio" + box + t + t + "f", "#o"},
        {"%%Creator: Velloro" + box + t + t + "f 0 0 0 0 k " + t + "f 0 0 0 1 (n) 0 x " + t + "f", "##o#"},
        {"%%Creator: Adobe Illustrator(TM) 3.2" + setup + "1 D " + t + "f 0 D " + t + t + "f 0 g " + t + "f", "o##o"},
        {"%%Creator: Adobe Illustrator" + setup + "1 D " + t + t + "f", "#o"},
        {"%%Creator: FreeHand" + setup + "/spots [1 2\n" + t + "f\n ] def\n[0 1] setcolor " + t + "f", "#"},
    };
    for (const auto& [file, expected] : cases) EXPECT_EQ(polarities(file), expected) << file;
}

TEST(EpsImport, SaysWhyItStoppedAndKeepsWhatItHad) {
    std::string operands;
    for (int i = 0; i < 40; ++i) operands += "1 ";
    const std::tuple<std::string, TextId, size_t> cases[] = {
        {header + triangle + "f\n" + std::string(511, ' ') + "\n" + triangle + "f", EpsError::long_line, 1},
        {"%%BoundingBox: (atend)\n%%EndSetup\n" + triangle + "f", EpsError::no_bounding_box, 0},
        {"%%EndSetup\n" + triangle + "f", EpsError::no_bounding_box, 0},
        {header + operands + "m\n%%Creator", EpsError::no_paths, 0},
    };
    for (const auto& [file, message, outlines] : cases) {
        const EpsImport import = read_eps_paths(file, 200);
        EXPECT_EQ(import.status.failure().message, message) << file;
        EXPECT_EQ(import.outlines.size(), outlines) << file;
    }
}

// drawing-cairo.eps was written by cairo 1.16 through its C interface, called from Python with ctypes:
// cairo_ps_surface_create("drawing-cairo.eps", 200, 100), cairo_ps_surface_set_eps(surface, 1), then
// cairo_arc(cr, 50, 45, 35, 0, 2 pi), cairo_fill, and cairo_move_to(cr, 110, 10), cairo_line_to (190, 10) and (190,
// 30), cairo_close_path, cairo_fill. Cairo's y grows downward, which it writes as "1 0 0 -1 0 100 cm", and it wraps the
// operands of the circle's third curve onto the next line.
TEST(EpsImport, ReadsWhatCairoWrites) {
    const Bytes file = contents_of(test_data("paths/drawing-cairo.eps"));
    const EpsImport import = read_eps_paths(as_text(file), 100);
    ASSERT_TRUE(import.status);
    ASSERT_EQ(import.outlines.size(), 2u);
    // The picture's y is cairo's less one: its bottom row lies on the drawing's origin.
    const Outline& circle = import.outlines.front();
    for (const FixedPoint p : circle.points) {
        EXPECT_NEAR(std::hypot(fixed_to_real(p.x) - 50, fixed_to_real(p.y) - 44), 35, 0.3) << p;
    }
    EXPECT_NEAR(area_of({circle}), std::numbers::pi * 35 * 35, 40);
    EXPECT_EQ(import.outlines.back().points, (std::vector{at(110, 9), at(190, 9), at(190, 29), at(110, 9)}));
}

TEST(EpsImport, FollowsTheTransformAndItsSavesAndRestores) {
    const std::string t = "0 0 m 10 0 l 10 10 l f";
    const EpsImport import = read_eps_paths(
        header + "q 1 0 0 -1 0 100 cm q 2 0 0 2 10 0 cm\n" + t + " Q\n" + t + " Q Q\n" + t + "\n5 5\n/a 1 def\n" + t,
        200);
    ASSERT_TRUE(import.status);
    std::vector<std::vector<FixedPoint>> points;
    for (const Outline& outline : import.outlines) points.push_back(outline.points);
    EXPECT_EQ(points, (std::vector<std::vector<FixedPoint>>{{at(10, 99), at(30, 99), at(30, 119), at(10, 99)},
                                                            {at(0, 99), at(10, 99), at(10, 109), at(0, 99)},
                                                            {at(0, 199), at(10, 199), at(10, 189), at(0, 199)},
                                                            {at(0, 199), at(10, 199), at(10, 189), at(0, 199)}}));
}

TEST(Flatten, SplitsEveryCurveButNoStraightLine) {
    std::vector<FixedPoint> points{at(0, 0)};
    flatten_eps_bezier(points, at(0, 0), at(900, 0), at(900, 0));
    EXPECT_EQ(points.size(), 2u);
    flatten_eps_bezier(points, at(910, 0.1), at(920, 0.1), at(930, 0));
    EXPECT_EQ(points.size(), 6u);
}

}  // namespace
}  // namespace velloro
