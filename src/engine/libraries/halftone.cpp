#include "engine/libraries/halftone.h"

#include <cmath>
#include <numbers>
#include <numeric>

#include "base/sort.h"
#include "engine/image/tile_pool.h"
#include "engine/libraries/paper_record.h"

namespace velloro {
namespace {

using std::numbers::pi;

double spot_round_inverted_corners(double x, double y) {
    const float beyond_rim = static_cast<float>(std::sqrt(x * x + y * y) - 1);
    if (beyond_rim <= -0.1) return beyond_rim;
    const double to_side = 1 - std::abs(x), to_top = 1 - std::abs(y);
    return 1.1 - std::sqrt(to_side * to_side + to_top * to_top);
}

// x and y run from about -1 to 1 across a cell.
double spot_value(SpotType type, double x, double y) {
    switch (type) {
    case SpotType::sine_sum: return (std::sin(pi * x) + std::sin(pi * y)) / 2;
    case SpotType::round_inverted_corners: return spot_round_inverted_corners(x, y);
    case SpotType::line: return 1 - std::abs(y);
    case SpotType::diamond: return 1 - (std::abs(x) + std::abs(y)) / 2;
    case SpotType::cross: return 1 - std::min(std::abs(x), std::abs(y));
    case SpotType::round: return 1 - std::sqrt(x * x + y * y);
    case SpotType::ellipse_sine: return (0.9 * std::sin(pi * x) + 1.1 * std::sin(pi * y)) / 2;
    case SpotType::diagonal: return x + y;
    }
    return 0;
}

int floor_quotient(int dividend, int divisor) { return dividend / divisor - (dividend % divisor < 0 ? 1 : 0); }
int floor_remainder(int dividend, int divisor) { return dividend - floor_quotient(dividend, divisor) * divisor; }

// The screen's cells: squares whose sides are the steps (h, g) and (g, -h), in columns and rows.
class CellLattice {
public:
    CellLattice(float size, float angle)
        : g_(static_cast<int>(std::lround(size * std::cos(double{angle})))),
          h_(static_cast<int>(std::lround(size * std::sin(double{angle})))) {
        if (g_ == 0 && h_ == 0) g_ = 1;
        divisor_ = std::gcd(g_, h_);
        const int first = (g_ + h_) / divisor_ / 2;
        origin_ = {divisor_ * first, g_ - divisor_ * (first + 1)};
    }

    int cell_pixels() const { return g_ * g_ + h_ * h_; }
    int tile_side() const { return cell_pixels() / divisor_; }  // after which the screen repeats both ways

    // The same for pixels at the same place in their cells: 0 to cell_pixels - 1.
    int index_of(Point pixel) const {
        const Along along = project(pixel);
        return floor_remainder(along.first, cell_pixels()) + floor_remainder(along.second, cell_pixels()) / tile_side();
    }

    // Where the pixel's centre lies in its cell, from about -1 to 1 each way.
    std::pair<double, double> place_of(Point pixel) const {
        const Along along = project(pixel);
        const int a = floor_quotient(along.first, cell_pixels()), b = floor_quotient(along.second, cell_pixels());
        const double x = pixel.h - (h_ * a + g_ * b) + 0.5, y = pixel.v - (g_ * a - h_ * b) + 0.5;
        const double angle = std::atan2(h_, g_), side = std::sqrt(cell_pixels());
        const double c = std::cos(angle) / side, s = std::sin(angle) / side;
        return {(c * x - s * y) * 2 - 1, (s * x + c * y) * 2 - 1};
    }

private:
    // Distances along the two sides; a whole side is cell_pixels long.
    struct Along {
        int first;
        int second;
    };

    Along project(Point p) const { return {origin_.first + p.v * g_ + p.h * h_, origin_.second + p.h * g_ - p.v * h_}; }

    int g_;
    int h_;
    int divisor_;
    Along origin_;
};

struct HalftoneCellEntry {
    int index;
    float value;
    float tie_angle;
};

// With its tolerance this is no strict order, so the result depends on the sort, and std::sort must not be used.
bool compare_spot_entries(const HalftoneCellEntry& a, const HalftoneCellEntry& b) {
    constexpr double tolerance = 0.001;
    if (a.value > b.value + tolerance) return true;
    if (a.value < b.value - tolerance) return false;
    return a.tie_angle > b.tie_angle;
}

// For each index, 1 to 255 by its rank in the spot. `pixels` has a pixel of each index.
Bytes rank_thresholds(const CellLattice& lattice, SpotType type, const std::vector<std::optional<Point>>& pixels) {
    const int count = lattice.cell_pixels();
    std::vector<HalftoneCellEntry> entries;
    for (int index = 0; index < count; ++index) {
        const auto [u, v] = lattice.place_of(*pixels[index]);
        const double value = spot_value(type, static_cast<float>(u), static_cast<float>(v));
        const double tie_angle = u == 0 && v == 0 ? 0 : std::atan2(v, u);
        entries.push_back({index, static_cast<float>(value), static_cast<float>(tie_angle)});
    }
    sort_far_array(std::span(entries), compare_spot_entries);

    Bytes thresholds(count);
    for (int place = 0; place < count; ++place) {
        thresholds[entries[place].index] = static_cast<uint8_t>((place + 1) * 256 / (count + 1));
    }
    return thresholds;
}

std::optional<GrainTile> build_threshold_cell(const HalftoneSettings& settings) {
    const CellLattice lattice(settings.size, settings.angle);
    const int side = lattice.tile_side();
    if (!paper_fits_library(side, side)) return std::nullopt;
    const std::optional<MemoryClaim> claim = claim_memory(side * side);
    if (!claim) return std::nullopt;

    // The first rows of the tile show every index.
    std::vector<std::optional<Point>> pixels(lattice.cell_pixels());
    for (int i = 0, missing = lattice.cell_pixels(); missing > 0; ++i) {
        const Point pixel{i / side, i % side};
        std::optional<Point>& first = pixels[lattice.index_of(pixel)];
        if (first) continue;
        first = pixel;
        --missing;
    }

    const Bytes thresholds = rank_thresholds(lattice, settings.type, pixels);
    GrainTile tile{side, side, Bytes(side * side)};
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) tile.values[y * side + x] = thresholds[lattice.index_of({y, x})];
    }
    return tile;
}

// One whose tile is smaller. Nothing for an upright screen.
std::optional<float> simpler_angle(float angle) {
    const auto eighth_turns = [](double count) { return static_cast<float>(count * pi / 4); };
    if (angle == 0 || angle == eighth_turns(2)) return std::nullopt;
    if (angle == eighth_turns(1)) return 0;
    if (angle == eighth_turns(3)) return eighth_turns(2);
    int nearest = 0;
    while (nearest < 3 && angle >= eighth_turns(nearest + 0.5)) ++nearest;
    return eighth_turns(nearest);
}

}  // namespace

std::optional<GrainTile> build_halftone_cell(HalftoneSettings settings) {
    while (true) {
        if (std::optional<GrainTile> tile = build_threshold_cell(settings)) return tile;
        const std::optional<float> angle = simpler_angle(settings.angle);
        if (!angle) return std::nullopt;
        settings.angle = *angle;
    }
}

}  // namespace velloro
