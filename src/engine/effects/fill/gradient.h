// A straight run of colour from the secondary colour to the current one.
#pragma once

#include <span>
#include <vector>

#include "base/geometry.h"
#include "base/pixel.h"

namespace velloro {

// Where the current colour lies. The codes are stored in recorded scripts.
enum class GradientType : int { top, top_right, right, bottom_right, bottom, bottom_left, left, top_left };

// How far an area reaches in a gradient's direction.
class GradientRange {
public:
    // A diagonal gradient spans the runs that are added; any other the bounds.
    GradientRange(GradientType type, const Rect& bounds);
    static GradientRange of_rect(GradientType type, const Rect& rect);

    bool needs_runs() const { return step_.h != 0 && step_.v != 0; }
    void add_run(int y, int left, int right);  // column `right` lies outside it

private:
    friend class Gradient;

    int position(int x, int y) const { return x * step_.h + y * step_.v; }
    void add_rect(const Rect& rect);

    Point step_;  // toward the current colour
    int lowest_ = fixed_max;
    int highest_ = fixed_min;
};

class Gradient {
public:
    explicit Gradient(const GradientRange& range);

    // The colours from (x, y) on. Beyond the range they are those of its ends.
    void fill_row(int y, int x, std::span<Pixel> colours) const;

private:
    GradientRange range_;
    std::vector<Pixel> colours_;  // for each position of the range
};

}  // namespace velloro
