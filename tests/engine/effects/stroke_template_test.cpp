/*
 * Checks that the effect lays dabs along the edges of a clone source, and that the shipped
 * template spreads its samples evenly. The fixture sets up a small flat brush and a source
 * document; a test may draw an edge into that source, then runs the effect on a second document
 * and probes its pixels. Brush and clone source are state outside the fixture, so its destructor
 * has to let go of the source.
 */
#include "engine/effects/stroke_template.h"

#include <cmath>
#include <gtest/gtest.h>

#include "engine/brush/clone_source.h"
#include "engine/image/undo.h"
#include "resources/common.h"
#include "support/brushes.h"
#include "support/documents.h"

namespace velloro {
namespace {

constexpr int side = 80;

class StrokeTemplateEffect : public testing::Test {
protected:
    StrokeTemplateEffect() {
        use_test_brush(2, 12, DabType::flat, [](BrushVariant& variant) {
            variant.dab.squeeze = fixed_one / 5;
            variant.dab.angle_range = fixed_pi;
            // Steps of 15 degrees: the tested edges lie 45 degrees apart, which is three whole
            // steps.
            variant.dab.angle_step = fixed_pi / 12;
        });
        set_aligned_clone_source(*source_);
    }
    // This body runs before source_ is released, so the document still exists while it is being
    // forgotten.
    ~StrokeTemplateEffect() override { forget_clone_source(*source_); }

    // Mask bytes that differ everywhere, on white.
    static PixelImage blank() {
        PixelImage image(side, side);
        Pixel count = 0;
        // The count wraps within the top byte: the first pixel gets mask 1, the 256th gets 0.
        for (Pixel& pixel : image.pixels()) pixel = ++count << 24 | white_pixel;
        return image;
    }

    ImageDocPtr source_ = make_doc(side, side);
};

TEST_F(StrokeTemplateEffect, ADabLiesAlongTheEdgeAndTheMaskComesBack) {
    for (const Point across : {Point{0, 1}, Point{1, 0}, Point{1, 1}, Point{1, -1}}) {
        SCOPED_TRACE(testing::Message() << across.h << ", " << across.v);
        PixelImage edge(side, side);
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x)
                edge.at(x, y) = (x - 40) * across.h + (y - 40) * across.v > 0 ? white_pixel : 0;
        }
        write_pixel_rect(source_->canvas, {}, edge.pixmap());

        const ImageDocPtr doc = make_doc(blank());
        ASSERT_TRUE(run_stroke_template_effect(*doc, {{0.5, 0.5}}, {.density = 0.001}));
        // Probes six pixels from the centre. With across.h = 1 and across.v = 0 the edge is
        // vertical, so (40, 34) must be painted and (46, 40) must not.
        const auto painted = [&](int x, int y) { return red_of(get_image_pixel(*doc, 40 + 6 * x, 40 + 6 * y)) < 128; };
        EXPECT_TRUE(painted(across.v, -across.h));
        EXPECT_FALSE(painted(across.h, across.v));
        exchange_undo();  // which leaves mask bytes alone
        // Since undo does not restore masks, this holds only if the effect has put them back
        // itself.
        EXPECT_EQ(pixels_of(*doc), blank());
    }
}

TEST_F(StrokeTemplateEffect, WithoutUndoOrSamplesNothingIsTouched) {
    const ImageDocPtr doc = make_doc(blank());
    EXPECT_EQ(run_stroke_template_effect(*doc, {}, {}).failure().message, Message::out_of_memory);
    doc->no_undo = true;
    // The sample is valid this time, so the refusal comes from no_undo.
    EXPECT_EQ(run_stroke_template_effect(*doc, {{0.5, 0.5}}, {}).failure().message, Message::out_of_memory);
    EXPECT_EQ(pixels_of(*doc), blank());
}

TEST(ShippedStrokeTemplate, KeepsItsPointsApartAcrossTheEdgesToo) {
    const StrokeTemplate samples = load_stroke_template();
    ASSERT_EQ(samples.size(), 256u);
    for (const TemplateSample& a : samples) {
        double nearest = 1;
        for (const TemplateSample& b : samples) {
            // The remainder wraps each difference into -0.5 to 0.5: 0.98 and 0.02 are 0.04 apart,
            // not 0.96.
            const double distance = std::hypot(std::remainder(a.x - b.x, 1), std::remainder(a.y - b.y, 1));
            // Self is told by address, so two equal samples would still count as distance 0 and
            // fail.
            if (&a != &b) nearest = std::min(nearest, distance);
        }
        EXPECT_NEAR(nearest * 16, 1, 0.4);  // in steps of an even grid
    }
}

}  // namespace
}  // namespace velloro
