// Brushes and strokes for tests, written in pixels.
#pragma once

#include <functional>

#include "engine/brush/dab_set.h"
#include "engine/brush/paint_methods.h"
#include "engine/brush/stroke.h"
#include "engine/brush/use_variant.h"

namespace velloro {

// Makes a round brush of one size the current one. `adjust` may change the variant first.
inline void use_test_brush(int method, double size, DabType type = DabType::flat,
                           const std::function<void(BrushVariant&)>& adjust = {}) {
    BrushVariant variant;
    variant.dab.min_size = variant.dab.max_size = real_to_fixed(size);
    variant.dab.dab_type = type;
    variant.stroke.method = method;
    if (adjust) adjust(variant);
    if (!use_variant(variant)) std::abort();
}

inline StrokePoint pen_at(double x, double y, uint32_t ticks = 0, double pressure = 1) {
    return {real_to_fixed(x), real_to_fixed(y), ticks, real_to_fixed(pressure)};
}

inline void paint_stroke(const StrokeTarget& target, const std::vector<StrokePoint>& points) {
    begin_stroke(target, points.front());
    for (size_t i = 1; i < points.size(); ++i) add_stroke_point(target, points[i]);
    end_stroke(target);
}

}  // namespace velloro
