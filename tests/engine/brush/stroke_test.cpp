/*
 * Paints whole strokes with small test brushes and reads the pixels back, to check the way from
 * pen points to dabs: spacing, interpolation, redrawing, stamping, bristles, cloning and pushing.
 * use_dotted_line() makes a dab a single pixel, so that marks_on() can turn a painted document
 * into a list of dab positions. The brush, clone source, grain, recorded stroke and stroke state
 * are shared rather than passed in, so a test sets them up before it calls paint_stroke(), and the
 * order of its steps matters. The smoother, which thins pen samples before they become a stroke,
 * is also tested by itself.
 */
#include <gmock/gmock.h>
#include <set>

#include "base/interface_resources.h"
#include "engine/brush/clone_source.h"
#include "engine/brush/colour_sampling.h"
#include "engine/brush/expression.h"
#include "engine/brush/grain.h"
#include "engine/brush/place_dab.h"
#include "engine/brush/stroke_smoother.h"
#include "engine/image/undo.h"
#include "engine/libraries/brush_library.h"
#include "support/brushes.h"
#include "support/documents.h"

namespace velloro {
namespace {

using testing::ElementsAre;

// What a new document holds: white with a full mask byte. marks_on() counts a changed mask byte as
// a mark too.
constexpr Pixel paper = mask_bits | white_pixel;

// Single black pixels that far apart.
void use_dotted_line(double distance, const std::function<void(VariantStrokeBlock&)>& adjust = {}) {
    // With spacing at 0 the minimum spacing alone sets the distance. adjust runs last and can
    // override what is set here.
    use_test_brush(Method::flat_paint, 1, DabType::flat, [&](BrushVariant& variant) {
        variant.dab.dab_flags = DabFlag::one_pixel;
        variant.stroke.spacing = 0;
        variant.stroke.min_spacing = real_to_fixed(distance);
        if (adjust) adjust(variant.stroke);
    });
}

// Points are row first and come in reading order, top row first, not in the order in which they
// were painted.
std::vector<Point> marks_on(const ImageDoc& doc) {
    const PixelImage image = pixels_of(doc);
    std::vector<Point> marks;
    for (int i = 0; i < std::ssize(image.pixels()); ++i) {
        if (image.pixels()[i] != paper) marks.push_back({i / image.width(), i % image.width()});
    }
    return marks;
}

struct CountingView : StrokeView {
    void redraw(const Rect& painted) override { redrawn.push_back(painted); }
    std::vector<Rect> redrawn;
};

// Dabs fall at 0, 4, 8 and 12 pixels along the path. The corner lies at 6, so the third dab is 2
// pixels below it, in row 7, and the fourth in row 11. The repeated point adds no length and no
// dab.
TEST(Stroke, SpacingCarriesAcrossSegmentsAndOneUndoTakesAll) {
    const ScopedTilePool small_pool;
    const ImageDocPtr doc = make_doc(9100, 20);
    use_dotted_line(4);
    paint_stroke({*doc}, {pen_at(9000, 5), pen_at(9003, 5), pen_at(9003, 5), pen_at(9006, 5), pen_at(9006, 12)});
    EXPECT_THAT(marks_on(*doc), ElementsAre(Point{5, 9000}, Point{5, 9004}, Point{7, 9006}, Point{11, 9006}));
    exchange_undo();
    EXPECT_THAT(marks_on(*doc), ElementsAre());
}

TEST(Stroke, InterpolatesPressureAndTurnsTheBearingTheShortWay) {
    const auto greys = [](ExpressionInput input, StrokePoint from, StrokePoint to) {
        const ImageDocPtr doc = make_doc(50, 1);
        use_dotted_line(10, [&](VariantStrokeBlock& block) { block.strength_b_input = input; });
        paint_stroke({*doc}, {from, to});
        std::vector<int> found;
        // Brings the red value to tenths of lightness: a pressure of 0.3 leaves about 178, and
        // (178 + 12) / 25 is 7.
        for (int x = 0; x <= 40; x += 10) found.push_back((red_of(get_image_pixel(*doc, x, 0)) + 12) / 25);
        return found;
    };
    EXPECT_THAT(greys(ExpressionInput::pressure, pen_at(0, 0, 0, 0.1), pen_at(40, 0, 0, 0.9)),
                ElementsAre(9, 7, 5, 3, 1));
    // From 0.1 to 0.7 of a turn the short way is back by 0.4, in steps of 0.1. The second dab
    // falls just below zero, which wraps to almost a whole turn and gives full strength, so its
    // grey is 0 and not 10.
    StrokePoint from = pen_at(0, 0), to = pen_at(40, 0);
    from.bearing = real_to_fixed(0.1);
    to.bearing = real_to_fixed(0.7);
    EXPECT_THAT(greys(ExpressionInput::bearing, from, to), ElementsAre(9, 0, 1, 2, 3));
}

// The test passes by returning: a negative spacing with no minimum, points without any time
// between them, and coordinates at the limits of Fixed must not keep a stroke going for ever.
TEST(Stroke, EndsWithNoSpacingNoTimeAndWildPoints) {
    const ImageDocPtr doc = make_doc(20, 20);
    use_dotted_line(0, [](VariantStrokeBlock& block) { block.strength_b_input = ExpressionInput::speed; });
    current_variant_stroke_block().spacing = -fixed_one;
    paint_stroke({*doc}, {pen_at(1, 1), pen_at(9, 1), pen_at(9, 9)});

    for (const int options : {0, StrokeOption::bristles}) {
        use_dotted_line(20, [&](VariantStrokeBlock& block) { block.options = options; });
        current_variant_stroke_block().bristle_count = 30000;
        paint_stroke({*doc}, {{fixed_min, fixed_max, 5, fixed_min, 0, fixed_max},
                              {fixed_max, 0, 0, fixed_max, 0, fixed_min},
                              pen_at(3, 3, 9, 0)});
    }
}

// Ten dabs, 2 pixels apart. The first eight reach from column 0 to 14 and the last two cover 16
// and 18. Rectangles are top, left, bottom, right with the far edges left out, and a redraw takes
// in just what was painted since the one before.
TEST(Stroke, IsRedrawnAfterEveryEighthDabAndAtItsEnd) {
    use_virtual_clock(100);
    const ImageDocPtr doc = make_doc(40, 4);
    CountingView view;
    use_dotted_line(2);
    paint_stroke({*doc, view}, {pen_at(0, 1), pen_at(18, 1)});
    EXPECT_THAT(view.redrawn, ElementsAre(Rect{1, 0, 2, 15}, Rect{1, 16, 2, 19}));
}

// Records that cannot be read are passed over. A missing name is reported as a failure, and the
// caller then goes on with a default variant.
BrushVariant shipped_variant(std::string_view name) {
    const ResourceMap library =
        ResourceMap::decode(read_file(installed_data_folder() / "seed/VELLORO.BRS").value()).value();
    for (const Resource* stored : library.of_type(variant_type)) {
        if (std::optional<BrushVariant> variant = read_variant_resource(*stored); variant && variant->name == name)
            return *variant;
    }
    ADD_FAILURE() << name;
    return {};
}

// The sizes of the dabs of a straight stroke at 240 pixels a second, sampled that often, as the brush tool takes it
// in; after its first 40 pixels, in which the speed input moves towards the hand's speed.
std::vector<double> steady_stroke_sizes(int samples_a_second) {
    const ImageDocPtr doc = make_doc(300, 40);
    const StrokeTarget target{*doc};
    const auto sample = [&](int i) {
        const double ticks = 1000 + 60.0 * i / samples_a_second;
        StrokePoint point = pen_at(20 + 240.0 * i / samples_a_second, 20, static_cast<uint32_t>(ticks));
        // The part of a tick that the whole number loses, in 65536ths. At 1000 samples a second
        // one sample lasts 0.06 ticks, so the first fraction is 3932.
        point.tick_fraction = static_cast<uint16_t>((ticks - std::floor(ticks)) * 65536);
        return point;
    };
    StrokeSmoother smoother(sample(0));
    std::vector<double> sizes;
    bool begun = false;
    for (int i = 1; i <= samples_a_second; ++i) {
        const std::optional<StrokePoint> point = smoother.add(sample(i));
        // The smoother holds samples back, so the stroke begins with the first point that it lets
        // go and not with the first sample.
        if (!point) continue;
        if (!std::exchange(begun, true)) {
            begin_stroke(target, *point);
            continue;
        }
        add_stroke_point(target, *point);
        if (point->x > to_fixed(60)) sizes.push_back(fixed_to_real(stroke_state().chain.dab_size));
    }
    end_stroke(target);
    return sizes;
}

// A pen's samples come several to a tick, and each takes the fraction of its tick from the time that it carries.
TEST(Stroke, SpeedIsTheSameHowEverOftenThePenReports) {
    ASSERT_TRUE(use_variant(shipped_variant("Quill")));  // its size follows the speed
    std::vector<double> all;
    for (const int rate : {60, 133, 200, 1000}) {
        const std::vector<double> sizes = steady_stroke_sizes(rate);
        // The minimum and maximum below need sizes to work on, and too few would prove little.
        ASSERT_GT(sizes.size(), 20u) << rate;
        all.insert(all.end(), sizes.begin(), sizes.end());
        const auto [least, most] = std::ranges::minmax(sizes);
        EXPECT_LE(most, least * 1.05) << rate << " a second: " << least << " to " << most;
    }
    const auto [least, most] = std::ranges::minmax(all);
    EXPECT_LE(most, least * 1.05) << least << " to " << most;
}

TEST(Stroke, InputsGiveTheirValues) {
    const ImageDocPtr doc = make_doc(20, 20);
    const DabSample sample{pen_at(0, 0), to_fixed(10)};
    // Opposite directions give the same value, so half a turn of the stroke covers the whole range
    // of the input: left and right give 0, down gives a half.
    const auto angle = [&](Fixed x, Fixed y) {
        return eval_angle_input(ExpressionInput::direction, {*doc, sample, {x, y}});
    };
    EXPECT_NEAR(angle(fixed_one, 0), 0, 2);
    EXPECT_NEAR(angle(-fixed_one, 0), 0, 2);
    EXPECT_NEAR(angle(0, fixed_one), fixed_half, 2);
    // The speed input moves towards its value by a twentieth of fixed_one, 3277, at a call and
    // remembers where it is. The same call therefore gives twice as much the second time, and
    // another call in between would change both results.
    EXPECT_EQ(eval_size_input(ExpressionInput::speed, {*doc, sample}), 3277);
    EXPECT_EQ(eval_size_input(ExpressionInput::speed, {*doc, sample}), 2 * 3277);
    EXPECT_EQ(eval_size_input(ExpressionInput::source_luminance, {*doc, sample}), fixed_one);

    use_test_brush(2, 1, DabType::flat, [](BrushVariant& variant) {
        variant.dab.max_size = to_fixed(16);
        variant.dab.size_step_ratio = to_fixed(2);
        variant.stroke.size_input = ExpressionInput::pressure;
    });
    paint_stroke({*doc}, {pen_at(10, 10, 0, 0.5)});
    // Sizes are spaced by ratio: half pressure is halfway along 1, 2, 4, 8, 16, which is 4 and not
    // 8.5.
    EXPECT_NEAR(fixed_to_real(stroke_state().dab_size), 4, 0.01);
}

TEST(Stroke, AStampSmearsTheColourWhereItLands) {
    const ImageDocPtr doc = make_doc(100, 100);
    use_dotted_line(10, [](VariantStrokeBlock& block) { block.carry_over = VariantStrokeBlock::keep_all; });
    stamp_recorded_stroke({*doc}, pen_at(50, 50).position(), true);  // nothing is recorded yet
    recorded_stroke().record_next_stroke = true;
    // The brush carries on the colour that it picks up first, here the white of the paper, so this
    // stroke is recorded but leaves no marks.
    paint_stroke({*doc}, {pen_at(10, 10), pen_at(30, 10)});
    EXPECT_EQ(get_recorded_stroke_bounds(), (Rect{-1, -11, 1, 11}));

    fill_image_rect(*doc, Rect::at(50, 70, 1, 1), 0xFF0000, FillMode::colour_only);
    stamp_recorded_stroke({*doc}, pen_at(60, 70).position(), true);
    // The stamp is centred on column 60. Its first dab picks up the red pixel at column 50 and
    // carries it on to 60 and 70.
    EXPECT_THAT(marks_on(*doc), ElementsAre(Point{70, 50}, Point{70, 60}, Point{70, 70}));
    // With false the stroke starts at the point instead of being centred on it, so its last dab
    // lands at 70 + 20 = 90.
    stamp_recorded_stroke({*doc}, pen_at(70, 70).position(), false);
    EXPECT_EQ(get_image_pixel(*doc, 90, 70), 0xFFFF0000);
}

// The document is black and fully masked but for one cyan pixel with no mask. Inside the mask that
// pixel alone counts, so its colour comes back unchanged; without a mask mode it has a fifth of
// the weight, and 255 / 5 is 0x33.
TEST(Stroke, TheMeanOfOneUnprotectedPixelIsThatPixel) {
    const ImageDocPtr doc = make_doc(20, 20, mask_bits);
    fill_image_rect(*doc, Rect::at(14, 10, 1, 1), 0x00FFFF, FillMode::whole_pixels);
    EXPECT_EQ(sample_colour_under_dab(*doc, {10, 10}, to_fixed(8), MaskMode::inside), 0x00FFFF);
    EXPECT_EQ(sample_colour_under_dab(*doc, {10, 10}, to_fixed(8)), 0x003333);
}

TEST(Bristles, OnlyThoseWithinTheContactAnglePaint) {
    const ImageDocPtr doc = make_doc(200, 100);
    use_dotted_line(1, [](VariantStrokeBlock& block) {
        block.options = StrokeOption::bristles;
        block.bristle_count = 4;
        block.bristle_contact_angle = quarter_turn;
        block.bristle_spread = to_fixed(10);
    });
    paint_stroke({*doc}, {pen_at(10, 50, 0), pen_at(60, 50, 5), pen_at(190, 50, 10)});
    std::set<int> rows;
    for (const Point mark : marks_on(*doc)) {
        if (mark.h > 100) rows.insert(mark.v);
    }
    // A quarter turn on a spread of 10 is 10 x pi / 2 = 15.7 pixels of arc. Four bristles leave
    // three rows, as the fourth is beyond the contact angle.
    EXPECT_THAT(rows, ElementsAre(34, 50, 65));  // 15.7 pixels each way
}

// The first dab ties row 30, column 20 to row 20, column 120 of the source, an offset of 10 rows
// up and 100 columns right, which the second stroke keeps. Column 99 then reads the last source
// column, 199; column 100 and row 9 would read outside the source and stay paper.
TEST(Cloning, KeepsTheOffsetOfTheFirstDabAndStopsAtTheSourcesEdge) {
    const PixelImage numbers = numbered_image(200, 130);
    const ImageDocPtr source = make_doc(numbers), doc = make_doc(200, 130);
    use_test_brush(Method::flat_clone, 6);
    EXPECT_EQ(find_brush_obstacle(*doc), BrushObstacle::no_clone_source);
    set_clone_point(*source, {20, 120});
    paint_stroke({*doc}, {pen_at(20, 30)});
    paint_stroke({*doc}, {pen_at(97, 120), pen_at(97, 2)});
    EXPECT_EQ(get_image_pixel(*doc, 20, 30), numbers.at(120, 20));
    EXPECT_EQ(get_image_pixel(*doc, 99, 119), numbers.at(199, 109));
    EXPECT_EQ(get_image_pixel(*doc, 100, 119), paper);
    EXPECT_EQ(get_image_pixel(*doc, 97, 9), paper);
}

TEST(Cloning, TheFirstColourComesFromTheNewSourcePoint) {
    const PixelImage numbers = numbered_image(100, 100);
    for (const bool scattered : {false, true}) {
        const ImageDocPtr source = make_doc(numbers), doc = make_doc(100, 100);
        use_dotted_line(5, [&](VariantStrokeBlock& block) {
            block.clone_colour = true;
            block.record_then_scatter = scattered;
        });
        stroke_state().dab_size = fixed_one;
        // The two rounds use different source points, so a colour kept from the first round would
        // show up in the second.
        set_clone_point(*source, {70, scattered ? 40 : 60});
        paint_stroke({*doc}, {pen_at(10, 10)});
        EXPECT_EQ(get_image_pixel(*doc, 10, 10), numbers.at(scattered ? 40 : 60, 70));
    }
}

TEST(Pushing, MovesPixelsAlongTheStrokeWithinTheMask) {
    grain_buffer() = Grain::make({1, 1, {255}}).value();  // much narrower than the dab
    PixelImage ramp(400, 200);
    // Blue is half the column, so one level stands for two columns. The mask is full above row 100
    // and empty from there on, and the two rows checked lie on either side of that edge.
    for (int i = 0; i < 400 * 200; ++i) ramp.pixels()[i] = make_pixel(0, 0, i % 400 / 2, i / 400 < 100 ? 255 : 0);
    for (const int method : {Method::push, Method::grain_push, Method::hard_push, Method::hard_grain_push}) {
        const ImageDocPtr doc = make_doc(ramp);
        doc->mask_paint_on = true;
        use_test_brush(method, 80, DabType::flat, [](BrushVariant& variant) {
            variant.stroke.strength_a = fixed_one / 4;
            variant.stroke.strength_b = 0;
        });
        paint_stroke({*doc}, {pen_at(180, 100), pen_at(201, 100)});
        EXPECT_NEAR(blue_of(get_image_pixel(*doc, 260, 99)), (260 - 20) / 2, 1) << method;
        EXPECT_EQ(get_image_pixel(*doc, 260, 100), ramp.at(260, 100));
    }
}

// Points come out one call late, weighted 1, 2, 1 with their neighbours: row (0 + 2 x 4 + 0) / 4 =
// 2 and pressure (0 + 2 + 1) / 4 = 0.75. At the right angle the position stays at (16, 0) while
// the pressure is still smoothed. The last sample has not moved, but enough time has passed for it
// to release a point.
TEST(StrokeSmoother, ThinsSmoothsAndKeepsCorners) {
    StrokeSmoother smoother(pen_at(0, 0, 70000, 0));
    EXPECT_FALSE(smoother.add(pen_at(3, 0, 70002)));
    EXPECT_EQ(smoother.add(pen_at(8, 4, 70002, 1)), pen_at(0, 0, 70000, 0));
    EXPECT_EQ(smoother.add(pen_at(16, 0, 70003, 1)), pen_at(8, 2, 70002, 0.75));
    EXPECT_EQ(smoother.add(pen_at(16, 40, 70004, 0)), pen_at(16, 0, 70003, 0.75));
    EXPECT_TRUE(smoother.add(pen_at(16, 40, 70007)));

    // Offsets are row first. A diagonal takes half the sum of both lengths, rounded down: (9 + 10)
    // / 2 = 9.
    const std::pair<Point, Point> lines[] = {
        {{-3, 10}, {0, 10}}, {{-9, 10}, {-9, 9}}, {{20, -2}, {20, 0}}, {{8, -11}, {9, -9}}};
    for (const auto& [end, constrained] : lines) EXPECT_EQ(constrain_line_45({}, end), constrained);
}

}  // namespace
}  // namespace velloro
