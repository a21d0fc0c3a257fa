/*
 * Paints sample strokes on a generated backdrop and returns the pixels. Each sample uses two
 * documents of the same size: a landscape for cloners to copy from, and the one that is painted
 * on. Every mark selects its variant and colour, then goes through the engine's ordinary stroke
 * calls. These work on shared state, as does the grain buffer that use_first_paper fills, so
 * samples have to be painted one after another.
 */
#include "pack/brush_samples.h"

#include <cmath>
#include <numbers>

#include "engine/brush/clone_source.h"
#include "engine/brush/stroke.h"
#include "engine/brush/use_variant.h"
#include "engine/brush/wet_layer.h"
#include "engine/image/image_doc.h"
#include "engine/libraries/paper_record.h"
#include "pack/papers.h"
#include "sources/source.h"

namespace velloro {
namespace {

using std::numbers::pi;

// The share is clamped, so callers can pass a signed distance times a steepness: below 0 gives
// `a`, above 1 gives `b`.
Pixel mix(Pixel a, Pixel b, double share) {
    return blend_rgb(a, b, static_cast<int>(std::clamp(share, 0.0, 1.0) * 65535));
}

// A sun setting over hills, for the cloners to copy. Both coordinates are in heights of the picture.
Pixel landscape(double x, double y) {
    // A blend is complete after 1/60 of the picture's height, which is 2 pixels in a picture 120
    // high. Sky, sun, far hills and near hills are laid in that order, each over the last.
    constexpr double edge = 60;  // the steeper, the sharper
    const double sun_distance = std::hypot(std::fmod(x, 1.9) - 0.6, y - 0.42);
    Pixel colour = mix(mix(0x3B6FC4, 0xF7A65A, y * 1.9), 0xFFE873, (0.17 - sun_distance) * edge);
    colour = mix(colour, 0x8A4A86, (y - 0.54 - 0.08 * std::sin(x * 5 + 1)) * edge);
    return mix(colour, 0x1F6B4F, (y - 0.7 - 0.09 * std::sin(x * 3.3 + 3)) * edge);
}

Pixel stripes(int x) {
    constexpr std::array<Pixel, 4> colours{0xD9482B, 0xF2C230, 0x2E9C7C, 0x2B55B0};
    constexpr int width = 17;
    // Each colour fills 17 columns and the row repeats after 68: x = 40 gives 40 / 17 = 2, the
    // third colour.
    return colours[x / width % colours.size()];
}

ImageDocPtr make_picture(const Rect& bounds, const std::function<Pixel(int, int)>& colour_at) {
    ImageDocPtr doc = new_image_doc(bounds.height(), bounds.width());
    if (!doc || !add_wet_store(*doc)) throw SourceError("no room for a brush sample");
    doc->paper_colour = white_pixel;
    edit_runs(doc->canvas, bounds, [&](std::span<Pixel> run, int y, int x) {
        for (Pixel& pixel : run) pixel = colour_at(x++, y) | mask_bits;
    });
    return doc;
}

// A hand that speeds up and slows down again, sampled once a tick.
void paint_mark(ImageDoc& doc, const SampleMark& mark) {
    constexpr int pixels_a_tick = 4, measuring_steps = 64;
    if (!use_variant(mark.variant)) throw SourceError("cannot build the dabs of " + mark.variant.name);
    set_primary_colour(mark.colour);

    double length = 0;
    // Measures the path as 64 chords. A length of 400 pixels then makes 100 ticks, and 101 points
    // with both ends.
    for (double i = 0; i < measuring_steps; ++i) {
        length += fixed_to_real(distance_between(mark.path(i / measuring_steps), mark.path((i + 1) / measuring_steps)));
    }
    const uint32_t ticks = static_cast<uint32_t>(length / pixels_a_tick);
    for (uint32_t tick = 0; tick <= ticks; ++tick) {
        // The sine is 0 at both ends, so the stroke still runs from 0 to 1. A quarter of the time
        // covers only 0.15 of the path. The speed stays between about 0.37 and 1.63 of the
        // average, so the hand never moves backwards.
        const double time = static_cast<double>(tick) / ticks, along = time - std::sin(2 * pi * time) / 10;
        // A pen presses from 0.04 at the ends up to 1 in the middle of the path; without one the
        // pressure is full throughout.
        const Fixed pressure = mark.with_pen ? real_to_fixed(0.04 + 0.96 * std::sin(pi * along)) : fixed_one;
        const StrokePoint point = StrokePoint{.ticks = tick, .pressure = pressure}.moved_to(mark.path(along));
        (tick == 0 ? begin_stroke : add_stroke_point)({doc}, point);
    }
    end_stroke({doc});
}

}  // namespace

PixelImage paint_sample(const Rect& bounds, Backdrop backdrop, const std::vector<SampleMark>& marks) {
    const double height = bounds.height();
    const auto scene = [&](int x, int y) { return landscape(x / height, y / height); };
    const ImageDocPtr source = make_picture(bounds, scene);
    const ImageDocPtr doc = make_picture(bounds, [&](int x, int y) {
        if (backdrop == Backdrop::tracing) return mix(white_pixel, scene(x, y), 0.1);
        return backdrop == Backdrop::stripes ? stripes(x) : white_pixel;
    });

    set_aligned_clone_source(*source);
    for (const SampleMark& mark : marks) paint_mark(*doc, mark);
    // The source is a local document, so the engine must forget it before it is destroyed.
    forget_clone_source(*source);
    // Only the canvas is read below, so paint still in the wet layer has to be dried into it
    // first.
    dry_wet_layer(*doc);
    return read_pixel_rect(doc->canvas, bounds);
}

// Packs the papers into a map in memory and reads the first one back, so no packed file is needed.
void use_first_paper(const Path& sources) {
    ResourceMap papers;
    pack_papers(sources, papers);
    grain_buffer() = Grain::make(read_paper_record(*papers.of_type(paper_type).at(0)).value()).value();
}

}  // namespace velloro
