// Every kernel in every mask mode, against a plain model of one pixel.
#include <gtest/gtest.h>
#include <random>

#include "base/density.h"
#include "engine/brush/clone_source.h"
#include "engine/brush/grain.h"
#include "engine/brush/walkers.h"
#include "support/brushes.h"
#include "support/documents.h"

namespace velloro {
namespace {

using Number = int64_t;

// The input for one pixel: a and b are strengths as real numbers, w is the mask weight after its
// side has been chosen, and mask_byte is the mask as stored. check() fills these fields and
// wet_model() unpacks them by position, so their order has to match both.
struct Case {
    int kind;
    bool masked;
    double a, b;
    Pixel pixel, target;
    Number cov, g, w;
    int mask_byte;
};

Number F(int channel) { return density_tables().dtab_offsets[channel]; }
int V(Number density) { return density_tables().value_of(static_cast<int>(density)); }

// The mask byte comes from p whatever the rule does; wet_model() has to set it separately with
// with_mask().
template <class Rule>
Pixel each_channel(Pixel p, Pixel k, Rule rule) {
    return make_pixel(rule(red_of(p), red_of(k)), rule(green_of(p), green_of(k)), rule(blue_of(p), blue_of(k)),
                      mask_of(p));
}

// A zero pixel here holds no paint. Except in kind 23, the coverage acts on the mask byte t alone,
// and the colour depends on the strengths, the grain and the mask weight.
Pixel wet_model(const Case& c, Number A257, Number B257, Number T) {
    constexpr int marker = 2;
    const auto [kind, masked, a, b, pixel, K, cov, g, W, mask_byte] = c;
    int t = mask_of(pixel);
    if (kind == 23) {
        // The share of the density taken away, in 65536ths. Full coverage at full strength gives
        // 255 x 257 x 65535 >> 16 = 65534, which leaves 1/65536.
        const Number k = (cov * (masked ? W : 257) * T) >> 16;
        if (pixel == 0) return 0;
        return with_mask(each_channel(pixel, K, [k](int p, int) { return V((F(p) * (65535 - k)) >> 16); }), t | marker);
    }
    // This comes before t is updated, so a fully masked pixel is not even marked.
    if (masked && W == 0) return pixel;
    // An odd coverage takes over an even byte, two even ones keep the larger, two odd ones the
    // smaller, and an odd byte stays under an even coverage. So 64 under 101 gives 101, and 101
    // under 51 gives 51, before the marker is set.
    if (pixel == 0 || (t % 2 == 0 && cov % 2 == 1))
        t = cov;
    else if (t % 2 == 0)
        t = std::max<int>(t, cov);
    else if (cov % 2 == 1)
        t = std::min<int>(t, cov);

    // Zero would read as black, so a bare pixel starts from white before pigment is added.
    const Pixel w = with_mask(pixel == 0 ? white_pixel : pixel, t | marker);
    if (kind == 24) {
        // At full strength a grain byte of 0 gives a factor of 127, 128 gives 256 and 255 gives
        // 383, so the grain moves the added density between about half and one and a half times.
        const Number f2 = ((((g - 128) * A257 + 65536) >> 8) * (masked ? B257 * W : T)) >> 16;
        return each_channel(w, K, [f2](int p, int k) { return V(F(p) + ((F(k) * f2) >> 8)); });
    }
    const Number P = ((A257 * T) >> 16) * (masked ? W : 255) / 255, f = ((g - 128) * P + 65536) >> 8;
    const Number h = masked ? T * W / 510 : T >> 1;
    return each_channel(w, K,
                        [f, h](int p, int k) { return V(((F(p) + (((F(k) - F(p)) * h + 16384) >> 15)) * f) >> 8); });
}

Pixel model(const Case& c) {
    const Number cov = c.cov, g = c.g, W = c.w;
    const bool m = c.masked;
    const auto scaled = [](double s, int by) { return static_cast<Number>(s * by + 0.5); };
    const Number S = std::min<Number>(scaled(c.a, 65536), 65535), T = std::min<Number>(scaled(c.b, 65536), 65535);
    // Each factor is rounded on its own: a strength of 0.40625 gives 104, 105, 210 and 6682 for b,
    // and 210 is not twice 104. Deriving one from another would miss the exact match.
    const Number A257 = scaled(c.a, 257), B257 = scaled(c.b, 257), B258 = scaled(c.b, 258);
    const Number B516 = scaled(c.b, 516), B16447 = scaled(c.b, 16447);

    // h is in 32768ths, and 16384 rounds to the nearest value. With h = 32767 a difference of 255
    // still moves by the full 255.
    const auto mix = [&](Number h, Pixel target) {
        return each_channel(c.pixel, target, [h](int p, int k) { return p + int(((k - p) * h + 16384) >> 15); });
    };
    const auto add = [&](Number k) {
        return each_channel(c.pixel, c.target, [k](int p, int t) { return V(F(p) + ((F(t) * k) >> 16)); });
    };
    const auto scale = [&](Number f, int shift) {
        return each_channel(c.pixel, 0, [=](int p, int) { return V((F(p) * f) >> shift); });
    };
    // Full coverage at full strength gives 32766 without a mask and 32767 under a full one, so the
    // two forms are not interchangeable.
    const Number soft = m ? (cov * W * B516 + 512) >> 10 : (cov * B16447 + 64) >> 7;
    const Number a0 = m ? (cov * W * A257) >> 16 : (cov * S) >> 16;
    // The grain is compared in 32 steps. A coverage of 100 at strength 0.15625 gives a0 = 15, so
    // grain bytes up to 127 pass; at zero strength those below 8 still do.
    const bool passes = (g >> 3) <= a0 && !(m && W == 0);
    // Negative where the grain stands above a0, which the cases turn away first. mix() reads it in
    // 32768ths but add() in 65536ths, so kind 9 adds at most half of the target's density.
    const Number ramp = (std::min<Number>(8 * (a0 - (g >> 3)), 255) * B257) >> 1;
    const Number k = (cov * (m ? W : 257) * T) >> 16;

    switch (c.kind) {
    case 1: return mix(m ? (W * B257) >> 1 : T >> 1, c.target);
    case 2:
    case 11:
    case 15: return mix(soft, c.target);
    case 3: return add(m ? (cov * W * B258) >> 8 : k);
    case 4: return mix(m ? (g * W * B516 + 512) >> 10 : (g * B16447 + 64) >> 7, c.target);
    case 5:
    case 12: return mix(m ? (W * B257 * cov * g) >> 17 : (cov * g * B516 + 512) >> 10, c.target);
    case 6: return add(m ? (W * B257 * cov * g) >> 16 : (cov * g * B258) >> 8);
    case 7: return passes ? keep_mask(c.target, c.pixel) : c.pixel;
    case 8:
    case 14: return ramp < 0 || a0 < (g >> 3) ? c.pixel : mix(ramp, c.target);
    case 9: return a0 < (g >> 3) ? c.pixel : add(ramp);
    case 10: return add((std::min<Number>(8 * a0, 255) * B257) >> 1);
    case 13: return mix(m ? (W * B16447 + 64) >> 7 : T >> 1, c.target);
    // The stored mask byte is used here even when mask painting is off.
    case 16: return mix(soft, blend_rgb(white_pixel, c.target, std::min(FixRatio(c.mask_byte, 255), 0xFFFF)));
    case 19: return m && W == 0 ? c.pixel : scale(65535 - k, 16);
    // From once to almost twice the density: k = 0 gives exactly 32768, and k = 65534 gives 65535.
    case 20: return scale((k >> 1) + 32768, 15);
    case 21: return passes ? add(T) : c.pixel;
    default: return wet_model(c, A257, B257, T);
    }
}

// A ragged dab over the corner of four tiles, on random pixels, masks and grain.
class Kernels : public testing::Test {
protected:
    static constexpr int side = 150, dab_side = 47, grain_side = 7;
    static constexpr Point centre{118, 123}, source_offset{-9, -30};
    static constexpr Pixel colour = 0xE1307C, paper = 0xF0E6C8;

