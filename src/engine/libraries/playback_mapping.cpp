/*
 * Builds one transform from a pair of rectangles and applies it to points, rectangles and outlines
 * in the number formats that recordings use. Width and height scale separately. Methods that round
 * or limit their result return early when the mapping is not active, so that their input then
 * passes through untouched.
 */
#include "engine/libraries/playback_mapping.h"

namespace velloro {
namespace {

FixedPoint to_fixed_point(Point point) { return {to_fixed(point.h), to_fixed(point.v)}; }

}  // namespace

PlaybackMapping::PlaybackMapping(const Rect& recorded, const Rect& target)
    : active_(!recorded.empty() && !target.empty()) {
    if (!active_) return;
    // Recorded 100 wide from 10 and played into 200 wide from 50, a point at 30 lands at (30 - 10)
    // * 2 + 50 = 90.
    transform_ = {.m00 = FixRatio(target.width(), recorded.width()),
                  .m11 = FixRatio(target.height(), recorded.height()),
                  .source = to_fixed_point(recorded.top_left()),
                  .destination = to_fixed_point(target.top_left())};
}

FixedPoint PlaybackMapping::rescale_stroke_point(FixedPoint point) const { return transform_(point); }

Point PlaybackMapping::rescale_short_point(Point point) const {
    if (!active_) return point;
    const FixedPoint mapped = transform_(to_fixed_point(point));
    return {.v = std::max(fixed_round(mapped.y), 0), .h = std::max(fixed_round(mapped.x), 0)};
}

Rect PlaybackMapping::rescale_short_rect(const Rect& rect) const {
    // Each corner is rounded by itself, not the size, so rectangles that shared an edge still
    // share it.
    const Point first = rescale_short_point(rect.top_left()), last = rescale_short_point(rect.bottom_right());
    return {first.v, first.h, last.v, last.h};
}

void PlaybackMapping::rescale_real_point(double& x, double& y) const {
    if (!active_) return;
    const FixedPoint mapped = transform_({saturate_real(x * fixed_one + 0.5), saturate_real(y * fixed_one + 0.5)});
    x = fixed_to_real(mapped.x);
    y = fixed_to_real(mapped.y);
}

void PlaybackMapping::rescale_selected_contours(OutlineList& outlines) const {
    for (Outline& outline : outlines) {
        if (outline.selected) for_each_outline_point(outline, transform_);
    }
}

}  // namespace velloro
