/*
 * Paints an icon for each brush and files it together with the brush's variants. The paper has to
 * be loaded before the first icon, because the samples are painted on it.
 */
#include "pack/brushes.h"

#include <cmath>
#include <numbers>

#include "base/picture.h"
#include "engine/libraries/brush_library.h"
#include "engine/libraries/library_icon.h"
#include "pack/brush_samples.h"

namespace velloro {
namespace {

// A wave that climbs across the icon, `shift` pixels below its middle.
std::function<FixedPoint(double)> icon_path(double shift) {
    // Climbs 20 pixels from left to right: with a shift of 11 it runs from (5, 53) to (60, 33).
    return [shift](double t) {
        const double wave = std::sin(2 * std::numbers::pi * t);
        return FixedPoint{real_to_fixed(5 + 55 * t), real_to_fixed(42 + shift - 20 * t - 8 * wave)};
    };
}

// Marks of the brush's first two variants.
Bytes paint_icon(const BrushSource& brush) {
    constexpr double apart = 11;
    const std::vector<SampleMark> marks{
        {brush.variants.at(1), brush.sample_colours[1], true, icon_path(apart)},
        {brush.variants.at(0), brush.sample_colours[0], true, icon_path(-apart)},
    };
    return encode_picture(paint_sample(library_icon_bounds, brush.backdrop, marks).pixmap());
}

}  // namespace

void pack_brushes(const Path& sources, ResourceMap& file) {
    use_first_paper(sources);
    int brush_id = 0;
    for (const BrushSource& brush : read_brush_sources(sources)) {
        file.put({brush_icon_type, ++brush_id, brush.name, paint_icon(brush)});
        // Each brush has a block of most_variants ids: brush 1 starts at most_variants, brush 2 at
        // twice that. More variants than that would run into the next brush's ids.
        int id = brush_id * most_variants;
        for (const BrushVariant& variant : brush.variants) file.put(make_variant_resource(id++, brush.name, variant));
    }
}

}  // namespace velloro
