// Reading EPS fills whose subpaths are sorted out by which lies inside which, against the same files from a creator
// whose polarity comes from colours, which are read without that.
#include <cmath>
#include <numbers>
#include <random>
#include <string_view>

#include "base/text.h"
#include "engine/outlines/eps_import.h"
#include "measure.h"
#include "support/costly_fills.h"

namespace velloro {
namespace {

const std::string header = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 640 480\n%%EndSetup\n";
const std::string own_header = "%!PS-Adobe-3.0 EPSF-3.0\n%%Creator: Velloro\n%%BoundingBox: 0 0 640 480\n";

void read_both(benchmark::State& state, const std::string& paths) {
    const std::string nested = header + paths, plain = own_header + paths;
    const double ours = best_time([&] { benchmark::DoNotOptimize(read_eps_paths(nested, 480)); });
    report(state, ours, best_time([&] { benchmark::DoNotOptimize(read_eps_paths(plain, 480)); }));
}

// A 600 x 9 rectangle whose left side runs up and down 2,000,000 times, with a small square hole.
void comb_with_a_hole(benchmark::State& state) {
    std::string paths = "20 100 m 620 100 l 620 109 l 20 109 l\n";
    for (int i = 0; i < 1000000; ++i) paths += "20 100 l\n20 109 l\n";
    read_both(state, paths + "h 100 102 m 100 106 l 104 106 l 104 102 l h f\n");
}

// 50,000 fills of one octagon each.
void octagons(benchmark::State& state) {
    std::string paths;
    for (int i = 0; i < 50000; ++i) {
        const double x = 10 + i % 62 * 10, y = 10 + i / 62 % 46 * 10;
        for (int k = 0; k < 8; ++k) {
            const double a = k * std::numbers::pi / 4;
            paths += format_text("%.4f %.4f %s ", x + 4 * std::cos(a), y + 4 * std::sin(a), k == 0 ? "m" : "l");
        }
        paths += "f\n";
    }
    read_both(state, paths);
}

// One subpath of 2,000,000 edges, which zigzag along the bottom of a rectangle.
void one_long_subpath(benchmark::State& state) {
    std::string paths = "20 400 m\n";
    for (int i = 0; i < 2000000 - 2; ++i)
        paths += format_text("%.4f %d l\n", 20 + 600.0 * i / 1999997, 100 - i % 2 * 5);
    read_both(state, paths + "620 400 l f\n");
}

// 10,000 squares of a tenth of a pixel on one another, in one fill.
void stacked_squares(benchmark::State& state) {
    std::string paths;
    for (int i = 0; i < 10000; ++i) paths += "300 200 m 300.1 200 l 300.1 200.1 l 300 200.1 l h\n";
    read_both(state, paths + "f\n");
}

// Random numbers from a fixed seed, the same on every run, from 0 to 1.
class Seeded {
public:
    double next() { return numbers_() / 2147483647.0; }

private:
    std::minstd_rand numbers_{29};
};

// A comb of teeth 400 px tall, each two thirds of its pitch wide, whose base has holes of 0.6 px in 20 rows, drawn the
// other way round. The teeth keep off the quarter pixels where a fill takes its samples, and each hole takes 9 of the
// 16 samples of one pixel, so that pixel counts do not hang on how a sample on an edge is taken.
std::string comb_fill(int teeth, int holes) {
    std::string paths = "20 20 m 620 20 l 620 52 l\n";
    const double pitch = 600.0 / teeth;
    for (int i = teeth - 1; i >= 0; --i) {
        const double left = 20 + pitch * i + pitch / 8, right = left + pitch * 2 / 3;
        paths += format_text("%.4f 52 l %.4f 452 l %.4f 452 l %.4f 52 l\n", right, right, left, left);
    }
    paths += "h\n";
    const int columns = holes / 20;
    const double across = 600.0 / columns;
    for (int i = 0; i < holes; ++i) {
        const double x = 20.2 + std::floor(across * (i % columns)), y = 21.2 + i / columns;
        paths += format_text("%.4f %.4f m %.4f %.4f l %.4f %.4f l %.4f %.4f l h\n", x, y, x, y + 0.6, x + 0.6, y + 0.6,
                             x + 0.6, y);
    }
    return paths + "f\n";
}

// 20,000 teeth and 8,000 holes.
void comb_with_holes(benchmark::State& state) { read_both(state, comb_fill(20000, 8000)); }

// A 600 x 440 rectangle whose left side runs up and down its full height, with holes of 0.6 px in rows and columns, by
// the even-odd rule, each over 9 of the 16 samples of one pixel.
std::string tall_zigzag_fill(int runs, int columns, int rows) {
    std::string paths = "20 20 m 620 20 l 620 460 l 20 460 l\n";
    for (int i = 0; i < runs / 2; ++i) paths += "20 20 l\n20 460 l\n";
    paths += "h\n";
    for (int i = 0; i < columns * rows; ++i) {
        const double x = 25.2 + std::floor(590.0 / columns * (i % columns));
        const double y = 30.2 + std::floor(420.0 / rows * (i / columns));
        paths += format_text("%.4f %.4f m %.4f %.4f l %.4f %.4f l %.4f %.4f l h\n", x, y, x, y + 0.6, x + 0.6, y + 0.6,
                             x + 0.6, y);
    }
    return paths + "f*\n";
}

// 20,000 runs and 100,000 holes.
void tall_zigzag(benchmark::State& state) { read_both(state, tall_zigzag_fill(20000, 500, 200)); }

// Discs about the middle, of radii from 5 to 230 px, each of four cubic arcs, with a notch 0.2 px wide from its rim to
// 2 px from the middle at an angle of its own, so that the smaller discs cross the notches of the larger.
std::string crossing_discs_fill(int discs) {
    using std::numbers::pi;
    Seeded random;
    std::string paths;
    for (int i = 0; i < discs; ++i) {
        const double radius = 5 + 225.0 * i / (discs - 1), angle = random.next() * 2 * pi;
        const double gap = std::asin(0.1 / radius), arc = (2 * pi - 2 * gap) / 4;
        const double handle = 4.0 / 3 * std::tan(arc / 4) * radius;
        const auto x = [&](double a) { return 320 + radius * std::cos(a); };
        const auto y = [&](double a) { return 240 + radius * std::sin(a); };
        paths += format_text("%.4f %.4f m\n", x(angle + gap), y(angle + gap));
        for (int k = 0; k < 4; ++k) {
            const double from = angle + gap + arc * k, to = from + arc;
            paths += format_text("%.4f %.4f %.4f %.4f %.4f %.4f c\n", x(from) - handle * std::sin(from),
                                 y(from) + handle * std::cos(from), x(to) + handle * std::sin(to),
                                 y(to) - handle * std::cos(to), x(to), y(to));
        }
        const double in_x = 320 + 2 * std::cos(angle), in_y = 240 + 2 * std::sin(angle);
        const double side_x = -0.1 * std::sin(angle), side_y = 0.1 * std::cos(angle);
        paths += format_text("%.4f %.4f l %.4f %.4f l h\n", in_x - side_x, in_y - side_y, in_x + side_x, in_y + side_y);
    }
    return paths + "f\n";
}

// 4,000 discs.
void crossing_discs(benchmark::State& state) { read_both(state, crossing_discs_fill(4000)); }

// Bars 600 px long, each rising 100 px from left to right, on top of one another over 300 px, each two thirds of its
// pitch thick and a little off the quarter pixels.
std::string rising_bars_fill(int bars) {
    std::string paths;
    const double pitch = 300.0 / bars, thick = pitch * 2 / 3;
    for (int i = 0; i < bars; ++i) {
        const double y = 30 + pitch * (i + 0.3);
        paths += format_text("20 %.4f m 620 %.4f l 620 %.4f l 20 %.4f l h\n", y, y + 100, y + 100 + thick, y + thick);
    }
    return paths + "f\n";
}

// 50,000 bars.
void rising_bars(benchmark::State& state) { read_both(state, rising_bars_fill(50000)); }

// 100,000 squares 0.3 px apart, each inside the one before, by the even-odd rule: the largest reaches 30,000 px.
std::string nested_squares_fill() {
    std::string paths = "10 0 0 10 0 0 cm\n";
    for (int i = 0; i < 100000; ++i) {
        const double low = 0.03 * i, high = 3000 - low;
        paths += format_text("%.2f %.2f m %.2f %.2f l %.2f %.2f l %.2f %.2f l h\n", low, low, high, low, high, high,
                             low, high);
    }
    return paths + "f*\n";
}

void nested_squares(benchmark::State& state) { read_both(state, nested_squares_fill()); }

// 200,000 right triangles with sides of 1.5 px at random places.
std::string tiny_triangles_fill() {
    Seeded random;
    std::string paths;
    for (int i = 0; i < 200000; ++i) {
        const double x = 20 + 598.5 * random.next(), y = 20 + 438.5 * random.next();
        paths += format_text("%.4f %.4f m %.4f %.4f l %.4f %.4f l h\n", x, y, x + 1.5, y, x, y + 1.5);
    }
    return paths + "f\n";
}

void tiny_triangles(benchmark::State& state) { read_both(state, tiny_triangles_fill()); }

// 10,000 bars 200 px long and 0.5 px wide, about random points at random angles.
std::string random_bars_fill() {
    Seeded random;
    std::string paths;
    for (int i = 0; i < 10000; ++i) {
        const double x = 120 + 400 * random.next(), y = 120 + 240 * random.next();
        const double angle = random.next() * 2 * std::numbers::pi;
        const double along_x = 100 * std::cos(angle), along_y = 100 * std::sin(angle);
        const double side_x = -0.25 * std::sin(angle), side_y = 0.25 * std::cos(angle);
        paths += format_text("%.4f %.4f m %.4f %.4f l %.4f %.4f l %.4f %.4f l h\n", x - along_x - side_x,
                             y - along_y - side_y, x + along_x - side_x, y + along_y - side_y, x + along_x + side_x,
                             y + along_y + side_y, x - along_x + side_x, y - along_y + side_y);
    }
    return paths + "f\n";
}

void random_bars(benchmark::State& state) { read_both(state, random_bars_fill()); }

// L-shapes about the middle, by the even-odd rule: each the left and bottom sides of a square, two thirds of their
// pitch thick, the squares from 200 to 8 px from the middle, a little off the quarter pixels. Their boxes nest; the
// shapes lie side by side.
std::string l_shapes_fill(int shapes) {
    std::string paths;
    const double pitch = 192.0 / shapes, thick = pitch * 2 / 3;
    for (int i = 0; i < shapes; ++i) {
        const double half = 200 - pitch * i - pitch / 8, left = 320 - half, bottom = 240 - half;
        paths += format_text("%.4f %.4f m %.4f %.4f l %.4f %.4f l %.4f %.4f l %.4f %.4f l %.4f %.4f l h\n", left,
                             bottom, 320 + half, bottom, 320 + half, bottom + thick, left + thick, bottom + thick,
                             left + thick, 240 + half, left, 240 + half);
    }
    return paths + "f*\n";
}

// 32,000 L-shapes.
void l_shapes(benchmark::State& state) { read_both(state, l_shapes_fill(32000)); }

// A disc of radius 200 px drawn as one polygon of 1,000,000 vertices, with a square hole of 4 px in its middle, drawn
// the other way round, off the quarter pixels.
std::string polygon_with_a_hole_fill() {
    std::string paths = "520 240 m\n";
    for (int i = 1; i < 1000000; ++i) {
        const double angle = 2 * std::numbers::pi * i / 1000000;
        paths += format_text("%.4f %.4f l\n", 320 + 200 * std::cos(angle), 240 + 200 * std::sin(angle));
    }
    return paths + "h 318.1 238.1 m 318.1 242.1 l 322.1 242.1 l 322.1 238.1 l h f\n";
}

void polygon_with_a_hole(benchmark::State& state) { read_both(state, polygon_with_a_hole_fill()); }

// The fills of the tests where a step of the nesting grew faster than the fill, at the size of a large drawing.
void costly(benchmark::State& state, const char* name, int size) {
    for (const CostlyFill& fill : costly_fills()) {
        if (std::string_view(fill.name) == name) read_both(state, eps_paths_of(fill.make(size), fill.rule));
    }
}

// A strip whose top is a comb of 12,500 teeth 0.05 px tall, with 1,250 squares of 0.02 px across them.
void saw_strip(benchmark::State& state) { costly(state, "a strip with saw teeth", 50000); }

// 4,000 rectangles nested in one another that share their top side, and 4,000 squares of 0.05 px hanging from it.
void rectangles_that_share_a_side(benchmark::State& state) { costly(state, "rectangles that share a side", 32000); }

// A 600 x 440 square and, 0.1 px inside its left side, a sliver that runs down 400 px of one line and back a unit to
// the right, its vertices on the way back halfway between those on the way down: no row across it has a span wider
// than a unit. The sliver's x is scaled down so that a tenth of a drawing's unit is one of the picture's.
std::string sliver_fill(int vertices) {
    std::string paths = "20 20 m 620 20 l 620 460 l 20 460 l h\nq 0.0001 0 0 1 20.1 0 cm\n0 40 m\n";
    const int down = vertices / 2;
    for (int i = 1; i < down; ++i) paths += format_text("0 %.4f l\n", 40 + 400.0 * i / down);
    paths += "0 440 l\n";
    for (int i = down - 1; i >= 0; --i) paths += format_text("0.15 %.4f l\n", 40 + 400.0 * (i + 0.5) / down);
    return paths + "h f Q\n";
}

// 32,000 vertices.
void sliver_in_a_square(benchmark::State& state) { read_both(state, sliver_fill(32000)); }

MEASURED("eps/comb_with_a_hole", comb_with_a_hole);
MEASURED("eps/octagons", octagons);
MEASURED("eps/one_long_subpath", one_long_subpath);
MEASURED("eps/stacked_squares", stacked_squares);
MEASURED("eps/comb_with_holes", comb_with_holes);
MEASURED("eps/tall_zigzag", tall_zigzag);
MEASURED("eps/crossing_discs", crossing_discs);
MEASURED("eps/rising_bars", rising_bars);
MEASURED("eps/nested_squares", nested_squares);
MEASURED("eps/tiny_triangles", tiny_triangles);
MEASURED("eps/random_bars", random_bars);
MEASURED("eps/l_shapes", l_shapes);
MEASURED("eps/polygon_with_a_hole", polygon_with_a_hole);
MEASURED("eps/saw_strip", saw_strip);
MEASURED("eps/rectangles_that_share_a_side", rectangles_that_share_a_side);

MEASURED("eps/sliver_in_a_square", sliver_in_a_square);

}  // namespace
}  // namespace velloro