    uint8_t random_byte() { return random_() % 3 == 0 ? (random_() % 2) * 255 : random_(); }

    PixelImage random_image() {
        PixelImage image(side, side);
        for (Pixel& p : image.pixels()) p = make_pixel(random_byte(), random_byte(), random_byte(), random_byte());
        return image;
    }

    void SetUp() override {
        for (int i = 0; i < grain_side * grain_side; ++i) grain_.values.push_back(random_byte());
        grain_buffer() = Grain::make(grain_).value();
        for (Bytes& row : coverage_) {
            for (int x = 0; x < dab_side; ++x) row.push_back(random_byte());
            mask_.add_row(row);
        }
        set_primary_colour(colour);
        set_clone_point(*source_doc_, centre + source_offset);
    }

    // Paints one dab on a fresh document and compares the whole store, so a kernel that touches
    // pixels outside the dab fails too.
    void check(int kind, MaskMode mode, double a, double b) {
        const bool wet = walker_of(kind) == Walker::wet;
        const ImageDocPtr doc = make_doc(canvas_);
        doc->paper_colour = paper;
        doc->mask_paint_on = mode != MaskMode::none;
        doc->mask_paint_side = mode == MaskMode::inside;
        ASSERT_TRUE(add_wet_store(*doc));
        write_pixel_rect(doc->wet_store, {}, wet_.pixmap());
        use_test_brush(kind, 1);
        paint_dab({*doc}, {mask_, centre, fixed_one, colour, {Strength(real_to_fixed(a)), Strength(real_to_fixed(b))}});

        PixelImage expected = wet ? wet_ : canvas_;
        const Rect rect = mask_.rect_at(centre);
        for (int y = rect.top; y < rect.bottom; ++y) {
            for (int x = rect.left; x < rect.right; ++x) {
                const int cov = coverage_[y - rect.top][x - rect.left], M = mask_of(canvas_.at(x, y));
                const Pixel source = source_.at(x + source_offset.h, y + source_offset.v);
                const Pixel target = kind == 15 ? paper : walker_of(kind) == Walker::clone ? source : colour;
                // The kernel must leave these alone, and the model would not: kind 1, for
                // instance, mixes without looking at the coverage.
                if (cov == 0) continue;
                // The mask comes from the canvas even for wet kinds, and the grain is laid from
                // the image's origin, not from the dab's.
                expected.at(x, y) =
                    model({kind, mode != MaskMode::none, a, b, expected.at(x, y), target, cov,
                           grain_.row(y % grain_side)[x % grain_side], doc->mask_paint_side ? 255 - M : M, M});
            }
        }
        EXPECT_TRUE(pixels_of(wet ? doc->wet_store : doc->canvas) == expected)
            << "kind " << kind << ", mode " << static_cast<int>(mode) << ", strengths " << a << " and " << b;
    }

