#include "engine/outlines/bounds_tree.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <numeric>
#include <random>
#include <string>

#include "engine/outlines/subpath_nesting.h"
#include "engine/outlines/subpath_size.h"
#include "support/outlines.h"

namespace velloro {
namespace {

// Rectangles, triangles, squares turned about a few middles, thin bars through one middle at any angle, and spikes, of
// many sizes over a small page, so that many bounds hold others, some of them around subpaths that do not lie inside
// them, some bounds lie exactly on others or a quarter of a pixel out, and some lie over one another and differ only
// in how far they reach across, down and along the diagonals.
std::vector<Outline> scattered_shapes(std::mt19937& random, int count) {
    std::uniform_int_distribution<int> kind(0, 12), quarter(0, 160), size(1, 160), turn(0, 90), tenth(0, 1799);
    std::vector<Outline> shapes;
    for (int i = 0; i < count; ++i) {
        const double x = quarter(random) / 4.0, y = quarter(random) / 4.0;
        const double w = size(random) / 8.0, h = size(random) / 8.0;
        const int k = kind(random);
        if (k == 12) {
            const double a = tenth(random) * std::numbers::pi / 1800, c = std::cos(a) * w, s = std::sin(a) * w;
            const double across_x = -std::sin(a) / 16, across_y = std::cos(a) / 16;
            shapes.push_back(
                make_outline({at(30 - c - across_x, 30 - s - across_y), at(30 + c - across_x, 30 + s - across_y),
                              at(30 + c + across_x, 30 + s + across_y), at(30 - c + across_x, 30 - s + across_y)}));
        } else if (k >= 10) {
            const double a = turn(random) * std::numbers::pi / 180, c = std::cos(a) * w / 2, s = std::sin(a) * w / 2;
            const double middle = 10 + 10 * (k - 10);
            shapes.push_back(make_outline({at(middle + c - s, middle + s + c), at(middle - c - s, middle - s + c),
                                           at(middle - c + s, middle - s - c), at(middle + c + s, middle + s - c)}));
        } else if (k < 6) {
            shapes.push_back(make_outline({at(x, y), at(x + w, y), at(x + w, y + h), at(x, y + h)}));
        } else if (k < 9) {
            shapes.push_back(make_outline({at(x, y), at(x + w, y + h / 2), at(x, y + h)}));
        } else {
            shapes.push_back(make_outline({at(x, y), at(x + w, y + h), at(x, y)}));
        }
    }
    return shapes;
}

// The tree finds what reading every bound from the nearest finds, before and after it is built, whatever the places
// asked for.
TEST(BoundsTree, FindsWhatReadingEveryBoundFinds) {
    std::mt19937 random(47);
    for (const int count : {1, 2, 9, 40, 300, 2000}) {
        const std::vector<Outline> shapes = scattered_shapes(random, count);
        NestingWork work;
        std::vector<size_t> order(shapes.size());
        std::iota(order.begin(), order.end(), size_t{0});
        std::vector<double> areas;
        std::vector<bool> flat;
        for (const Outline& shape : shapes) {
            areas.push_back(inside_area(shape, work));
            flat.push_back(areas.back() == 0);
        }
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return areas[a] > areas[b]; });
        const BoundsBySize bounds(shapes, order, flat);
        BoundsTree tree(shapes, bounds);
        // And of a third of them, marked in runs, what reading only those finds.
        std::vector<bool> marked(order.size());
        std::vector<size_t> marked_order, marked_before(order.size() + 1);
        for (size_t k = 0; k < order.size(); ++k) {
            marked_before[k] = marked_order.size();
            marked[k] = k / 16 % 3 == 0;
            if (marked[k]) marked_order.push_back(order[k]);
        }
        marked_before[order.size()] = marked_order.size();
        const BoundsBySize marked_bounds(shapes, marked_order, flat);
        BoundsTree marking_tree(shapes, bounds, SIZE_MAX, marked);
        SubpathTests tests(shapes, work);
        size_t found = 0;
        for (int query = 0; query < 3 * count; ++query) {
            const size_t end = std::uniform_int_distribution<size_t>(0, shapes.size() - 1)(random);
            const size_t first = std::uniform_int_distribution<size_t>(0, end)(random);
            const size_t subpath = order[end];
            const auto compare = [&](size_t from, size_t to) {
                size_t unlimited = SIZE_MAX;
                const size_t expected =
                    *bounds.last_holding(subpath, shapes[subpath].bounds, from, to, tests, unlimited);
                EXPECT_EQ(tree.last_holding(subpath, shapes[subpath].bounds, from, to, tests), expected)
                    << count << " shapes, query " << query << " for " << end << " from " << from << " to " << to;
                const size_t marked_expected = *marked_bounds.last_holding(
                    subpath, shapes[subpath].bounds, marked_before[from], marked_before[to], tests, unlimited);
                const size_t marked_found =
                    marking_tree.last_marked_holding(subpath, shapes[subpath].bounds, from, to, tests);
                EXPECT_EQ(marked_found == SIZE_MAX ? SIZE_MAX : marked_before[marked_found], marked_expected)
                    << count << " shapes, marked, query " << query << " from " << from << " to " << to;
                return expected;
            };
            // And at each side of what it finds.
            const size_t expected = compare(first, end);
            if (expected != SIZE_MAX) {
                ++found;
                compare(first, expected), compare(first, expected + 1);
                compare(expected, end), compare(expected + 1, end);
            }
        }
        if (count >= 300) {
            EXPECT_GT(found, size_t(count) / 4) << count;
        }
    }
}

