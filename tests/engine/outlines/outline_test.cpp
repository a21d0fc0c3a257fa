/*
 * Checks outline geometry on shapes whose answers can be worked out by hand: which points an
 * outline with nested children holds, where a mapping takes it, and how lengths and nearest places
 * are measured along it. A drag is judged by the mapping it yields: it is built on a handle,
 * tracked to a pointer, and then its transform is applied to a corner.
 */
#include <gtest/gtest.h>

#include "engine/outlines/handles.h"
#include "engine/outlines/measures.h"
#include "support/outlines.h"

namespace velloro {
namespace {

TEST(Outline, ContainsPointsByTheHalfOpenRuleAndOutsideHoles) {
    const Outline nested = box(0, 0, 30, 30, {box(5, 5, 25, 25, {box(10, 10, 20, 20)})});
    const Outline triangle = polygon({at(0, 0), at(400, 400), at(0, 400)});
    // Points on the left side, x = 0, and the bottom, y = 30, count as inside; (15, 0) on the top
    // does not.
    for (const FixedPoint p : {at(2, 2), at(15, 15), at(15, 30), at(0, 15)}) {
        EXPECT_TRUE(outline_contains_point(p, nested)) << p;
    }
    for (const FixedPoint p : {at(7, 7), at(15, 0), at(30, 30), at(31, 15)}) {
        EXPECT_FALSE(outline_contains_point(p, nested)) << p;
    }
    EXPECT_TRUE(outline_contains_point(at(50, 100), triangle));
    EXPECT_FALSE(outline_contains_point(at(350, 100), triangle));
}

TEST(Outline, MappingsCarryHolesAndBoundsAndSaturate) {
    OutlineList list{box(0, 0, 10, 10, {box(2, 2, 4, 4)})};
    for_each_outline_point(list.front(),
                           OutlineTransform{.m00 = to_fixed(2), .m11 = -fixed_one, .destination = at(100, 50)});
    // The hole's x runs from 2 * 2 + 100 = 104 to 108. Its y is flipped, 50 - 2 = 48 and 50 - 4 =
    // 46, so top and bottom must trade places.
    EXPECT_EQ(list.front().children.front().bounds, box(104, 46, 108, 48).bounds);
    for_each_outline_point(list.front(), OutlineTransform{.m00 = to_fixed(30000)});
    EXPECT_EQ(list.front().bounds.left, fixed_max);
}

TEST(Measures, LengthsAndNearestPlaces) {
    OutlineList list{box(0, 0, 10000, 10000, {box(20, 20, 30, 30)})};
    const Outline& square = list.front();
    EXPECT_EQ(path_length(square), int64_t{40000} * fixed_one);
    EXPECT_EQ(path_partial_length(square, {1, fixed_one / 4}, {1, fixed_half}), to_fixed(2500));
    // Half of the top, the whole right side and a quarter of the bottom: 5000 + 10000 + 2500.
    EXPECT_EQ(path_partial_length(square, {0, fixed_half}, {2, fixed_one / 4}), to_fixed(17500));
    EXPECT_EQ(path_nearest_point_on(at(-5, -5), square), (PathPosition{0, 0}));
    EXPECT_EQ(path_nearest_point_on(at(9990, 2500), square), (PathPosition{1, fixed_one / 4}));

    const auto hit = path_nearest_point(at(25, 18), to_fixed(3), list, Among::selected);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->contour, &square.children.front());
    // The hole's top is at y = 20, so y = 18 is 2 away and within reach of 3, but y = 16 is 4
    // away.
    EXPECT_FALSE(path_nearest_point(at(25, 16), to_fixed(3), list, Among::selected));
}

TEST(HandleDrag, TheBottomRightCornerGoesWhereTheDragTakesIt) {
    const struct {
        const char* what;
        DragKind kind;
        int handle;
        FixedPoint pointer;
        bool shift;
        // Where (200, 100) must land. In proportion, the larger factor wins: 400 / 200 = 2 against
        // 0.75 gives (400, 200).
        FixedPoint corner;
    } cases[] = {
        {"corner", DragKind::scale, 4, at(300, 75), false, at(300, 75)},
        {"in proportion", DragKind::scale, 4, at(400, 75), true, at(400, 200)},
        {"past the anchor", DragKind::scale, 4, at(-200, 100), false, at(-200, 100)},
        {"side", DragKind::scale, 5, at(100, 500), false, at(100, 100)},
        {"bottom", DragKind::scale, 3, at(500, 50), true, at(200, 50)},
        {"skew of the bottom", DragKind::skew, 3, at(150, 120), false, at(250, 120)},
        {"skew of the side", DragKind::skew, 5, at(200, 80), false, at(200, 130)},
        {"quarter turn", DragKind::rotate, 4, at(50, 150), false, at(50, 150)},
    };
    const LongRect bounds = box(0, 0, 200, 100).bounds;
    for (const auto& c : cases) {
        HandleDrag drag(c.kind, c.handle, bounds, handle_position(bounds, c.handle));
        ASSERT_TRUE(drag.track(c.pointer, c.shift)) << c.what;
        EXPECT_LT(distance_between(drag.transform()(at(200, 100)), c.corner), fixed_one / 50) << c.what;
    }

    // A box one pixel high keeps its height though the pointer goes 40 down; only its width
    // halves.
    HandleDrag thin(DragKind::scale, 4, box(0, 0, 200, 1).bounds, at(200, 0));
    ASSERT_TRUE(thin.track(at(100, 40), false));
    EXPECT_EQ(thin.transform()(at(200, 1)), at(100, 1));
}

}  // namespace
}  // namespace velloro
