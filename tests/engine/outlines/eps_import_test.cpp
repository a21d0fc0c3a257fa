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
const std::string inner = "60 10 m 90 10 l 90 40 l ";  // inside the triangle

// A letter for each outline: a cut-out is "o", any other "#"; its children follow in brackets.
std::string polarities(const OutlineList& outlines) {
    std::string letters;
    for (const Outline& outline : outlines) {
        letters += outline.polarity ? 'o' : '#';
        if (!outline.children.empty()) letters += '(' + polarities(outline.children) + ')';
    }
    return letters;
}

std::string polarities(const std::string& file) { return polarities(read_eps_paths(file, 200).outlines); }

// As the mask shows them: the outlines with polarity are cut out of all the others.
bool selects(const OutlineList& outlines, FixedPoint point) {
    bool inside = false;
    for (const Outline& outline : outlines) {
        if (outline_contains_point(point, outline)) {
            if (outline.polarity) return false;
            inside = true;
        }
    }
    return inside;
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
        {header + t + inner + "200 0 m 300 0 l 300 100 l f " + t + "S", "#o##"},
        {header + t + "fill " + t + "stroke newpath " + t + "stroke", "##"},
        {header + t + "n f /name " + t + "f\n% " + t + "f\n12345 " + t + "f", ""},
        {header + "0 0 m 1 1 m h 2 2 m 3 3 l f " + t + "f", "#"},
        {"%%Creator: Unknown" + box + t + "f\n%%EndSetup\n" + t + "f", "#"},
        {"%%Creator: LetraStudio" + box + t + inner + "f", "#o"},
        {"%%Creator: Velloro" + box + t + t + "f 0 0 0 0 k " + t + "f 0 0 0 1 (n) 0 x " + t + "f", "##o#"},
        {"%%Creator: Adobe Illustrator(TM) 3.2" + setup + "1 D " + t + "f 0 D " + t + t + "f 0 g " + t + "f", "o##o"},
        {"%%Creator: Adobe Illustrator" + setup + "1 D " + t + inner + "f", "#o"},
        {"%%Creator: FreeHand" + setup + "/spots [1 2\n" + t + "f\n ] def\n[0 1] setcolor " + t + "f", "#"},
    };
    for (const auto& [file, expected] : cases) EXPECT_EQ(polarities(file), expected) << file;
}

// Only a shape that lies inside another of its fill is a hole, whichever comes first, and one inside a hole is an
// island of the hole.
TEST(EpsImport, SortsOutTheShapesOfOneFill) {
    const std::string t = triangle;
    const std::pair<std::string, const char*> cases[] = {
        {t + "200 0 m 300 0 l 300 100 l f", "##"},
        {t + inner + "f", "#o"},
        {inner + t + "f", "o#"},
        {"0 0 100 100 re 50 50 100 100 re f", "##"},
        {"0 0 100 100 re f 10 10 80 80 re f", "##"},
        {"0 0 100 100 re 10 10 80 80 re 30 30 40 40 re 40 40 20 20 re 2 40 5 5 re f", "#o(#(#))o"},
        {t + inner + "n", "#"},
    };
    for (const auto& [paths, expected] : cases) EXPECT_EQ(polarities(header + paths), expected) << paths;

    const OutlineList target = read_eps_paths(header + cases[5].first, 200).outlines;
    // Across the middle, in the picture's coordinates, and in the small hole.
    const std::pair<FixedPoint, bool> points[] = {
        {at(5, 149), true}, {at(20, 149), false}, {at(35, 149), true}, {at(50, 149), false}, {at(4, 157), false}};
    for (const auto& [point, selected] : points) EXPECT_EQ(selects(target, point), selected) << point;
}