// The last of the shapes after 40 squares far from the others, so that after a few searches the tree is built and
// searched: what reading every bound of the first `listed` finds for it, which the tree must find each time.
size_t expect_the_tree_finds_what_reading_finds(std::vector<Outline> shapes, size_t listed, const std::string& what) {
    const Outline last_shape = shapes.back();
    shapes.pop_back();
    for (int far = 0; far < 40; ++far)
        shapes.push_back(make_outline(
            {at(100 + 2 * far, 100), at(101 + 2 * far, 100), at(101 + 2 * far, 101), at(100 + 2 * far, 101)}));
    shapes.push_back(last_shape);
    const size_t last = shapes.size() - 1;
    std::vector<size_t> order(listed + 40);
    std::iota(order.begin(), order.end(), size_t{0});
    NestingWork work;
    const BoundsBySize bounds(shapes, order, std::vector<bool>(shapes.size(), false));
    SubpathTests tests(shapes, work);
    size_t unlimited = SIZE_MAX;
    const size_t expected = *bounds.last_holding(last, shapes[last].bounds, 0, last, tests, unlimited);
    // And where it is told of the eight searches, too few to build it for, so that they read every bound.
    for (const size_t searches : {SIZE_MAX, size_t{8}}) {
        BoundsTree tree(shapes, bounds, searches);
        for (int time = 0; time < 8; ++time)
            EXPECT_EQ(tree.last_holding(last, shapes[last].bounds, 0, last, tests), expected)
                << what << ", time " << time << ", of " << searches << " searches";
    }
    return expected;
}

// A sliver two units thin along each side of a square and of a square turned half a right angle, a few units inside or
// outside it: whether it lies inside turns on a unit, and so does whether the tree finds it.
TEST(BoundsTree, FindsWhatHoldsASliverAlongAnySide) {
    const double unit = 1.0 / fixed_one;
    const Outline square = make_outline({at(10, 10), at(20, 10), at(20, 20), at(10, 20)});
    const Outline turned = make_outline({at(35, 30), at(30, 35), at(25, 30), at(30, 25)});
    // Outwards from each side: of the square, right, left, down and up; of the turned one, across its four sides.
    constexpr std::array<std::pair<int, int>, 8> outwards{
        {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}}};
    for (size_t side = 0; side < outwards.size(); ++side) {
        const auto [sx, sy] = outwards[side];
        for (int across = -4; across <= 4; ++across) {
            // From a quarter of the side to a half, its inner edge `across` units out, and two units thin.
            const double out = across * unit;
            std::vector<FixedPoint> sliver;
            if (side < 4) {
                const double line = 15 + 5 * (sx + sy) + (sx + sy) * out, thin = (sx + sy) * 2 * unit;
                sliver = sx != 0 ? std::vector{at(line, 12), at(line, 14), at(line + thin, 14), at(line + thin, 12)}
                                 : std::vector{at(12, line), at(14, line), at(14, line + thin), at(12, line + thin)};
            } else {
                const double cx = 30 + sx * (1.25 + out), cy = 30 + sy * 3.75, ax = sx * 1.25, ay = -sy * 1.25;
                const double thin = sx * 2 * unit;
                sliver = {at(cx, cy), at(cx + ax, cy + ay), at(cx + ax + thin, cy + ay), at(cx + thin, cy)};
            }
            const std::string what = "side " + std::to_string(side) + ", " + std::to_string(across) + " units out";
            const size_t expected =
                expect_the_tree_finds_what_reading_finds({side < 4 ? square : turned, make_outline(sliver)}, 2, what);
            // A unit in, the sliver's middle lies on the side.
            if (across != -1) {
                EXPECT_EQ(expected == 0, across < -1) << what;
            }
        }
    }
}

