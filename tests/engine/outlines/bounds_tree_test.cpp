#include "engine/outlines/bounds_tree.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <numeric>
#include <random>

#include "engine/outlines/subpath_nesting.h"
#include "engine/outlines/subpath_size.h"
#include "support/outlines.h"

namespace velloro {
namespace {

// Rectangles, triangles, squares turned about a few middles, and spikes, of many sizes over a small page, so that many
// bounds hold others, some of them around subpaths that do not lie inside them, and some bounds lie exactly on others
// or a quarter of a pixel out.
std::vector<Outline> scattered_shapes(std::mt19937& random, int count) {
    std::uniform_int_distribution<int> kind(0, 11), quarter(0, 160), size(1, 160), turn(0, 90);
    std::vector<Outline> shapes;
    for (int i = 0; i < count; ++i) {
        const double x = quarter(random) / 4.0, y = quarter(random) / 4.0;
        const double w = size(random) / 8.0, h = size(random) / 8.0;
        const int k = kind(random);
        if (k >= 10) {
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

}  // namespace
}  // namespace velloro
