#include "support/costly_fills.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <random>

#include "support/outlines.h"
#include "support/random_fills.h"

namespace velloro {
namespace {

using Vertices = std::vector<FixedPoint>;
constexpr double pi = std::numbers::pi;

Vertices square(double left, double top, double side) {
    return {at(left, top), at(left + side, top), at(left + side, top + side), at(left, top + side)};
}

std::vector<Outline> fill_of(std::vector<Vertices> shapes) {
    std::vector<Outline> fill;
    for (Vertices& shape : shapes) fill.push_back(make_outline(std::move(shape)));
    return fill;
}

// A thin bar about its middle, turned by the angle in radians.
Vertices bar(double x, double y, double length, double width, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    Vertices corners;
    for (const auto& [u, v] : {std::pair{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}})
        corners.push_back(at(x + u * length * c - v * width * s, y + u * length * s + v * width * c));
    return corners;
}

// A 200 px rectangle whose left side runs its full height `size / 4` times, with five times as many holes of 0.02 px
// inside it.
std::vector<Outline> tall_side_with_holes(int size) {
    const int runs = std::max(1, size / 4), holes = 5 * runs;
    Vertices outer = {at(0, 0), at(200, 0), at(200, 200), at(0, 200)};
    for (int i = 0; i < runs; ++i) outer.insert(outer.end(), {at(0, 0), at(0, 200)});
    std::vector<Vertices> shapes = {outer};
    for (int i = 0; i < holes; ++i) shapes.push_back(square(10 + 180.0 * (i % 97) / 97, 10 + 180.0 * i / holes, 0.02));
    return fill_of(shapes);
}

// The same side with its holes in up to 97 columns, a pixel wide at most and half as tall again as they lie apart
// down each column, so that each crosses the next ones of its column, as those of the first kind come to past a
// million edges.
std::vector<Outline> tall_side_with_holes_across_one_another(int size) {
    const int runs = std::max(1, size / 4), holes = 5 * runs, columns = std::clamp(holes / 200, 1, 97);
    const double side = std::min(1.0, 1.5 * 180.0 * columns / holes);
    Vertices outer = {at(0, 0), at(200, 0), at(200, 200), at(0, 200)};
    for (int i = 0; i < runs; ++i) outer.insert(outer.end(), {at(0, 0), at(0, 200)});
    std::vector<Vertices> shapes = {outer};
    for (int i = 0; i < holes; ++i)
        shapes.push_back(square(10 + 180.0 * (i % columns) / columns, 10 + 180.0 * i / holes, side));
    return fill_of(shapes);
}

// The same side with its holes in rows 0.07 px apart near its top: the fuzzer's worst.
std::vector<Outline> tall_side_with_holes_near_its_top(int size) {
    const int runs = std::max(1, size / 4), holes = 5 * runs;
    Vertices outer = {at(0, 0), at(200, 0), at(200, 200), at(0, 200)};
    for (int i = 0; i < runs; ++i) outer.insert(outer.end(), {at(0, 0), at(0, 200)});
    std::vector<Vertices> shapes = {outer};
    for (int i = 0; i < holes; ++i) shapes.push_back(square(10 + 180.0 * (i % 97) / 97, 10 + 0.0703 * (i / 97), 0.02));
    return fill_of(shapes);
}

// A 600 px strip whose top is a comb of `size / 4` teeth 0.05 px tall, and a tenth as many squares of 0.02 px across
// the teeth.
std::vector<Outline> saw_strip(int size) {
    const int teeth = std::max(1, size / 4);
    const double pitch = 600.0 / teeth;
    Vertices strip = {at(0, 10), at(0, 0)};
    for (int i = 0; i < teeth; ++i)
        strip.insert(strip.end(), {at(pitch * (i + 0.25), 0), at(pitch * (i + 0.25), -0.05),
                                   at(pitch * (i + 0.75), -0.05), at(pitch * (i + 0.75), 0)});
    strip.insert(strip.end(), {at(600, 0), at(600, 10)});
    std::vector<Vertices> shapes = {strip};
    // Each across the left side of a tooth.
    for (int i = 0; i < std::max(1, teeth / 10); ++i)
        shapes.push_back(square(pitch * (10 * i + 0.25) - 0.01, -0.035, 0.02));
    return fill_of(shapes);
}

// A circle of `size` edges and a twentieth as many squares of 0.02 px across its rim.
std::vector<Outline> circle_with_squares_on_its_rim(int size) {
    std::vector<Vertices> shapes = {arc_points(300, 300, 200, 0, 2 * pi, std::max(8, size), 0, false)};
    const int squares = std::max(1, size / 20);
    for (int i = 0; i < squares; ++i) {
        const double a = 2 * pi * (i + 0.5) / squares;
        shapes.push_back(square(300 + 200 * std::cos(a) - 0.01, 300 + 200 * std::sin(a) - 0.01, 0.02));
    }
    return fill_of(shapes);
}

// A square and, 0.1 px inside its side, a sliver of `size` vertices down one line and back.
std::vector<Outline> square_with_a_sliver(int size) {
    const int half = std::max(2, size / 2);
    Vertices sliver;
    for (int i = 0; i < half; ++i) sliver.push_back(at(99.9, 200.0 * i / half));
    for (int i = half; i-- > 0;) sliver.push_back(at(99.9 - 1.0 / fixed_one, 200.0 * (i + 0.5) / half));
    return fill_of({{at(0, 0), at(100, 0), at(100, 200), at(0, 200)}, sliver});
}

// `size / 8` rectangles nested one in another that share their top side, at most 0.1 px apart, and as many squares of
// 0.05 px hanging from it.
std::vector<Outline> rectangles_that_share_a_side(int size) {
    const int count = std::max(1, size / 8);
    const double apart = std::min(0.1, 400.0 / count);
    std::vector<Vertices> shapes;
    for (int i = 0; i < count; ++i) {
        const double d = apart * i;
        shapes.push_back({at(d, 0), at(1000 - d, 0), at(1000 - d, 500 - d), at(d, 500 - d)});
    }
    for (int i = 0; i < count; ++i) shapes.push_back(square(450 + 100.0 * i / count, 0, 0.05));
    return fill_of(shapes);
}

// `size / 3` thin triangles from one point, their sizes in a random order against their angles.
std::vector<Outline> fan_of_triangles(int size) {
    const int count = std::max(1, size / 3);
    std::vector<int> lengths(count);
    for (int i = 0; i < count; ++i) lengths[i] = i;
    std::shuffle(lengths.begin(), lengths.end(), std::mt19937(39));
    std::vector<Vertices> shapes;
    for (int i = 0; i < count; ++i) {
        const double a = 2 * pi * i / count, b = 2 * pi * (i + 0.5) / count, r = 100 + 200.0 * lengths[i] / count;
        shapes.push_back({at(300, 300), at(300 + r * std::cos(a), 300 + r * std::sin(a)),
                          at(300 + r * std::cos(b), 300 + r * std::sin(b))});
    }
    return fill_of(shapes);
}

// `size / 4` strips 0.5 px wide and 400 px long through one centre.
std::vector<Outline> strips_through_a_centre(int size) {
    const int count = std::max(1, size / 4);
    std::vector<Vertices> shapes;
    for (int i = 0; i < count; ++i) shapes.push_back(bar(300, 300, 400, 0.5, pi * i / count));
    return fill_of(shapes);
}

// `size / 4` long bars 0.5 px wide at random places and angles.
std::vector<Outline> long_random_bars(int size) {
    std::mt19937 random(41);
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<Vertices> shapes;
    for (int i = 0; i < std::max(1, size / 4); ++i) {
        const double x = 100 + 400 * unit(random), y = 100 + 400 * unit(random), angle = pi * unit(random);
        shapes.push_back(bar(x, y, 300, 0.5, angle));
    }
    return fill_of(shapes);
}

// `size / 4` squares of a pixel in one row, each up to 2 px from the next, within the fixed range.
std::vector<Outline> squares_in_a_row(int size) {
    const int count = std::max(1, size / 4);
    const double pitch = std::min(2.0, 30000.0 / count);
    std::vector<Vertices> shapes;
    for (int i = 0; i < count; ++i) shapes.push_back(square(pitch * i, 0, pitch / 2));
    return fill_of(shapes);
}

// `size / 4` small squares in a clump 20 px across, and one far away.
std::vector<Outline> a_clump_and_one_far_away(int size) {
    std::mt19937 random(43);
    std::uniform_real_distribution<double> unit(0, 20);
    std::vector<Vertices> shapes;
    for (int i = 0; i < std::max(1, size / 4); ++i) shapes.push_back(square(unit(random), unit(random), 0.05));
    shapes.push_back(square(10000, 10000, 1));
    return fill_of(shapes);
}

// One subpath of `size` vertices at random over 400 px, which crosses itself about size * size / 10 times, and eight
// squares of a pixel along its middle row, some of them in its inside by the even-odd rule.
std::vector<Outline> scribble(int size) {
    std::mt19937 random(47);
    std::uniform_real_distribution<double> unit(0, 400);
    Vertices vertices;
    for (int i = 0; i < std::max(3, size); ++i) {
        const double x = unit(random);
        const double y = unit(random);
        vertices.push_back(at(x, y));
    }
    std::vector<Vertices> shapes{vertices};
    for (int i = 0; i < 8; ++i) shapes.push_back(square(20.5 + 45 * i, 200.5, 1));
    return fill_of(shapes);
}

// `size / 12` rings of 8 edges about one middle, 0.2 px wide and 0.45 px apart, each open to the right, and as many
// squares of 0.05 px in the hollow of the innermost, each over its neighbours: no ring holds a square, though the
// bounds of every ring hold them all, and so do its diagonals. Where `along_one_side` or `begun_on_the_side`, the
// rings' left sides all lie along one line, where each touches every other; where `across`, each ring is 0.7 px wide
// and lies across the next. Each ring begins at its top right corner, which lies in the hollow of every larger one, or
// where `begun_on_the_side`, at its top left, on the line along which it touches every larger one.
enum class Rings { apart, along_one_side, begun_on_the_side, across };
std::vector<Outline> open_rings(int size, Rings rings) {
    const int count = std::max(1, size / 12), columns = static_cast<int>(std::ceil(std::sqrt(count)));
    const double middle = 5000, hollow = 3 + 0.03 * columns, width = rings == Rings::across ? 0.7 : 0.2;
    const double side = middle - (hollow + 0.45 * (count - 1) + width) * std::cos(pi / 4);
    std::vector<Vertices> shapes;
    for (int i = 0; i < count; ++i) {
        const double inner = hollow + 0.45 * i;
        Vertices ring;
        for (int k = 0; k < 8; ++k) {
            // Round the outer side, then back round the inner one.
            const double a = pi / 4 + pi / 2 * (k < 4 ? k : 7 - k), r = k < 4 ? inner + width : inner;
            double x = middle + r * std::cos(a);
            const bool along = rings == Rings::along_one_side || rings == Rings::begun_on_the_side;
            if (along && (k == 1 || k == 2)) x = side;
            if (along && (k == 5 || k == 6)) x = side + width;
            ring.push_back(at(x, middle - r * std::sin(a)));
        }
        if (rings == Rings::begun_on_the_side) std::rotate(ring.begin(), ring.begin() + 1, ring.end());
        shapes.push_back(std::move(ring));
    }
    for (int i = 0; i < count; ++i)
        shapes.push_back(square(middle - 0.015 * columns + 0.03 * (i % columns),
                                middle - 0.0175 * columns + 0.035 * (i / columns), 0.05));
    return fill_of(shapes);
}

std::vector<Outline> open_rings_about_squares(int size) { return open_rings(size, Rings::apart); }
std::vector<Outline> open_rings_along_one_side(int size) { return open_rings(size, Rings::along_one_side); }
std::vector<Outline> open_rings_begun_on_the_side(int size) { return open_rings(size, Rings::begun_on_the_side); }
std::vector<Outline> open_rings_across_one_another(int size) { return open_rings(size, Rings::across); }

// Discs about one middle, 0.45 px apart, their rims of edges about 4 px long, as a curve is flattened, each with a
// notch 0.2 px wide from its rim to 2 px from the middle at an angle of its own, until they have `size` edges: each
// lies across the notches of the larger ones near it with every vertex inside them, and is held by the first whose
// notch passes one of its vertices within the on-edge distance, mostly within a few dozen. Each test of such a pair
// finds its edge across the notch.
std::vector<Outline> notched_discs_across_one_another(int size) {
    std::vector<Vertices> shapes;
    for (int i = 0, edges = 0; i == 0 || edges < size; ++i) {
        const double r = 5 + 0.45 * i, notch = 2 * pi * i * 0.618, gap = std::asin(0.1 / r);
        const double c = std::cos(notch), s = std::sin(notch);
        const int rim = std::max(16, static_cast<int>(2 * pi * r / 4));
        Vertices disc;
        for (int k = 0; k < rim; ++k) {
            const double a = notch + gap + (2 * pi - 2 * gap) * k / (rim - 1);
            disc.push_back(at(320 + r * std::cos(a), 240 + r * std::sin(a)));
        }
        disc.insert(disc.end(), {at(320 + 2 * c + 0.1 * s, 240 + 2 * s - 0.1 * c),
                                 at(320 + 2 * c - 0.1 * s, 240 + 2 * s + 0.1 * c)});
        edges += static_cast<int>(disc.size());
        shapes.push_back(std::move(disc));
    }
    return fill_of(shapes);
}

// Small crosses at random over 600 by 440 px, each two bars 0.1 px wide and 0.5 to 2 px long across one another at
// right angles, and a quarter as many strokes 0.2 px wide and 200 to 600 px long at random places and angles, across
// the crosses and one another, until they have `size` edges: every subpath crosses another, and each stroke passes
// near the tops of the crosses along its length.
std::vector<Outline> strokes_across_crosses(int size) {
    std::mt19937 random(53);
    std::uniform_real_distribution<double> unit(0, 1);
    const int crosses = std::max(1, size / 9);
    std::vector<Vertices> shapes;
    for (int i = 0; i < crosses; ++i) {
        const double x = 20 + 600 * unit(random), y = 20 + 440 * unit(random), length = 0.5 + 1.5 * unit(random);
        shapes.push_back(bar(x, y, length, 0.1, pi / 4));
        shapes.push_back(bar(x, y, length, 0.1, -pi / 4));
    }
    for (int i = 0; i < std::max(1, crosses / 4); ++i) {
        const double x = 100 + 440 * unit(random), y = 100 + 280 * unit(random);
        const double length = 200 + 400 * unit(random), angle = pi * unit(random);
        shapes.push_back(bar(x, y, length, 0.2, angle));
    }
    return fill_of(shapes);
}

}  // namespace

const std::vector<CostlyFill>& costly_fills() {
    static const std::vector<CostlyFill> fills = {
        {"a tall side with holes", FillRule::even_odd, tall_side_with_holes},
        {"a tall side with holes across one another", FillRule::even_odd, tall_side_with_holes_across_one_another},
        {"a tall side with holes near its top", FillRule::even_odd, tall_side_with_holes_near_its_top},
        {"a strip with saw teeth", FillRule::even_odd, saw_strip},
        {"a circle with squares on its rim", FillRule::even_odd, circle_with_squares_on_its_rim},
        {"a square with a sliver", FillRule::even_odd, square_with_a_sliver},
        {"rectangles that share a side", FillRule::even_odd, rectangles_that_share_a_side},
        {"a fan of triangles", FillRule::even_odd, fan_of_triangles},
        {"strips through a centre", FillRule::even_odd, strips_through_a_centre},
        {"long random bars", FillRule::even_odd, long_random_bars},
        {"squares in a row", FillRule::even_odd, squares_in_a_row},
        {"a clump and one far away", FillRule::even_odd, a_clump_and_one_far_away},
        {"a scribble", FillRule::even_odd, scribble},
        {"open rings about squares", FillRule::even_odd, open_rings_about_squares},
        {"open rings along one side about squares", FillRule::even_odd, open_rings_along_one_side},
        {"open rings begun on the side along which they lie, about squares", FillRule::even_odd,
         open_rings_begun_on_the_side},
        {"open rings across one another about squares", FillRule::even_odd, open_rings_across_one_another},
        {"notched discs across one another", FillRule::even_odd, notched_discs_across_one_another},
        {"strokes at all angles across small crosses", FillRule::even_odd, strokes_across_crosses},
    };
    return fills;
}

std::vector<Outline> notched_octagons(int octagons) {
    std::vector<Vertices> shapes;
    for (int i = 0; i < octagons; ++i) {
        const double r = 10 + 220.0 * i / octagons, notch = 2 * pi * i * 0.618;
        const double c = std::cos(notch), s = std::sin(notch), side_x = -0.5 * s, side_y = 0.5 * c;
        Vertices corners{at(320 + r * c + side_x, 240 + r * s + side_y)};
        for (int k = 1; k < 8; ++k)
            corners.push_back(at(320 + r * std::cos(notch + pi * k / 4), 240 + r * std::sin(notch + pi * k / 4)));
        corners.insert(corners.end(), {at(320 + r * c - side_x, 240 + r * s - side_y),
                                       at(320 + c - side_x, 240 + s - side_y), at(320 + c + side_x, 240 + s + side_y)});
        shapes.push_back(std::move(corners));
    }
    return fill_of(shapes);
}

std::string eps_paths_of(const std::vector<Outline>& fill, FillRule rule) {
    std::string text;
    char number[64];
    for (const Outline& subpath : fill) {
        for (int i = 0; i < subpath.count(); ++i) {
            std::snprintf(number, sizeof number, "%.5f %.5f %s\n", fixed_to_real(subpath.points[i].x),
                          fixed_to_real(subpath.points[i].y), i == 0 ? "m" : "l");
            text += number;
        }
        text += "h\n";
    }
    return text + (rule == FillRule::even_odd ? "f*\n" : "f\n");
}

}  // namespace velloro
