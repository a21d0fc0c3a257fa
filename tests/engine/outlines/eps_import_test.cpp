#include "engine/outlines/eps_import.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

#include "base/text.h"
#include "engine/outlines/flatten.h"
#include "engine/outlines/thumbnail.h"
#include "resources/outlines/eps.h"
#include "support/folders.h"
#include "support/outlines.h"
#include "support/picture_files.h"

namespace velloro {
namespace {

const std::string header = "%!PS-Adobe-3.0 EPSF-3.0\r\n%%BoundingBox: 0 0 100 100\r%%EndSetup\n";
const std::string triangle = "0 0 m 100 0 l 100 100 l ";
const std::string inner = "60 10 m 90 40 l 90 10 l ";  // inside the triangle, the other way round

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

// A circle of four cubics that begins at the angle, in degrees, and runs against the clock in the file's coordinates,
// or with it.
std::string circle(double x, double y, double radius, double start, bool clockwise = false) {
    const double turn = clockwise ? -std::numbers::pi / 2 : std::numbers::pi / 2;
    const double handle = 4.0 / 3 * std::tan(turn / 4) * radius;
    std::string path;
    for (int quarter = 0; quarter < 4; ++quarter) {
        const double a = start * std::numbers::pi / 180 + quarter * turn, b = a + turn;
        if (quarter == 0) path += format_text("%.4f %.4f m ", x + radius * std::cos(a), y + radius * std::sin(a));
        path += format_text(
            "%.4f %.4f %.4f %.4f %.4f %.4f c ", x + radius * std::cos(a) - handle * std::sin(a),
            y + radius * std::sin(a) + handle * std::cos(a), x + radius * std::cos(b) + handle * std::sin(b),
            y + radius * std::sin(b) - handle * std::cos(b), x + radius * std::cos(b), y + radius * std::sin(b));
    }
    return path + "h\n";
}

// A bar of 100 x 1 from (0, 50), turned by the angle in degrees about the point of its middle line at `pivot`.
std::string bar(double degrees, double pivot = 0) {
    const double a = degrees * std::numbers::pi / 180, c = std::cos(a), s = std::sin(a);
    std::string path;
    const std::pair<double, double> corners[] = {{0, -0.5}, {100, -0.5}, {100, 0.5}, {0, 0.5}};
    for (const auto& [u, v] : corners) {
        path += format_text("%.4f %.4f %s ", pivot + (u - pivot) * c - v * s, 50 + (u - pivot) * s + v * c,
                            path.empty() ? "m" : "l");
    }
    return path + "h\n";
}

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

// Only a shape that lies inside another of its fill can be a hole, whichever comes first. By the even-odd rule every
// one inside is; by the nonzero rule only one that turns the other way. An island goes into the tree of its hole, and a
// hole inside an island is an outline again.
TEST(EpsImport, SortsOutTheShapesOfOneFill) {
    const std::string t = triangle, same_way = "60 10 m 90 10 l 90 40 l ";
    const std::string target = "0 0 100 100 re 10 10 80 80 re 30 30 40 40 re 40 40 20 20 re 2 40 5 5 re ";
    // A circle inside another that touches it where neither has a vertex, one each way round and one the same way.
    const double touch = 20 * std::numbers::pi / 180;
    const std::string outer_circle = circle(50, 50, 40, 0);
    const std::string touching = circle(50 + 25 * std::cos(touch), 50 + 25 * std::sin(touch), 15, 20, true);
    const std::string touching_same_way = circle(50 + 25 * std::cos(touch), 50 + 25 * std::sin(touch), 15, 20);
    // A square that fills the notch of a U: all its vertices lie on the U's edges, and its middle outside.
    const std::string u = "0 0 m 100 0 l 100 100 l 70 100 l 70 30 l 30 30 l 30 100 l 0 100 l h ";
    const std::string u_and_notch = u + "30 30 m 70 30 l 70 100 l 30 100 l h ";
    std::string fan;
    for (int i = 0; i < 10; ++i) fan += bar(0.05 * i);
    const std::pair<std::string, const char*> cases[] = {
        {t + "200 0 m 300 0 l 300 100 l f", "##"},
        {t + inner + "f", "#o"},
        {inner + t + "f", "o#"},
        {t + same_way + "f", "#"},
        {t + same_way + "fill", "#"},
        {t + same_way + "f*", "#o"},
        {t + same_way + "eofill", "#o"},
        {"0 0 100 100 re 50 50 100 100 re f", "##"},
        {"0 0 100 100 re f 10 10 80 80 re f", "##"},
        {target + "f*", "#o(#)oo"},
        {target + "f", "#"},
        {"0 0 100 100 re 10 90 80 -80 re 30 30 40 40 re 40 60 20 -20 re f", "#o(#)o"},
        {t + inner + "n", "#"},
        {t + t + "f*", "#o"},
        {u + u + "40 40 20 20 re f*", "#o#"},
        {t + t + "f", "#"},
        {outer_circle + touching + "f", "#o"},
        {outer_circle + touching_same_way + "f*", "#o"},
        {outer_circle + touching_same_way + "f", "##"},
        {u_and_notch + "f*", "##"},
        {u_and_notch + "f", "##"},
        // Beyond the left edge of the largest picture, and the hole shares that edge.
        {"100 0 0 1 0 0 cm -400 10 m 1 10 l 1 90 l -400 90 l h -400 30 m -400 60 l 0.5 60 l 0.5 30 l h f", "#o"},
        // Bars of one direction that cross, or lie across one another at a slant, all print.
        {bar(0) + bar(0.05, 50) + "f", "##"},
        {fan + "f", "##########"},
        // A top vertex on the edge of another, inside it and outside.
        {"0 0 200 200 re 100 200 m 50 100 l 100 0 l 150 100 l h f*", "#o"},
        {"0 0 100 100 re 50 100 m 70 150 l 50 200 l 30 150 l h f*", "##"},
        // Edges along one line: a side, a corner or a vertex in common.
        {"0 0 100 100 re 100 0 100 100 re f*", "##"},
        {"0 0 100 100 re 0 50 50 50 re f*", "#o"},
        {"0 0 m 100 0 l 50 100 l h 50 100 m 0 200 l 100 200 l h f*", "##"},
        // A bar that begins inside another and crosses it only where its horizontal edges cross the other's sides.
        {"40 0 20 100 re 45 40 100 20 re f*", "##"},
        // A hole in a shape that another crosses, below where they cross.
        {"0 0 40 200 re 150 200 m 190 200 l 30 0 l -10 0 l h 45 38 m 55 38 l 50 42 l h f*", "##o"},
    };
    for (const auto& [paths, expected] : cases) EXPECT_EQ(polarities(header + paths), expected) << paths;

    const OutlineList nested = read_eps_paths(header + target + "f*", 200).outlines;
    // Across the middle, in the picture's coordinates, and in the small hole.
    const std::pair<FixedPoint, bool> points[] = {
        {at(5, 149), true}, {at(20, 149), false}, {at(35, 149), true}, {at(50, 149), false}, {at(4, 157), false}};
    for (const auto& [point, selected] : points) EXPECT_EQ(selects(nested, point), selected) << point;
}

// A vertex on the edge of the shape around it does not decide whether it lies inside: a hole may share any of its
// sides, or touch it with a corner, and a shape beside it that shares a side stays a shape of its own.
TEST(EpsImport, AHoleMayTouchTheShapeAroundIt) {
    const std::string square = "0 0 200 200 re ";
    const std::pair<std::string, FixedPoint> holes[] = {
        {"100 50 100 100 re", at(150, 99)},
        {"50 100 100 100 re", at(100, 49)},
        {"0 50 100 100 re", at(50, 99)},
        {"50 0 100 100 re", at(100, 149)},
        {"50 50 m 200 100 l 50 150 l", at(150, 99)},
        {"199.99 50 m 100 50 l 100 150 l 199.99 150 l", at(150, 99)},
        {"100 50 m 200.1 100 l 100 150 l", at(150, 99)},
        {"50 120 m 150 120 l 100 200.1 l", at(100, 53)},
        {"-0.1 100 m 100 50 l 100 150 l", at(66, 99)},
        {"50 80 m 100 -0.1 l 150 80 l", at(100, 146)},
    };
    for (const auto& [hole, middle] : holes) {
        const OutlineList outlines = read_eps_paths(header + square + hole + " f*", 200).outlines;
        EXPECT_EQ(polarities(outlines), "#o") << hole;
        EXPECT_FALSE(selects(outlines, middle)) << hole;
        EXPECT_TRUE(selects(outlines, at(25, 190))) << hole;
    }
    EXPECT_EQ(polarities(header + square + "200 50 100 100 re f*"), "##");
    EXPECT_EQ(polarities(header + square + "200 0 m 300 100 l 200 200 l f*"), "##");
    // Among shapes beside it, the hole begins where it pokes out, in the next cell of a grid of the fill's area.
    EXPECT_EQ(polarities(header + square +
                         "200.1 100 m 100 50 l 100 150 l h 200.5 0 m 400 0 l 400 200 l 200.5 200 l h "
                         "0 200.5 m 200 200.5 l 200 410 l 0 410 l h f*"),
              "#o##");
}

// By the nonzero rule a shape inside another of its direction is left out only where it lies wholly inside: shapes
// that lie across one another at a slant print whole, however many of them follow one another, and a hole in one of
// them stays filled where another covers it.
TEST(EpsImport, ShapesOfOneDirectionAtASlantPrintWhole) {
    std::string fan;
    for (int i = 0; i < 10; ++i) fan += bar(0.05 * i);
    const OutlineList bars = read_eps_paths(header + fan + "f", 200).outlines;
    EXPECT_TRUE(selects(bars, at(99, 199 - 51.1)));  // the far end of the last bar, clear of the first
    EXPECT_TRUE(selects(bars, at(50, 199 - 50)));

    const OutlineList squares =
        read_eps_paths(
            header + "0 0 100 100 re 0.1 0 m 100.1 0 l 100.1 100 l 0.1 100 l h 40 40 m 40 60 l 60 60 l 60 40 l h f",
            200)
            .outlines;
    EXPECT_TRUE(selects(squares, at(50, 149)));
    EXPECT_TRUE(selects(squares, at(100.05, 149)));
    EXPECT_FALSE(selects(squares, at(100.2, 149)));
}

// A newpath drops the subpath it finds open, and what was finished before it comes in as it is, apart from what is
// filled later.
TEST(EpsImport, ANewPathEndsWhatWasNotPainted) {
    const OutlineList outlines =
        read_eps_paths(header + "0 0 100 100 re 150 0 40 40 re n -10 -10 120 120 re f", 200).outlines;
    EXPECT_EQ(polarities(outlines), "##");
    EXPECT_EQ(area_of(outlines), 100 * 100 + 120 * 120);
}

// However deep the subpaths of one fill nest, each tree is a hole and its islands; copies, walks and thumbnails of the
// result take no more stack than that.
TEST(EpsImport, TakesSubpathsNestedAnyDepth) {
    constexpr int levels = 50000;
    std::string paths = "10 0 0 10 0 0 cm\n";  // the squares lie 0.3 pixels apart
    for (int i = 0; i < levels; ++i) {
        const double low = 0.03 * i, high = 3000 - low;
        paths += format_text("%.2f %.2f m %.2f %.2f l %.2f %.2f l %.2f %.2f l h\n", low, low, high, low, high, high,
                             low, high);
    }
    const OutlineList even_odd = read_eps_paths(header + paths + "f*", 200).outlines;
    ASSERT_EQ(even_odd.size(), levels / 2 + 1);  // the outermost square and every hole
    size_t holes = 0, islands = 0;
    for (const Outline& outline : even_odd) {
        holes += outline.polarity;
        islands += outline.children.size();
        for (const Outline& child : outline.children) EXPECT_TRUE(child.children.empty());
    }
    EXPECT_EQ(holes, levels / 2);
    EXPECT_EQ(islands, levels / 2 - 1);
    const OutlineList copy = even_odd;
    EXPECT_EQ(polarities(copy), polarities(even_odd));
    EXPECT_EQ(make_outline_thumbnail(copy, 40, 40).width(), 40);

    EXPECT_EQ(polarities(header + paths + "f"), "#");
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
// - box-text-cairo.eps (240 x 60): the same font; set_fill_rule (FILL_RULE_EVEN_ODD), rectangle (5, 5, 110, 50),
//   move_to (12, 43), text_path ("ag%"), fill; then set_fill_rule (FILL_RULE_WINDING), rectangle (125, 5, 110, 50),
//   move_to (132, 43), text_path ("ag%"), fill. Its points were read off Ghostscript's drawing of the file.
// - discs-cairo.eps (240 x 120): arc (60, 60, 50, 0, 2 pi), new_sub_path, arc (60, 60, 25, 0, 2 pi), fill; then
//   set_fill_rule (FILL_RULE_EVEN_ODD) and the same about (180, 60), fill.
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
        // The letters are cut out of the box by the even-odd rule, and their counters are islands; by the nonzero
        // rule the letters run as the box does, and it stays whole.
        {"box-text-cairo.eps",
         60,
         "#o(#)o(#)o(#)oo(#)#",
         {at(10.5, 9.5), at(23.5, 34.5), at(48.5, 30.5), at(70.5, 20.5), at(90.5, 34.5), at(136.5, 34.5)},
         {at(16.5, 34.5), at(40.5, 30.5), at(65.5, 20.5)}},
        {"discs-cairo.eps", 120, "##o", {at(60, 59), at(100, 59), at(217, 59)}, {at(120, 59), at(180, 59)}},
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

// These were written by Ghostscript 10's eps2write from PostScript drawings; the prolog, which is passed over, was cut,
// and an end-of-setup comment, which eps2write does not write, was added after the page setup. In the drawing's
// coordinates:
// - ring-eps2write.eps: newpath 100 100 80 0 360 arc closepath 100 100 40 360 0 arcn fill. The inner circle begins on
//   the outer one.
// - sides-eps2write.eps: four squares of 200 from (20, 20), (240, 20), (20, 240) and (240, 240), each with a hole of
//   100 the other way round that shares its right, top, left and bottom side, the first three filled, the last
//   eofilled; a square of 180 from (450, 20) with the triangle (500, 60) (630, 110) (500, 160) inside, whose corner
//   touches its right side, eofilled; and the ring above about (540, 340).
TEST(EpsImport, KeepsTheHolesThatTouchTheirShapesAsEps2writeWritesThem) {
    const Bytes ring = contents_of(test_data("paths/ring-eps2write.eps"));
    const OutlineList rings = read_eps_paths(as_text(ring), 200).outlines;
    EXPECT_EQ(polarities(rings), "#o");
    for (const FixedPoint p : {at(30, 99), at(170, 99)}) EXPECT_TRUE(selects(rings, p)) << p;
    for (const FixedPoint p : {at(100, 99), at(130, 99)}) EXPECT_FALSE(selects(rings, p)) << p;

    const Bytes sides = contents_of(test_data("paths/sides-eps2write.eps"));
    const OutlineList squares = read_eps_paths(as_text(sides), 480).outlines;
    EXPECT_EQ(polarities(squares), "#o#o#o#o#o#o");
    const FixedPoint selected[] = {at(70, 359),  at(340, 409), at(170, 139), at(340, 79),
                                   at(470, 369), at(600, 429), at(600, 139)};
    const FixedPoint cut_out[] = {at(170, 359), at(340, 309), at(70, 139), at(340, 189), at(540, 369), at(540, 139)};
    for (const FixedPoint p : selected) EXPECT_TRUE(selects(squares, p)) << p;
    for (const FixedPoint p : cut_out) EXPECT_FALSE(selects(squares, p)) << p;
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
