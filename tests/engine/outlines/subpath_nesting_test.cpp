#include "engine/outlines/subpath_nesting.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <numeric>
#include <random>
#include <string_view>

#include "engine/outlines/bounds_tree.h"
#include "engine/outlines/subpath_inside.h"
#include "engine/outlines/subpath_pairs.h"
#include "engine/outlines/subpath_size.h"
#include "support/costly_fills.h"
#include "support/nesting_reference.h"
#include "support/outlines.h"
#include "support/random_fills.h"

namespace velloro {
namespace {

using Vertices = std::vector<FixedPoint>;

// Clockwise on the screen, of negative area.
Vertices rect(double left, double top, double right, double bottom) {
    return {at(left, top), at(right, top), at(right, bottom), at(left, bottom)};
}

Vertices reversed(Vertices vertices) {
    std::reverse(vertices.begin(), vertices.end());
    return vertices;
}

Vertices arc(FixedPoint centre, double radius, double from, double to, int steps, double shift, bool ends = true) {
    return arc_points(fixed_to_real(centre.x), fixed_to_real(centre.y), radius, from, to, steps, shift, ends);
}

Vertices disc(FixedPoint centre, double radius, int steps, double shift = 0) {
    return arc(centre, radius, 0, 2 * std::numbers::pi, steps, shift, false);
}

// Long and thin, about its middle, turned by the angle in degrees.
Vertices bar(double x, double y, double length, double width, double degrees) {
    const double c = std::cos(degrees * std::numbers::pi / 180), s = std::sin(degrees * std::numbers::pi / 180);
    Vertices corners;
    for (const auto& [u, v] : {std::pair{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}})
        corners.push_back(at(x + u * length * c - v * width * s, y + u * length * s + v * width * c));
    return corners;
}

// Eight thin bars that cross one another at the top, far more often than the fill has edges; below them a disc with a
// hole, and a wide bar across the disc above the hole.
std::vector<Vertices> bars_above_a_holed_disc() {
    std::vector<Vertices> shapes;
    for (int i = 0; i < 8; ++i) shapes.push_back(bar(50, 15, 90, 1, -30 + 60.0 * i / 7));
    shapes.insert(shapes.end(), {disc(at(50, 70), 20, 24), disc(at(50, 80), 5, 16, 0.5), bar(50, 50, 120, 20, 5)});
    return shapes;
}

// A spine along the top from left to right, with teeth down from it, each as wide as the gaps between them; turned,
// its spine runs down the left and its teeth to the right.
Vertices comb(double left, double top, int teeth, double length, double width, bool turned = false) {
    const auto point = [&](double x, double y) { return turned ? at(left + y, top + x) : at(left + x, top + y); };
    Vertices vertices = {point(0, 0), point(2 * teeth * width, 0)};
    for (int i = teeth; i-- > 0;) {
        const double from = 2 * i * width;
        vertices.insert(vertices.end(), {point(from + width, width), point(from + width, width + length),
                                         point(from, width + length), point(from, width)});
    }
    return vertices;
}

// Two combs whose teeth cross, each tooth another four times, and below them a disc with a hole.
std::vector<Vertices> crossing_combs_above_a_holed_disc(int teeth) {
    const double width = 100.0 / (2 * teeth);
    return {comb(0, 0, teeth, 100, width),
            comb(-5, 5, teeth + teeth / 10, 110, width * teeth / (teeth + teeth / 10), true), disc(at(50, 160), 30, 32),
            disc(at(50, 160), 10, 16, 0.5)};
}

std::vector<Outline> fill_of(std::vector<Vertices> shapes) {
    std::vector<Outline> fill;
    for (Vertices& shape : shapes) fill.push_back(make_outline(std::move(shape)));
    return fill;
}

// The costly fill of that name, at the size.
std::vector<Outline> costly_fill(std::string_view name, int size) {
    return std::find_if(costly_fills().begin(), costly_fills().end(),
                        [&](const CostlyFill& fill) { return fill.name == name; })
        ->make(size);
}

// A word for each place: the subpath around it or "-", then "n" for no boundary, "h" for a hole, "a" for apart. Of a
// subpath that is no boundary, "h" tells what the nearest boundary around it holds.
std::vector<std::string> words_of(const std::vector<SubpathPlace>& places) {
    std::vector<std::string> words;
    for (const SubpathPlace& place : places) {
        std::string word = place.around == SIZE_MAX ? "-" : std::to_string(place.around);
        if (!place.boundary) word += 'n';
        if (place.hole) word += 'h';
        if (place.apart) word += 'a';
        words.push_back(word);
    }
    return words;
}

struct FixedCase {
    const char* name;
    FillRule rule;
    std::vector<Vertices> shapes;
    std::vector<std::string> places;
};

// The places of subpaths nested one in the next, from the first: "-", "0h", "1", "2h", ...
std::vector<std::string> each_in_the_last(size_t count) {
    std::vector<std::string> places{"-"};
    for (size_t i = 1; i < count; ++i) places.push_back(std::to_string(i - 1) + (i % 2 == 1 ? "h" : ""));
    return places;
}

// Fills on which the way the import takes runs out of a budget and turns to another, where one that kept the places
// found so far would lose holes.

// A comb of 100 teeth 2 pixels wide, 10 tall, a pixel apart, and in each tooth a square of a pixel. Testing a square
// against the comb meets the sides of every tooth, so the tests' work runs past the grid's work budget and the fill is
// swept.
FixedCase comb_holding_squares() {
    constexpr int teeth = 100;
    Vertices comb{at(0, 20)};
    for (int k = 0; k < teeth; ++k)
        comb.insert(comb.end(), {at(3 * k, 0), at(3 * k + 2, 0), at(3 * k + 2, 10), at(3 * k + 3, 10)});
    comb.push_back(at(3 * teeth, 20));
    std::vector<Vertices> shapes{comb};
    std::vector<std::string> places{"-"};
    for (int k = 0; k < teeth; ++k) {
        shapes.push_back(rect(3 * k + 0.5, 4, 3 * k + 1.5, 5));
        places.push_back("0h");
    }
    return {"squares in a comb's teeth", FillRule::even_odd, std::move(shapes), std::move(places)};
}

// 100 squares nested, each half a pixel inside the last: as each reaches most of the grid's cells, listing them runs
// past the grid's listings budget, and testing by rank alone, each against the last, comes within its own.
FixedCase squares_nested_a_hundred_deep() {
    constexpr int squares = 100;
    std::vector<Vertices> shapes;
    for (int k = 0; k < squares; ++k) shapes.push_back(rect(k / 2.0, k / 2.0, 200 - k / 2.0, 200 - k / 2.0));
    return {"squares nested a hundred deep", FillRule::even_odd, std::move(shapes), each_in_the_last(squares)};
}

// 40 triangles from one corner of a square to its far sides, across each other, and a small square in all of them:
// each triangle's bounds are the square, so listing them runs past the grid's listings budget, and as none lies in
// another, testing each against all before it runs past the eighth of that budget that the rank way gets: it is swept.
FixedCase a_square_in_a_fan_of_triangles() {
    constexpr int triangles = 40;
    std::vector<Vertices> shapes;
    std::vector<std::string> places;
    for (int i = 0; i < triangles; ++i) {
        const double a = 10 + 2 * i;  // the smaller, the later by size
        shapes.push_back({at(0, 0), at(100, a), at(a, 100)});
        places.push_back("-");
    }
    shapes.push_back(rect(40, 40, 41, 41));
    places.push_back(std::to_string(triangles - 1) + "h");
    return {"a square in a fan of triangles", FillRule::even_odd, std::move(shapes), std::move(places)};
}

// 40 triangles across each other as above, turned half a turn so that where they begin goes against their order by
// size, listed from the smallest, and last a square around them all. The rank way tests each triangle against every
// larger one before the square, so its budget runs out among the candidates of a triangle after those that it settled,
// and the sweep places the rest. Each triangle lies in the square alone.
FixedCase a_fan_of_triangles_in_a_square() {
    constexpr int triangles = 40;
    std::vector<Vertices> shapes;
    std::vector<std::string> places;
    for (int i = triangles - 1; i >= 0; --i) {
        const double a = 10 + 2 * i;
        shapes.push_back({at(100, 100), at(0, 100 - a), at(100 - a, 0)});
        places.push_back(std::to_string(triangles) + "h");
    }
    shapes.push_back(rect(-10, -10, 110, 110));
    places.push_back("-");
    return {"a fan of triangles in a square", FillRule::even_odd, std::move(shapes), std::move(places)};
}

// 900 squares of half a pixel, a pixel apart, each holding one a fifth as wide, and a square of a pixel far away: the
// clump lies in one cell of the grid, so that its candidates alone come to more than the grid's work budget, and the
// grid of where they touch places it.
FixedCase squares_holding_squares_in_a_clump() {
    constexpr int across = 30;
    std::vector<Vertices> shapes{rect(10000, 10000, 10001, 10001)};
    std::vector<std::string> places{"-"};
    for (int k = 0; k < across * across; ++k) {
        const double x = k % across, y = k / across;
        shapes.push_back(rect(x, y, x + 0.5, y + 0.5));
        shapes.push_back(rect(x + 0.2, y + 0.2, x + 0.3, y + 0.3));
        places.push_back("-");
        places.push_back(std::to_string(shapes.size() - 2) + "h");
    }
    return {"squares holding squares in a clump, and one far away", FillRule::even_odd, std::move(shapes),
            std::move(places)};
}

const std::vector<FixedCase>& fixed_cases() {
    const FillRule even_odd = FillRule::even_odd, nonzero = FillRule::nonzero;
    const double pi = std::numbers::pi;
    const Vertices square = rect(0, 0, 200, 200), triangle = {at(0, 200), at(100, 200), at(100, 100)};
    // The lobes of a figure eight meet at (50, 50); an infinity sign as a lemniscate through (100, 100), its lobes
    // mirror images.
    const Vertices eight = {at(0, 0), at(100, 100), at(100, 0), at(0, 100)};
    Vertices infinity;
    for (int i = 0; i < 64; ++i) {
        const double t = pi * i / 32, d = 1 + std::sin(t) * std::sin(t);
        infinity.push_back(at(100 + 80 * std::cos(t) / d, 100 + 80 * std::sin(t) * std::cos(t) / d));
    }
    // A U, its notch open at the top, and a square that fills the notch: its vertices all lie on the U's edges.
    const Vertices u = {at(0, 0), at(30, 0), at(30, 70), at(70, 70), at(70, 0), at(100, 0), at(100, 100), at(0, 100)};
    // A square with a narrow slot down from its top, and a triangle whose vertices all lie inside it, either side of
    // the slot, while its top edge crosses the slot.
    const Vertices slotted = {at(0, 0),   at(90, 0),  at(90, 150),  at(110, 150),
                              at(110, 0), at(200, 0), at(200, 200), at(0, 200)};
    // Bars of 100 x 1, the second turned by 0.05 degrees about its middle: its ends lie 0.044 pixels off.
    const Vertices bar = rect(0, 49.5, 100, 50.5),
                   turned_bar = {at(0, 49.544), at(100, 49.456), at(100, 50.456), at(0, 50.544)};
    // Coordinates at the ends of the fixed range, where a file's reach beyond it is saturated.
    const FixedPoint top_left{fixed_min, fixed_min}, bottom_right{fixed_max, fixed_max};
    const Vertices everything = {top_left, {fixed_max, fixed_min}, bottom_right, {fixed_min, fixed_max}};
    const Fixed hundred = to_fixed(100);
    // A sliver whose top runs 100 pixels along the square's top, and whose bottom, a unit below, is a unit long: no
    // span across it is wider than a unit, and no row lies between its rows of vertices.
    const Vertices sliver = {at(50, 0), at(150, 0), {to_fixed(100) + 1, 1}, {to_fixed(100), 1}};
    // A bar whose top edge runs from a unit below the others' top to a unit above it: it crosses theirs in their
    // middle, never more than a unit from them, where only exact arithmetic tells their order.
    const Vertices tilted_bar = {{0, to_fixed(50) + 1}, {to_fixed(100), to_fixed(50) - 1}, at(100, 51), at(0, 51)};
    static const std::vector<FixedCase> cases = {
        {"a hole that shares a side", even_odd, {square, rect(100, 50, 200, 150)}, {"-", "0h"}},
        {"a hole that shares the top", even_odd, {square, rect(50, 0, 150, 100)}, {"-", "0h"}},
        {"a hole with a vertex on a side", even_odd, {square, {at(50, 50), at(200, 100), at(50, 150)}}, {"-", "0h"}},
        {"a hole 0.01 inside a side", even_odd, {square, rect(100, 50, 199.99, 150)}, {"-", "0h"}},
        {"a hole poking out 0.1", even_odd, {square, {at(100, 50), at(200.1, 100), at(100, 150)}}, {"-", "0h"}},
        {"a hole poking out of the left", even_odd, {square, {at(-0.1, 100), at(100, 50), at(100, 150)}}, {"-", "0h"}},
        {"a hole poking out below", even_odd, {square, {at(50, 120), at(150, 120), at(100, 200.1)}}, {"-", "0h"}},
        {"a hole poking out of a bottom corner", even_odd, {square, rect(100, 100, 200.1, 200.1)}, {"-", "0h"}},
        {"a hole poking out by 0.3", even_odd, {square, {at(100, 50), at(200.3, 100), at(100, 150)}}, {"-", "-"}},
        {"a square beside, sharing a side", even_odd, {square, rect(200, 50, 300, 150)}, {"-", "-"}},
        {"a triangle beside, along a side", even_odd, {square, {at(200, 0), at(300, 100), at(200, 200)}}, {"-", "-"}},
        {"identical contours", even_odd, {triangle, triangle}, {"-", "0h"}},
        {"identical contours, one direction", nonzero, {triangle, triangle}, {"-", "0nh"}},
        {"identical contours, both directions", nonzero, {triangle, reversed(triangle)}, {"-", "0h"}},
        {"a square in a U's notch", even_odd, {u, rect(30, 0, 70, 70)}, {"-", "-"}},
        {"a triangle across a slot", even_odd, {slotted, {at(50, 100), at(150, 100), at(100, 180)}}, {"-", "-"}},
        {"a triangle 0.1 into a slot's end, one direction",
         nonzero,
         {slotted, {at(50, 149.9), at(150, 149.9), at(100, 190)}},
         {"-", "0nha"}},
        {"squares apart by 0.1, one direction",
         nonzero,
         {rect(0, 0, 100, 100), rect(0.1, 0, 100.1, 100)},
         {"-", "0nha"}},
        {"squares apart by two units, one direction",
         nonzero,
         {rect(0, 0, 100, 100), rect(2.0 / fixed_one, 0, 100 + 2.0 / fixed_one, 100)},
         {"-", "0nh"}},
        {"bars at a slant, one direction", nonzero, {bar, turned_bar}, {"-", "0nha"}},
        {"a diamond in a square, its vertices on the sides",
         even_odd,
         {square, {at(100, 0), at(50, 100), at(100, 200), at(150, 100)}},
         {"-", "0h"}},
        {"a diamond on the square's side, outside",
         even_odd,
         {rect(0, 100, 100, 200), {at(50, 100), at(70, 50), at(50, 0), at(30, 50)}},
         {"-", "-"}},
        {"squares side by side", even_odd, {rect(0, 0, 100, 100), rect(100, 0, 200, 100)}, {"-", "-"}},
        {"a square in a corner", even_odd, {rect(0, 0, 100, 100), rect(0, 0, 50, 50)}, {"-", "0h"}},
        {"triangles that share a vertex",
         even_odd,
         {{at(0, 200), at(100, 200), at(50, 100)}, {at(50, 100), at(0, 0), at(100, 0)}},
         {"-", "-"}},
        {"a bar across another's ends", even_odd, {rect(40, 0, 60, 100), rect(45, 40, 145, 60)}, {"-", "-"}},
        {"squares nested",
         even_odd,
         {rect(0, 0, 100, 100), rect(10, 10, 90, 90), rect(30, 30, 70, 70), rect(40, 40, 60, 60), rect(2, 55, 7, 60)},
         {"-", "0h", "1", "2h", "0h"}},
        {"squares nested, one direction",
         nonzero,
         {rect(0, 0, 100, 100), rect(10, 10, 90, 90), rect(30, 30, 70, 70), rect(40, 40, 60, 60), rect(2, 55, 7, 60)},
         {"-", "0nh", "1nh", "2nh", "0nh"}},
        {"squares nested, each the other way",
         nonzero,
         {rect(0, 0, 100, 100), reversed(rect(10, 10, 90, 90)), rect(30, 30, 70, 70), reversed(rect(40, 40, 60, 60))},
         {"-", "0h", "1", "2h"}},
        // The square 100..300, a small square across its left side, and a hole beside that.
        {"a flat top across a side",
         even_odd,
         {rect(100, 100, 300, 300), rect(90, 190, 110, 210), rect(150, 150, 250, 205)},
         {"-", "-", "0h"}},
        {"a step across a side",
         even_odd,
         {rect(100, 100, 300, 300),
          {at(60, 180), at(120, 180), at(120, 230), at(90, 230), at(90, 280), at(60, 280)},
          rect(150, 185, 250, 225)},
         {"-", "-", "0h"}},
        {"an apex on a side",
         even_odd,
         {rect(100, 100, 300, 300), {at(90, 210), at(110, 210), at(100, 185)}, rect(150, 150, 250, 205)},
         {"-", "-", "0h"}},
        // Found by the random comparison, and shrunk.
        {"an apex down, its flat top across a side",
         even_odd,
         {rect(20, 20, 80, 80), {at(21, 50), at(17, 42), at(23, 42)}, {at(40, 55), at(40, 45), at(65, 45)}},
         {"-", "-", "0h"}},
        {"a square that begins in a bar across a side",
         even_odd,
         {rect(15, 15, 85, 85), rect(20, 0, 30, 30), rect(22, 22, 78, 78)},
         {"-", "-", "0h"}},
        {"an apex 0.1 outside, its flat top across a side",
         even_odd,
         {{at(20, 20), at(20, 80), at(80, 80)}, {at(19.9, 58), at(15, 50), at(25, 50)}},
         {"-", "-"}},
        {"triangles that cross, one reaching above the other",
         even_odd,
         {{at(24.1, 0), at(9, 21), at(0, 15)}, {at(0, 36), at(36, 21.1), at(0.1, 3)}},
         {"-", "-"}},
        {"inside two that cross, the smaller is around",
         even_odd,
         {{at(20, 10), at(20, 0), at(30, 0)}, rect(10, 0, 40, 10), {at(20, 0), at(20, 40), at(60, 0)}},
         {"1h", "-", "-"}},
        {"a square on a triangle's slanted side",
         even_odd,
         {{at(20, 0), at(60, 0), at(50, 10)}, rect(50, 0, 60, 10)},
         {"-", "-"}},
        {"a square on an L's inner corner",
         even_odd,
         {{at(20, 50), at(40, 50), at(40, 60), at(50, 60), at(50, 80), at(20, 80)}, rect(30, 50, 50, 70)},
         {"-", "-"}},
        {"in a square poking out 0.1 to the left",
         even_odd,
         {rect(12, 12, 88, 88), rect(11.9, 12.1, 88, 88), rect(17, 17, 83, 83)},
         {"-", "0h", "1"}},
        {"a triangle near a corner, reaching far beyond",
         even_odd,
         {rect(50.1, 40, 80, 59.9), {at(80, 20), at(50, 40), at(60, 50)}},
         {"-", "-"}},
        {"crossing triangles of one direction in a square",
         nonzero,
         {rect(20, 20, 80, 80), {at(30, 40), at(65, 40), at(65, 55)}, {at(20, 30), at(40, 30), at(20, 70)}},
         {"-", "0nh", "0nh"}},
        // A disc flattened to chords 0.1 pixels inside it, and a half of it flattened its own way 0.1 pixels outside.
        {"a half-disc 0.1 outside the disc's curve",
         even_odd,
         {disc(at(50, 50), 20, 32), arc(at(50, 50), 20.1, pi / 2, 3 * pi / 2, 16, 0.5)},
         {"-", "0h"}},
        {"a holed disc below many crossings",
         even_odd,
         bars_above_a_holed_disc(),
         {"-", "-", "-", "-", "-", "-", "-", "-", "-", "8h", "-"}},
        // The comb's teeth cross the squares' sides; the small square lies clear inside its last tooth.
        {"a square in a comb's tooth, the comb across nested squares",
         even_odd,
         {rect(1.5, 1.5, 198.5, 198.5),
          rect(2, 2, 198, 198),
          rect(4, 4, 196, 196),
          rect(7.5, 7.5, 192.5, 192.5),
          {at(0, 20),  at(0, 0),  at(2, 0),  at(2, 10),  at(3, 10),  at(3, 0),  at(5, 0),  at(5, 10),
           at(6, 10),  at(6, 0),  at(8, 0),  at(8, 10),  at(9, 10),  at(9, 0),  at(11, 0), at(11, 10),
           at(12, 10), at(12, 0), at(14, 0), at(14, 10), at(15, 10), at(15, 20)},
          rect(12.5, 8, 13.5, 9)},
         {"-", "0h", "1", "2h", "-", "4h"}},
        // The sliver's vertices all lie on the rectangle's bottom side, within the on-edge distance, and its middle on
        // the side's row: the same wherever the two lie.
        {"a sliver across a bottom side", even_odd, {rect(0, 0, 100, 50), rect(40, 49.9, 60, 50.1)}, {"-", "0h"}},
        {"a sliver across a bottom side, above and left of the origin",
         even_odd,
         {rect(-100, -100, 0, -50), rect(-60, -50.1, -40, -49.9)},
         {"-", "0h"}},
        {"combs that cross above a holed disc", even_odd, crossing_combs_above_a_holed_disc(30), {"-", "-", "-", "2h"}},
        {"triangles that cross, within each other's bounds",
         even_odd,
         {{at(0, 0), at(100, 0), at(50, 100)}, {at(10, 90), at(90, 90), at(50, 20)}},
         {"-", "-"}},
        // Edges that come within a unit of each other on a row, where only exact arithmetic orders them, or tells
        // that they cross.
        {"a triangle from inside another across its bottom side",
         even_odd,
         {{at(10, 0), at(0, 30.1), at(40, 35)}, {at(10, 25.1), at(30, 50), at(20, 45)}},
         {"-", "-"}},
        {"slivers that cross at a shallow slant",
         even_odd,
         {{at(85, -10), at(85.50223, -4.383972), at(1.497772, 44.11603)},
          {at(84.9532, -4.066986), at(80, -10), at(0, 40)},
          {at(20, 40), at(90, 0), at(90, 5)}},
         {"-", "-", "-"}},
        {"a triangle through a bar's bottom corners",
         even_odd,
         {rect(40, 0, 50, 40), {at(45, 20), at(55, 60), at(35, 60)}},
         {"-", "-"}},
        // A figure eight's lobes run opposite ways, so its signed area is none, yet it holds what lies in its lobes.
        {"a square in a lobe of a figure eight", even_odd, {eight, rect(5, 45, 15, 55)}, {"-", "0h"}},
        {"a figure eight in a square", even_odd, {rect(-20, -20, 120, 120), eight}, {"-", "0h"}},
        {"a square in a lobe of a figure eight in a square",
         even_odd,
         {rect(-20, -20, 120, 120), eight, rect(5, 45, 15, 55)},
         {"-", "0h", "1"}},
        {"an infinity sign in a box", even_odd, {rect(0, 50, 200, 150), infinity}, {"-", "0h"}},
        // A bow tie whose lobes lie above and below its crossing, and whose vertices all lie on the square's sides, or
        // at its corners: its only row halfway between rows of vertices runs through the crossing, and the middle it
        // has lies halfway between a row of vertices and the crossing.
        {"a bow tie with its vertices on a square's sides",
         even_odd,
         {rect(0, 0, 100, 100), {at(0, 20), at(100, 20), at(0, 80), at(100, 80)}},
         {"-", "0h"}},
        {"a bow tie on a square's corners",
         even_odd,
         {rect(0, 0, 100, 100), {at(0, 0), at(100, 0), at(0, 100), at(100, 100)}},
         {"-", "0h"}},
        // Two of one size, the same subpath run both ways, crossing itself so that its signed area is none: the earlier
        // comes first, so the square lies in the later. Each crosses the other where it crosses itself.
        {"a square in a subpath that crosses itself, and in the same run the other way",
         even_odd,
         {{at(10, 5), at(55.1, 55.1), at(55, 50), at(20, 20)},
          {at(10, 5), at(20, 20), at(55, 50), at(55.1, 55.1)},
          rect(47, 46, 47.4, 46.4)},
         {"-", "-", "1h"}},
        // A spike out along a line and back, and a triangle that runs each of its edges both ways, hold nothing.
        {"a spike and a triangle run both ways in a square",
         even_odd,
         {square,
          {at(50, 50), at(150, 100), at(100, 75)},
          {at(20, 20), at(80, 20), at(50, 60), at(20, 20), at(50, 60), at(80, 20)}},
         {"-", "-", "-"}},
        // Beside it, sharing a side, a square whose top and bottom runs along their rows meet the bar's edges and the
        // triangle's side at its corners; and a subpath of one point.
        {"a square beside squares stacked in a bar, its corners on a triangle's side",
         even_odd,
         {rect(0, 0, 10, 40),
          rect(0, 0, 10, 20),
          rect(10, 10, 20, 20),
          rect(0, 0, 10, 10),
          {at(0, 0), at(30, 0), at(30, 30)},
          {at(0, 0), at(0, 0), at(0, 0)},
          rect(0, 0, 10, 10)},
         {"-", "0h", "-", "1", "-", "-", "3h"}},
        // The sliver's end lies on the triangle's bottom side, which it runs along for a tenth of a pixel from the
        // triangle's corner: it lies outside, and touches it only there.
        {"a sliver along a triangle's bottom, its end on it",
         even_odd,
         {{at(24, 24), at(0, 24), at(24, 24)},
          {at(0, 6), at(24, 24), at(30, 24)},
          {at(24.10001, 21), at(24, 0), at(0, 0), at(0, 12)},
          {at(0, 24), at(24, 24), at(24, 27), at(0, 0)},
          {at(3, 24), at(24, 24), at(24, 23.89999), at(24.10001, 24)}},
         {"-", "-", "-", "-", "-"}},
        // Two pointed holes that share their middles, their points 0.1 past the square's sides, a triangle across
        // both, and subpaths of one point.
        {"holes that share their middles, poking out of a square",
         even_odd,
         {{at(55, 60), at(55, 40), at(47.5, 19.89999), at(40, 40), at(40, 60)},
          {at(55, 40), at(55, 60), at(47.5, 80.10001), at(40, 60), at(40, 40)},
          {at(60, 55), at(20, 60), at(60, 65)},
          {at(0, 0), at(0, 0), at(0, 0)},
          {at(0, 0), at(0, 0), at(0, 0)},
          rect(20, 20, 80, 80)},
         {"5h", "5h", "5h", "-", "-", "-"}},
        // The vertex lies 0.2 pixels beyond the square's top right corner both ways: 0.2 from the line of either side
        // through the corner, yet 0.28 from the nearest point of the sides.
        {"a triangle whose vertex lies 0.2 beyond a square's corner",
         even_odd,
         {square, {at(100, 50), at(150, 100), at(200.2, -0.2)}},
         {"-", "-"}},
        {"a sliver a unit high along a square's top", even_odd, {square, sliver}, {"-", "-"}},
        // Exactly the on-edge distance out: bounds widened by it, as those by rank, still hold them.
        {"triangles exactly 0.25 beyond each side",
         even_odd,
         {square,
          {at(-0.25, 100), at(40, 80), at(40, 120)},
          {at(100, -0.25), at(120, 40), at(80, 40)},
          {at(200.25, 100), at(160, 120), at(160, 80)},
          {at(100, 200.25), at(80, 160), at(120, 160)}},
         {"-", "0h", "0h", "0h", "0h"}},
        // A corner exactly the on-edge distance beyond a slanted side, 3x + 4y = 96, where the nearest point of the
        // side works out in doubles a little further off.
        {"a square whose corner lies exactly 0.25 beyond a slanted side",
         even_odd,
         {{at(24, 6), at(0, 24), at(24, 24)}, rect(10, 16.1875, 10.84375, 17.03125)},
         {"-", "0h"}},
        {"subpaths at the ends of the fixed range",
         even_odd,
         {everything,
          rect(-50, -50, 50, 50),
          rect(-10, -10, 10, 10),
          {bottom_right, {fixed_max - hundred, fixed_max}, {fixed_max, fixed_max - hundred}},
          {top_left, {fixed_min + hundred, fixed_min}, {fixed_min, fixed_min + hundred}}},
         {"-", "0h", "1", "0h", "0h"}},
        // Lying inside by the on-edge distance, yet not by the rounding distance.
        {"squares apart by three units, one direction",
         nonzero,
         {rect(0, 0, 100, 100), rect(3.0 / fixed_one, 0, 100 + 3.0 / fixed_one, 100)},
         {"-", "0nha"}},
        {"a bar across identical bars by under a unit",
         even_odd,
         {rect(0, 50, 100, 51), tilted_bar, rect(0, 50, 100, 51), rect(0, 50, 100, 51)},
         {"-", "0h", "1", "2h"}},
        comb_holding_squares(),
        squares_nested_a_hundred_deep(),
        a_square_in_a_fan_of_triangles(),
        a_fan_of_triangles_in_a_square(),
        squares_holding_squares_in_a_clump(),
    };
    return cases;
}

TEST(SubpathNesting, TheReferenceGivesTheKnownAnswers) {
    for (const FixedCase& c : fixed_cases()) {
        const std::vector<Outline> fill = fill_of(c.shapes);
        EXPECT_EQ(words_of(reference_places(fill, c.rule)), c.places) << c.name << ":\n" << describe_fill(fill);
    }
}

TEST(SubpathNesting, EveryWayGivesTheKnownAnswers) {
    for (const NestingWay way : nesting_ways) {
        for (const FixedCase& c : fixed_cases()) {
            const std::vector<Outline> fill = fill_of(c.shapes);
            EXPECT_EQ(words_of(place_subpaths(fill, c.rule, way)), c.places)
                << c.name << ", by " << nesting_way_name(way) << ":\n"
                << describe_fill(fill);
        }
    }
}

// Subpaths whose lobes run opposite ways, so that their signed areas come to nothing: a half of random vertices
// and its mirror image, each in the same direction. What each holds by the even-odd rule is compared with the plain
// reference's.
TEST(SubpathNesting, WorksOutWhatASubpathOfNoSignedAreaHolds) {
    NestingWork work;
    EXPECT_EQ(inside_area(make_outline({at(0, 0), at(100, 100), at(100, 0), at(0, 100)}), work), 5000);
    EXPECT_EQ(inside_area(make_outline({at(20, 20), at(80, 20), at(50, 60), at(20, 20), at(50, 60), at(80, 20)}), work),
              0);
    std::mt19937 random(39);
    std::uniform_real_distribution<double> coordinate(0, 100);
    for (int n = 0; n < 500; ++n) {
        Vertices half;
        const int vertices = 2 + n % 12;
        for (int i = 0; i < vertices; ++i) half.push_back(at(coordinate(random), coordinate(random)));
        Vertices whole = half;
        for (const FixedPoint p : half) whole.push_back({-p.x, p.y});
        const Outline subpath = make_outline(whole);
        ASSERT_EQ(twice_signed_area(subpath), 0);
        const double expected = reference_inside_area(subpath);
        EXPECT_NEAR(inside_area(subpath, work), expected, 1e-9 * expected) << describe_fill({subpath});
    }
}

// The order by size, from the largest down and of one size the earlier first, both for few subpaths and for more than
// are sorted by comparison: squares of a few sides, some turned the other way, a figure eight of no signed area, and
// spikes that hold nothing. The direction of each is found with its size.
TEST(SubpathNesting, OrdersTheSubpathsBySize) {
    std::mt19937 random(39);
    std::uniform_int_distribution<int> side(0, 40);
    for (const int count : {30, 20000}) {
        std::vector<Outline> subpaths;
        for (int i = 0; i < count; ++i) {
            const double s = side(random) / 4.0;
            const Vertices square = rect(0, 0, s, s);
            subpaths.push_back(make_outline(i % 7 == 0   ? Vertices{at(0, 0), at(s, s), at(s, 0), at(0, s)}
                                            : i % 3 == 0 ? reversed(square)
                                                         : square));
        }
        NestingWork work;
        const SubpathSizes sizes = subpath_sizes(subpaths, work);
        std::vector<size_t> expected(subpaths.size());
        std::iota(expected.begin(), expected.end(), 0);
        std::stable_sort(expected.begin(), expected.end(),
                         [&](size_t a, size_t b) { return sizes.areas[a] > sizes.areas[b]; });
        EXPECT_EQ(sizes.order, expected) << count << " subpaths";
        for (size_t i = 0; i < subpaths.size(); ++i)
            ASSERT_EQ(sizes.left_down[i], twice_signed_area(subpaths[i]) < 0) << describe_fill({subpaths[i]});
    }
}

// The fills where a step of the nesting grew faster than the fill, at small sizes: the work counted stays within the
// bound, and the places are the reference's. At a larger size, where work that grows as the square of the subpaths
// that touch or cross would pass the bound, the sweep and the way the import takes stay within it too.
TEST(SubpathNesting, TheWorkStaysInProportionToTheEdges) {
    for (const CostlyFill& costly : costly_fills()) {
        for (const int size : {256, 1024, 16384}) {
            const std::vector<Outline> fill = costly.make(size);
            size_t edges = 0;
            for (const Outline& subpath : fill) edges += static_cast<size_t>(subpath.count());
            for (const NestingWay way : {NestingWay::cheaper, NestingWay::sweep}) {
                if (size < 16384 && way == NestingWay::sweep) continue;
                NestingWork work;
                const std::vector<SubpathPlace> places = place_subpaths(fill, costly.rule, way, work);
                EXPECT_LE(static_cast<double>(work.units()),
                          work_for_each_edge_and_level * static_cast<double>(edges) * std::log2(edges))
                    << costly.name << " of " << edges << " edges, way " << static_cast<int>(way);
                if (size < 16384) {
                    EXPECT_EQ(place_differences(places, reference_places(fill, costly.rule)), "")
                        << costly.name << " of " << edges << " edges";
                }
            }
        }
    }
}

// Rings 2 px wide about one middle, open to the right, and pairs of squares of 0.4 px whose tops lie along one another,
// which are taken off the line at their top row before their edges join it: many in the hollow, which no ring holds,
// so that those that come after them look for the rings near their tops, and below them, pairs in the left side of a
// ring, which it holds, pairs whose left square lies 0.1 px beyond its outer edge, which it holds by the on-edge
// distance though the square's top lies outside it, and pairs outside it, 0.1 px from it, which it does not hold. By
// every way, each is placed as the reference places it, and the work stays within the bound.
TEST(SubpathNesting, SubpathsTakenOffFindTheRingsNearTheirTops) {
    constexpr double middle = 300;
    constexpr int rings = 40;
    std::vector<Vertices> shapes;
    for (int i = 0; i < rings; ++i) {
        Vertices ring;
        for (int k = 0; k < 8; ++k) {
            const double a = std::numbers::pi / 4 + std::numbers::pi / 2 * (k < 4 ? k : 7 - k);
            const double r = 8 + 5 * i + (k < 4 ? 2 : 0);
            ring.push_back(at(middle + r * std::cos(a), middle - r * std::sin(a)));
        }
        shapes.push_back(std::move(ring));
    }
    const auto pair = [&](double left, double top) {
        shapes.push_back(rect(left, top, left + 0.4, top + 0.4));
        shapes.push_back(rect(left + 0.3, top, left + 0.7, top + 0.4));
    };
    for (int i = 0; i < 60; ++i) pair(middle - 5 + i % 10, middle - 5 + i / 10);
    // Who should hold the squares of each pair below.
    std::vector<size_t> held_by;
    for (size_t i = 0; i < rings; i += 3) {
        const double outer = middle - (10 + 5.0 * static_cast<double>(i)) * std::cos(std::numbers::pi / 4);
        pair(outer + 0.5, middle + 1), held_by.insert(held_by.end(), 2, i);
        pair(outer - 0.1, middle + 2), held_by.insert(held_by.end(), 2, i);
        pair(outer - 0.8, middle + 3), held_by.insert(held_by.end(), 2, SIZE_MAX);
    }
    const std::vector<Outline> fill = fill_of(shapes);
    size_t edges = 0;
    for (const Outline& subpath : fill) edges += static_cast<size_t>(subpath.count());
    const std::vector<SubpathPlace> expected = reference_places(fill, FillRule::even_odd);
    const size_t probes = fill.size() - held_by.size();
    for (size_t k = 0; k < held_by.size(); ++k)
        EXPECT_EQ(expected[probes + k].around, held_by[k]) << "the reference, for the square " << probes + k;
    for (const NestingWay way : {NestingWay::cheaper, NestingWay::sweep, NestingWay::ranks}) {
        NestingWork work;
        EXPECT_EQ(place_differences(place_subpaths(fill, FillRule::even_odd, way, work), expected), "")
            << "way " << static_cast<int>(way);
        EXPECT_LE(static_cast<double>(work.units()),
                  work_for_each_edge_and_level * static_cast<double>(edges) * std::log2(edges))
            << "way " << static_cast<int>(way);
    }
}

// Where testing pairs runs over soon, that is known before any test, so that the way the import takes counts little
// more than the sweep it turns to: where the grid's candidates alone come to more than its budget (its listings,
// counted twice, and a look at each subpath's cell), and where thin triangles from one point, in no order of size
// against angle, have bounds too large for the grid and hold few of one another's, so that the reads of testing by
// rank run past their share of its budget at once.
TEST(SubpathNesting, PairsThatRunOverSoonCostLittle) {
    const struct {
        const char* name;
        std::vector<Outline> fill;
        size_t units_for_each_edge;
    } cases[] = {{"squares in a clump", fill_of(squares_holding_squares_in_a_clump().shapes), 2},
                 {"a fan of triangles", costly_fill("a fan of triangles", 4096), 4}};
    for (const auto& [name, fill, units_for_each_edge] : cases) {
        size_t edges = 0;
        for (const Outline& subpath : fill) edges += static_cast<size_t>(subpath.count());
        NestingWork cheaper, swept;
        place_subpaths(fill, FillRule::even_odd, NestingWay::cheaper, cheaper);
        place_subpaths(fill, FillRule::even_odd, NestingWay::sweep, swept);
        EXPECT_LE(cheaper.units(), swept.units() + units_for_each_edge * edges) << name;
    }
}

// A fill's subpaths in their own order, none of them flat, with tests that count in a meter of their own, as the ways
// of testing pairs take them.
struct InOwnOrder {
    explicit InOwnOrder(std::vector<Outline> subpaths)
        : fill(std::move(subpaths)), order(fill.size()), flat(fill.size(), false), tests(fill, work) {
        std::iota(order.begin(), order.end(), size_t{0});
    }
    std::vector<Outline> fill;
    std::vector<size_t> order;
    std::vector<bool> flat;
    NestingWork work;
    SubpathTests tests;
};

// Where the grid's candidates alone come to more than an eighth of its budget, the grid of where they touch places a
// clump for less than the sweep takes, and for far less than the grid where its cells each hold hundreds of the clump,
// as where one subpath lies 100 px away from 6,000 squares of 0.05 px in a square of 4.9 px; where a subpath spans
// more of its cells than there are edges, it settles none, and the way the import takes sweeps.
TEST(SubpathNesting, AClumpIsPlacedWhereItsSubpathsTouch) {
    const std::vector<Outline> clump = costly_fill("a clump and one far away", 16384);
    NestingWork cheaper, swept;
    const std::vector<SubpathPlace> expected = reference_places(clump, FillRule::even_odd);
    EXPECT_EQ(place_differences(place_subpaths(clump, FillRule::even_odd, NestingWay::cheaper, cheaper), expected), "");
    place_subpaths(clump, FillRule::even_odd, NestingWay::sweep, swept);
    EXPECT_LT(2 * cheaper.units(), swept.units());

    std::mt19937 random(67);
    std::uniform_real_distribution<double> unit(0, 4.9);
    std::vector<Vertices> in_few_cells{rect(120, 120, 121, 121)};
    for (int k = 0; k < 6000; ++k) {
        const double x = 20 + unit(random);
        const double y = 20 + unit(random);
        in_few_cells.push_back(rect(x, y, x + 0.05, y + 0.05));
    }
    const std::vector<Outline> dense = fill_of(in_few_cells);
    const double dense_edges = 4.0 * static_cast<double>(dense.size());
    NestingWork dense_work;
    EXPECT_EQ(place_differences(place_subpaths(dense, FillRule::even_odd, NestingWay::cheaper, dense_work),
                                reference_places(dense, FillRule::even_odd)),
              "");
    EXPECT_LE(static_cast<double>(dense_work.units()), 2 * dense_edges * std::log2(dense_edges));

    std::vector<Vertices> shapes{rect(0, 0, 500, 500)};
    for (int k = 0; k < 400; ++k) shapes.push_back(rect(10 + k, 10 + k, 10.1 + k, 10.1 + k));
    InOwnOrder pairs(fill_of(shapes));
    const uint64_t edges = 4 * shapes.size();
    EXPECT_EQ(around_by_touch(pairs.fill, pairs.order, pairs.flat, pairs.tests, edges, UINT64_MAX).settled, 0u);
    EXPECT_EQ(place_differences(place_subpaths(pairs.fill, FillRule::even_odd, NestingWay::touching),
                                reference_places(pairs.fill, FillRule::even_odd)),
              "");
}

// Squares apart inside one large square: before the tree is built, each search reads the bounds one after another
// down to the large one, more for each search as they go, until as many are read as there are bounds. Those reads
// count apart from the searches' share of the budget, which they would pass, though each search tests one pair.
TEST(SubpathNesting, TheTreeCountsItsReadsBeforeItIsBuiltApartFromTheSearches) {
    std::vector<Vertices> shapes{rect(0, 0, 700, 700)};
    for (int k = 0; k < 65536; ++k) {
        const double x = 10 + k % 256 * 2.5, y = 10 + k / 256 * 2.5;
        shapes.push_back(rect(x, y, x + 1, y + 1));
    }
    InOwnOrder pairs(fill_of(shapes));
    const std::vector<Outline>& fill = pairs.fill;
    const BoundsBySize bounds(fill, pairs.order, pairs.flat, true);
    BoundsTree tree(fill, bounds);
    const AroundSoFar found = around_by_tree(fill, pairs.order, pairs.flat, pairs.tests, tree, 150 * fill.size(), {});
    EXPECT_EQ(found.settled, fill.size());
    for (size_t k = 1; k < fill.size(); ++k) ASSERT_EQ(found.around[k], 0u) << k;
}

// The tree tests pairs from the nearest where the grid's tests would meet too much, or the sweep takes off half of what
// it meets at first, and settles them where its searches meet no more than their share: squares across the
// teeth of a comb, which cross it at once, with less work than the sweep, and squares that touch in pairs. Holes in a
// side that runs up and down its full height each meet much of it: the tree stops soon, and the sweep places the
// rest, bars among them that cross in pairs beside the side, whose searches read the tree again; where the squares
// that touch come first, the sweep stops for the tree, which searches in the sweep's order once it is built, stops
// part way, and the sweep runs again for those it did not search. By the way the import takes, each is placed as the
// reference places it, and the work stays within the bound.
TEST(SubpathNesting, TheTreeTestsPairsWhereTheGridOrTheSweepWouldTakeMore) {
    std::vector<Outline> side_and_bars = costly_fill("a tall side with holes", 512);
    for (int k = 0; k < 20; ++k) {
        const double x = 300 + 10 * k;
        side_and_bars.push_back(make_outline(rect(x, 10, x + 2, 60)));
        side_and_bars.push_back(make_outline(rect(x - 3, 30, x + 5, 31)));
        side_and_bars.push_back(make_outline(rect(x + 0.5, 40, x + 1.5, 41)));
    }
    // Pairs of squares whose tops lie along one another, inside squares too large for the grid to list, and the same
    // above the side.
    std::vector<Outline> touching;
    for (int k = 0; k < 60; ++k) touching.push_back(make_outline(rect(-100 - k, -100 - k, 700 + k, 700 + k)));
    for (int k = 0; k < 300; ++k) {
        const double x = 2 * k;
        touching.push_back(make_outline(rect(x, -20, x + 1.5, -18.5)));
        touching.push_back(make_outline(rect(x + 1, -20, x + 2.5, -18.5)));
    }
    std::vector<Outline> touching_above_side = touching;
    for (Outline& subpath : costly_fill("a tall side with holes", 512))
        touching_above_side.push_back(std::move(subpath));
    const struct {
        const char* name;
        std::vector<Outline> fill;
        bool less_than_the_sweep;
    } cases[] = {{"squares across a comb", costly_fill("a strip with saw teeth", 2048), true},
                 {"holes in a side, and bars beside it", side_and_bars, false},
                 {"squares that touch", touching, false},
                 {"squares that touch, above holes in a side", touching_above_side, false}};
    for (const auto& [name, fill, less_than_the_sweep] : cases) {
        size_t edges = 0;
        for (const Outline& subpath : fill) edges += static_cast<size_t>(subpath.count());
        NestingWork cheaper, swept;
        EXPECT_EQ(place_differences(place_subpaths(fill, FillRule::even_odd, NestingWay::cheaper, cheaper),
                                    reference_places(fill, FillRule::even_odd)),
                  "")
            << name;
        EXPECT_LE(static_cast<double>(cheaper.units()),
                  work_for_each_edge_and_level * static_cast<double>(edges) * std::log2(edges))
            << name;
        place_subpaths(fill, FillRule::even_odd, NestingWay::sweep, swept);
        if (less_than_the_sweep) {
            EXPECT_LT(cheaper.units(), swept.units()) << name;
        }
    }
}

// Small crosses on both sides of a triangle's slanted side and of its upright one, from a third of a pixel to 3 px
// away, each of two bars across one another, so that they are taken off the line and placed by the trees of their
// tops: a leaf that a side passes through holds tops inside the triangle and beyond it, most of them further from
// the side than the on-edge distance, which the trees tell apart by the side's edges between them. And pairs of
// squares across one another, one of each beginning on a row through the vertices where a zigzag top crosses it, so
// that what lies between two of them on the row crosses there. By every way, as the reference places them.
TEST(SubpathNesting, TopsOnBothSidesOfAnEdgeThroughTheirBoxAreToldApartByIt) {
    std::mt19937 random(61);
    std::uniform_real_distribution<double> unit(0, 1);
    // A bar across its top side takes the triangle off the line too.
    std::vector<Outline> crosses = {make_outline({at(20, 20), at(420, 20), at(20, 320)}),
                                    make_outline(bar(300, 20, 10, 0.5, 90))};
    const double across = std::hypot(400.0, 300.0);
    for (int k = 0; k < 300; ++k) {
        const double t = unit(random), away = (unit(random) < 0.5 ? -1 : 1) * (0.35 + 2.65 * unit(random));
        // Along the slanted side, its normal (3, 4) / 5, or down the upright one at x = 20.
        const double x = k % 2 == 0 ? 420 - 400 * t + away * 300 / across : 20 + away;
        const double y = k % 2 == 0 ? 20 + 300 * t + away * 400 / across : 20 + 300 * t;
        crosses.push_back(make_outline(bar(x, y, 0.5, 0.1, 45)));
        crosses.push_back(make_outline(bar(x, y, 0.5, 0.1, -45)));
    }
    // Each zigzag crosses the row y = 100 at x = 110, 130, ..., 290, each a vertex; the squares begin at x = 120, 140,
    // ..., 280, by turns outside and inside, the first outside in one and inside in the other.
    std::vector<Outline> on_the_row[2];
    for (int phase = 0; phase < 2; ++phase) {
        Vertices zigzag = {at(100, 300), at(100, 90)};
        for (int k = 0; k < 10; ++k) {
            zigzag.push_back(at(110 + 20 * k, 100));
            zigzag.push_back(at(120 + 20 * k, (k + phase) % 2 == 0 ? 110 : 90));
        }
        zigzag.push_back(at(300, 300));
        on_the_row[phase] = {make_outline(zigzag), make_outline(bar(200, 300, 10, 0.5, 90))};
        for (int k = 0; k < 9; ++k) {
            const double x = 120 + 20 * k;
            on_the_row[phase].push_back(make_outline(rect(x, 100, x + 0.2, 100.2)));
            on_the_row[phase].push_back(make_outline(rect(x + 0.1, 100.1, x + 0.3, 100.3)));
        }
    }
    for (const std::vector<Outline>* fill : {&crosses, &on_the_row[0], &on_the_row[1]}) {
        for (const FillRule rule : {FillRule::even_odd, FillRule::nonzero}) {
            const std::vector<SubpathPlace> expected = reference_places(*fill, rule);
            size_t held = 0;
            for (const SubpathPlace& place : expected) held += place.around == 0 ? 1 : 0;
            EXPECT_GE(held, fill == &crosses ? 100u : 8u);
            for (const NestingWay way : nesting_ways)
                EXPECT_EQ(place_differences(place_subpaths(*fill, rule, way), expected), "") << nesting_way_name(way);
        }
    }
}

// Fills of more vertices than the sweep sorts in one block, too large for the reference: the sweep places them as the
// rank way does, which sorts no vertices. Those of the costly fills that the rank way places quickly.
TEST(SubpathNesting, TheSweepOfAFillOfManyVerticesPlacesItAsTheRankWayDoes) {
    for (const CostlyFill& costly : costly_fills()) {
        const std::string_view name = costly.name;
        if (name == "a tall side with holes" || name == "a tall side with holes near its top" ||
            name == "a tall side with holes across one another" || name == "a fan of triangles" ||
            name.starts_with("open rings"))
            continue;
        const std::vector<Outline> fill = costly.make(40000);
        EXPECT_EQ(place_differences(place_subpaths(fill, costly.rule, NestingWay::sweep),
                                    place_subpaths(fill, costly.rule, NestingWay::ranks)),
                  "")
            << costly.name;
    }
}

// Thin triangles from one point, in no order of size against their angles, so that the edges that leave the point
// join the line in no order of slope: some hold a small square, some lie along one another's sides, and where they
// all go down from the point, an edge of another subpath may run on through it, among theirs. By both rules, every way
// places them as the reference does.
TEST(SubpathNesting, PlacesAFanWhoseEdgesLeaveOnePointInNoOrder) {
    struct Fan {
        const char* name;
        double from, to;  // of its angles, in turns
        bool sides_along_one_another, edge_through_the_point;
        // Added to each triangle's size in turn: of middling size, the triangle with a side along the point's row
        // ends that side where an edge joins between those of the point, which so join in two runs.
        int size_shift = 0;
    };
    constexpr int count = 40;
    for (const Fan& fan :
         {Fan{"a fan", 0, 1, false, false}, Fan{"a fan whose triangles share sides", 0, 1, true, false},
          Fan{"a fan down from its point, an edge through it", 0.03, 0.47, false, true},
          Fan{"a fan whose side along its row is of middling size", 0, 1, false, false, count / 2}}) {
        std::vector<int> order(count);
        std::iota(order.begin(), order.end(), 0);
        std::shuffle(order.begin(), order.end(), std::mt19937(39));
        std::vector<Vertices> shapes;
        for (const int i : order) {
            const double step = 2 * std::numbers::pi * (fan.to - fan.from) / count;
            const double a = 2 * std::numbers::pi * fan.from + step * i;
            const double b = a + (fan.sides_along_one_another && i % 2 == 0 ? step : step / 2);
            const double r = 40 + 2.0 * ((i * 7 + fan.size_shift) % count), middle = (a + b) / 2;
            shapes.push_back({at(100, 100), at(100 + r * std::cos(a), 100 + r * std::sin(a)),
                              at(100 + r * std::cos(b), 100 + r * std::sin(b))});
            if (i % 3 == 0) {
                const double x = 100 + 0.8 * r * std::cos(middle), y = 100 + 0.8 * r * std::sin(middle);
                shapes.push_back(rect(x - 0.2, y - 0.2, x + 0.2, y + 0.2));
            }
        }
        if (fan.edge_through_the_point) shapes.push_back({at(100, 50), at(100, 150), at(100.5, 150)});
        const std::vector<Outline> fill = fill_of(shapes);
        for (const FillRule rule : {FillRule::even_odd, FillRule::nonzero}) {
            const std::vector<SubpathPlace> expected = reference_places(fill, rule);
            for (const NestingWay way : nesting_ways)
                EXPECT_EQ(place_differences(place_subpaths(fill, rule, way), expected), "")
                    << fan.name << " by " << nesting_way_name(way);
        }
    }
}

// Many peaks along one row of a band that crosses squares nested hundreds deep: the regions of the gaps in the band
// change at every peak, and working them out takes no more for the depth of the squares around them.
TEST(SubpathNesting, ABandOfManyPeaksAcrossDeeplyNestedSquaresLeavesThemNested) {
    constexpr int squares = 500, peaks = 50000;
    std::vector<Vertices> shapes;
    for (int i = 0; i < squares; ++i) {
        const double d = 10 + 0.1 * i;
        shapes.push_back(rect(-d, -d, d, d));
    }
    const double reach = 10 + 0.1 * squares + 5;
    Vertices band;
    for (int j = 0; j <= 2 * peaks; ++j) band.push_back(at(-reach + reach * j / peaks, j % 2 == 0 ? -1.5 : -1.0));
    band.insert(band.end(), {at(reach, 1), at(-reach, 1)});
    shapes.push_back(band);
    const std::vector<SubpathPlace> places = place_subpaths(fill_of(shapes), FillRule::even_odd, NestingWay::sweep);
    for (int i = 0; i < squares; ++i) {
        EXPECT_EQ(places[i].around, i + 1 < squares ? size_t(i) + 1 : SIZE_MAX) << "square " << i;
        EXPECT_EQ(places[i].hole, (squares - 1 - i) % 2 == 1) << "square " << i;
    }
    EXPECT_EQ(places[squares].around, SIZE_MAX);
}

// Thousands of fills of the shapes where a nesting goes wrong, by both rules. What disagrees is shown in full, as
// lines of "x y m x y l ... h" in pixels, with the fields that differ from the reference.
TEST(SubpathNesting, EveryWayAgreesWithTheReferenceOnRandomFills) {
    constexpr int fills_of_each_kind = 1000, shown_of_each_kind = 2;
    SeededChoices choices(35);
    for (int kind = 0; kind < fill_kinds; ++kind) {
        const char* name = fill_kind_name(static_cast<FillKind>(kind));
        int disagreements = 0;
        for (int n = 0; n < fills_of_each_kind; ++n) {
            const std::vector<Outline> fill = random_fill(choices, static_cast<FillKind>(kind));
            for (const FillRule rule : {FillRule::even_odd, FillRule::nonzero}) {
                const std::vector<SubpathPlace> expected = reference_places(fill, rule);
                for (const NestingWay way : nesting_ways) {
                    const std::string differences = place_differences(place_subpaths(fill, rule, way), expected);
                    if (differences.empty()) continue;
                    if (disagreements++ < shown_of_each_kind) {
                        ADD_FAILURE() << name << " by " << nesting_way_name(way) << " and the "
                                      << (rule == FillRule::nonzero ? "nonzero" : "even-odd") << " rule:\n"
                                      << describe_fill(fill) << differences;
                    }
                }
            }
        }
        EXPECT_EQ(disagreements, 0) << "of " << 2 * std::size(nesting_ways) * fills_of_each_kind << " nestings of "
                                    << name;
    }
}

}  // namespace
}  // namespace velloro