// A bar across the whole of a square, along it or down it, a few units beyond both its sides or short of them: it
// reaches within a unit as far as the square widened by the distance, and whether the tree finds the square turns on
// those units as it does for reading every bound. The bar is not among those listed, so that no node's extents are
// its own.
TEST(BoundsTree, FindsWhatHoldsABarAcrossItsWholeWidth) {
    const double unit = 1.0 / fixed_one, reach = static_cast<double>(on_edge_distance) / fixed_one;
    for (const bool down : {false, true}) {
        for (int beyond = -3; beyond <= 3; ++beyond) {
            const double low = 10 - reach - beyond * unit, high = 20 + reach + beyond * unit;
            const auto point = [down](double along, double across) {
                return down ? at(across, along) : at(along, across);
            };
            const std::string what =
                std::string(down ? "down, " : "along, ") + std::to_string(beyond) + " units beyond";
            const size_t expected = expect_the_tree_finds_what_reading_finds(
                {make_outline({at(10, 10), at(20, 10), at(20, 20), at(10, 20)}),
                 make_outline({point(low, 14.95), point(high, 14.95), point(high, 15.05), point(low, 15.05)})},
                1, what);
            EXPECT_EQ(expected == 0, beyond <= 0) << what;
        }
    }
}

// Two squares far off, marked, the largest, and many squares about one middle, not marked, each holding the bounds of
// every smaller one: a search for what marked holds each of those meets the nodes that hold the marked ones and passes
// over those of the others, about the log of their number each, where heeding the marks only at the bounds would meet
// every larger one, the square of their number in all.
TEST(BoundsTree, SearchesForTheMarkedPassOverNodesWithNoneMarked) {
    constexpr int squares = 2000;
    std::vector<Outline> shapes = {make_outline({at(0, 0), at(600, 0), at(600, 600), at(0, 600)}),
                                   make_outline({at(10, 10), at(590, 10), at(590, 590), at(10, 590)})};
    for (int i = 0; i < squares; ++i) {
        const double half = 500 - 0.2 * i;
        shapes.push_back(make_outline({at(2000 - half, 2000 - half), at(2000 + half, 2000 - half),
                                       at(2000 + half, 2000 + half), at(2000 - half, 2000 + half)}));
    }
    std::vector<size_t> order(shapes.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::vector<bool> marked(shapes.size(), false);
    marked[0] = marked[1] = true;
    NestingWork work;
    const BoundsBySize bounds(shapes, order, std::vector<bool>(shapes.size(), false));
    SubpathTests tests(shapes, work);
    BoundsTree tree(shapes, bounds, SIZE_MAX, marked);
    // Enough searches first that the tree is built.
    for (size_t k = 2; k < shapes.size(); ++k)
        EXPECT_EQ(tree.last_marked_holding(k, shapes[k].bounds, 0, k, tests), SIZE_MAX) << k;
    const uint64_t built = work.units();
    for (size_t k = 2; k < shapes.size(); ++k) tree.last_marked_holding(k, shapes[k].bounds, 0, k, tests);
    EXPECT_LE(work.units() - built, 16 * squares * std::bit_width(unsigned{squares}));
}

}  // namespace
}  // namespace velloro