    // Members are initialised in this order and the images draw on random_, so it has to stay
    // above them.
    std::mt19937 random_{1};
    GrainTile grain_{grain_side, grain_side};
    std::array<Bytes, dab_side> coverage_;
    DabMask mask_{dab_side, {dab_side / 2, dab_side / 2}};
    PixelImage canvas_ = random_image(), wet_ = random_image(), source_ = random_image();
    ImageDocPtr source_doc_ = make_doc(source_);
};

// The middle strengths are 5/32 and 13/32, which are exact in fixed point, so kernel and model
// start from the same numbers. Kinds without a kernel are skipped, and the count catches one that
// drops out.
TEST_F(Kernels, AllSixtySixMatchTheModel) {
    int kernels = 0;
    for (int kind = 1; kind <= method_count; ++kind) {
        for (const MaskMode mode : {MaskMode::none, MaskMode::outside, MaskMode::inside}) {
            if (!find_paint_kernel(kind, mode)) continue;
            ++kernels;
            check(kind, mode, 1, 1);
            check(kind, mode, 0.15625, 0.40625);
            check(kind, mode, 0, 0);
        }
    }
    EXPECT_EQ(kernels, 66);
}

// The routines are selected twice because the second call finds a block that has already been
// renumbered and must leave it so. An unknown method paints as 22, but the block keeps its number
// and is not made wet.
TEST(PaintMethods, OldRecordsAreRenumberedOnceAndUnknownMethodsGiveWay) {
    const struct {
        int version, method, options, expected;
    } cases[] = {
        {0, 3, 1, 9},   {0, 4, 1, 8},   {0, 5, 1, 9},  {0, 1, 0, 2},   {0, 12, 0, 12},
        {0, 12, 1, 16}, {3, 22, 1, 22}, {3, 0, 0, 22}, {3, 28, 0, 22},
    };
    VariantStrokeBlock& block = current_variant_stroke_block();
    for (const auto& c : cases) {
        block = {.version = c.version, .method = c.method, .options = c.options};
        select_paint_method_routines();
        select_paint_method_routines();
        EXPECT_EQ(paint_method_routines().method, c.expected) << c.method;
        const bool known = c.method >= 1 && c.method <= method_count;
        EXPECT_EQ(block.method, c.version == 0 ? c.expected : c.method) << "the variant keeps its method";
        EXPECT_EQ(block.wet, known && c.expected == 22) << c.method;
    }
}

}  // namespace
}  // namespace velloro
