/*
 * Turns a pixel's place into a position along one of eight directions, and the position into a
 * colour. GradientRange collects the lowest and highest position of an area, and Gradient then
 * makes one colour for each position between them, so painting a row is only a walk through that
 * table.
 */
#include "engine/effects/fill/gradient.h"

#include "engine/brush/colours.h"

namespace velloro {
namespace {

// Indexed by the GradientType code, so the order must match the enum. The vertical part comes
// first: {-1, 0} is up.
constexpr Point steps[] = {{-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}};

}  // namespace

GradientRange::GradientRange(GradientType type, const Rect& bounds) : step_(steps[static_cast<int>(type)]) {
    if (!needs_runs()) add_rect(bounds);
}

GradientRange GradientRange::of_rect(GradientType type, const Rect& rect) {
    GradientRange range(type, rect);
    range.add_rect(rect);
    return range;
}

void GradientRange::add_run(int y, int left, int right) {
    // Positions change evenly along a row, so its two end pixels hold its extremes.
    for (const int x : {left, right - 1}) {
        lowest_ = std::min(lowest_, position(x, y));
        highest_ = std::max(highest_, position(x, y));
    }
}

void GradientRange::add_rect(const Rect& rect) {
    add_run(rect.top, rect.left, rect.right);
    add_run(rect.bottom - 1, rect.left, rect.right);
}

Gradient::Gradient(const GradientRange& range) : range_(range) {
    // With no run added the ends are still crossed, and the table is cut down to a single colour.
    if (range_.lowest_ > range_.highest_) range_.lowest_ = range_.highest_ = 0;
    const int length = range_.highest_ - range_.lowest_;
    for (int i = 0; i <= length; ++i) {
        // Taking the last share separately also avoids a division by zero when the length is 0.
        const Fixed share = i == length ? fixed_one - 1 : FixRatio(i, length);
        colours_.push_back(blend_rgb(paint_colours().secondary_colour, paint_colours().current_colour, share));
    }
}

void Gradient::fill_row(int y, int x, std::span<Pixel> colours) const {
    const int last = range_.highest_ - range_.lowest_, step = range_.step_.h;
    int index = range_.position(x, y) - range_.lowest_;
    for (Pixel& colour : colours) {
        colour = colours_[std::clamp(index, 0, last)];
        index += step;
    }
}

}  // namespace velloro