// An operator takes the numbers of its own line, and those of earlier lines only when its own are too few.
TEST(EpsImport, TakesNumbersOfEarlierLinesOnlyForWhatALineLacks) {
    const std::pair<std::string, std::vector<FixedPoint>> cases[] = {
        {"0 0 300 300\n100 100 m 200 100 l 200 200 l f", {at(100, 99), at(200, 99), at(200, -1), at(100, 99)}},
        {"7\n0 0 m 100 0 l 100\n100 l\n1 2 3\nf", {at(0, 199), at(100, 199), at(100, 99), at(0, 199)}},
        {"10 20 30 40 re f", {at(10, 179), at(40, 179), at(40, 139), at(10, 139), at(10, 179)}},
        {"1 0 0 -1 0 100 cm 5 10 20 30\n10 20 30 40 re f",
         {at(10, 119), at(40, 119), at(40, 159), at(10, 159), at(10, 119)}},
    };
    for (const auto& [paths, points] : cases) {
        const EpsImport import = read_eps_paths(header + paths, 200);
        ASSERT_EQ(import.outlines.size(), 1u) << paths;
        EXPECT_EQ(import.outlines.front().points, points) << paths;
    }
    EXPECT_TRUE(read_eps_paths(header + "0 0 1 2 3 re f", 200).outlines.empty());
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

// These were written once by cairo 1.16 through its Python interface, each on a PSSurface (W x H) with set_eps(True),
// in cairo's coordinates, whose y grows downward:
// - fill-cairo.eps (200 x 100): arc (30, 30, 20, 0, 2 pi), new_sub_path, arc (80, 30, 20, 0, 2 pi), fill; then arc
//   (30, 75, 20, 0, 2 pi), move_to (60, 95), line_to (100, 95) and (80, 55), close_path, fill.
// - rings-cairo.eps (200 x 100): arc (50, 50, 40, 0, 2 pi), new_sub_path, arc_negative (50, 50, 20, 0, -2 pi), fill;
//   then set_fill_rule (FILL_RULE_EVEN_ODD) and, each after new_sub_path, arcs about (150, 50) of radius 40, 25 and
//   10, fill.
// - rectangles-cairo.eps (200 x 100): rectangle (10, 20, 80, 50), fill; rectangle (120, 30, 60, 40), stroke.
// - text-cairo.eps (120 x 60): select_font_face ("DejaVu Sans"), set_font_size (40), move_to (10, 45), text_path
//   ("ij%"), fill. Each contour of a counter of the "%" comes before the contour around it.
// The picture's y is cairo's less one.
TEST(EpsImport, KeepsEveryShapeThatCairoFills) {
    struct Case {
        const char* file;
        int height;
        const char* outlines;
        std::vector<FixedPoint> selected, not_selected;
    };
    const Case cases[] = {
        {"fill-cairo.eps", 100, "####", {at(30, 29), at(80, 29), at(30, 74), at(80, 80)}, {at(55, 29), at(65, 60)}},
        {"rings-cairo.eps", 100, "#o#o(#)", {at(20, 49), at(182, 49), at(150, 49)}, {at(50, 49), at(167, 49)}},
        {"rectangles-cairo.eps", 100, "##", {at(50, 44), at(150, 49)}, {at(100, 49), at(50, 72)}},
        // The stem and the dot of the i, of the j, then the counters and the rings of the "%" and its stroke.
        {"text-cairo.eps",
         60,
         "####o#o##",
         {at(15.5, 33), at(15.5, 15.9), at(56.1, 36.6), at(36, 22.2)},
         {at(61.3, 36.6), at(41.1, 22.2), at(20, 33)}},
    };
    for (const Case& c : cases) {
        const Bytes file = contents_of(test_data(std::string("paths/") + c.file));
        const EpsImport import = read_eps_paths(as_text(file), c.height);
        EXPECT_TRUE(import.status) << c.file;
        EXPECT_EQ(polarities(import.outlines), c.outlines) << c.file;
        for (const FixedPoint p : c.selected) EXPECT_TRUE(selects(import.outlines, p)) << c.file << p;
        for (const FixedPoint p : c.not_selected) EXPECT_FALSE(selects(import.outlines, p)) << c.file << p;
    }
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
