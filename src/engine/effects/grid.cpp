/*
 * Works out where the lines of one direction fall, as bands of buffer columns or rows, and paints
 * those bands over an optional background. Drawing takes its settings as an argument, so it serves
 * any grid. Snapping instead reads the one shared settings object that grid_settings hands out by
 * reference, and it uses the exact positions of the lines, not the painted bands.
 */
#include "engine/effects/grid.h"

#include <cmath>
#include <vector>

#include "engine/effects/setting_range.h"

namespace velloro {
namespace {

constexpr float max_origin = 32767;
constexpr int last_unit = 7;

// A run of the buffer's columns or rows.
struct Band {
    int first;
    int end;
};

// In buffer pixels: to the nearest, halves down, and at least one.
int line_width(float thickness, int reduction) {
    // Thickness 5 at reduction 2 gives 2, as 2 is not below 2.5 - 0.5; thickness 2.6 at reduction
    // 1 gives 3.
    const int width = static_cast<int>(thickness) / reduction;
    return std::max(width + (static_cast<float>(width) < thickness / static_cast<float>(reduction) - 0.5f), 1);
}

// Where the lines of one direction fall in a buffer for `length` document pixels from `start`.
std::vector<Band> line_bands(float origin, float spacing, float thickness, int start, int length, int reduction) {
    const int width = line_width(thickness, reduction);
    const float first_line = std::floor((static_cast<float>(start) - origin) / spacing);
    std::vector<Band> bands;
    // The walk starts at the last line at or before `start`, since an earlier one ends further
    // left and adds nothing. With origin 0, spacing 12, thickness 1 and start 0 the edges are
    // -0.5, 11.5 and 23.5: the first band is clipped away, the next are 11 to 12 and 23 to 24.
    // Spacing must be positive, or the edge would not advance to `length`.
    for (float edge = first_line * spacing + origin - thickness * 0.5f - static_cast<float>(start);; edge += spacing) {
        const int line = static_cast<int>(std::floor(edge));
        if (line >= length) return bands;
        const int first = std::max(line, 0) / reduction;
        const int end = std::min(first + std::min(line + width, length) - std::max(line, 0), length / reduction);
        if (first < end) bands.push_back({first, end});
    }
}

Fixed nearest_line(Fixed coordinate, double origin, double spacing) {
    // With origin 0 and spacing 12, a coordinate of 30 lies at 2.5 lines and goes to 24, and -30
    // goes to -24.
    const double lines = (fixed_to_real(coordinate) - origin) / spacing;
    const double nearest = std::copysign(std::ceil(std::abs(lines) - 0.5), lines);  // halves toward zero
    return saturate_real((origin + nearest * spacing) * fixed_one + 0.5);
}

}  // namespace

bool GridSettings::valid() const {
    return within(origin_x, -max_origin, max_origin) && within(origin_y, -max_origin, max_origin) &&
           within(spacing_x, min_length, max_spacing) && within(spacing_y, min_length, max_spacing) &&
           within(thickness, min_length, max_thickness) && within(type, GridType::both, GridType::dots) &&
           within(spacing_x_unit, 1, last_unit) && within(spacing_y_unit, 1, last_unit) &&
           within(thickness_unit, 1, last_unit);
}

GridSettings& grid_settings() {
    static GridSettings settings;
    return settings;
}

void draw_grid_into_buffer(const GridSettings& grid, std::span<Pixel> buffer, const Rect& rect) {
    draw_grid_into_buffer_reduced(grid, buffer, rect, 1);
}

void draw_grid_into_buffer_reduced(const GridSettings& grid, std::span<Pixel> buffer, const Rect& rect, int reduction) {
    const int width = rect.width() / reduction, height = rect.height() / reduction;
    const auto fill = [&](Band rows, Band columns, Pixel colour) {
        for (int y = rows.first; y < rows.end; ++y) {
            std::ranges::fill(buffer.subspan(y * width + columns.first, columns.end - columns.first), colour);
        }
    };
    const Band all_rows{0, height}, all_columns{0, width};
    // The background covers the whole buffer, so it has to come before the lines. Without it the
    // pixels between the lines keep what the buffer held.
    if (!grid.transparent) fill(all_rows, all_columns, grid.background_colour);

    std::vector<Band> verticals, horizontals;
    if (grid.type != GridType::horizontal) {
        verticals = line_bands(grid.origin_x, grid.spacing_x, grid.thickness, rect.left, rect.width(), reduction);
    }
    if (grid.type != GridType::vertical) {
        horizontals = line_bands(grid.origin_y, grid.spacing_y, grid.thickness, rect.top, rect.height(), reduction);
    }
    // Dots pass both tests above, so both lists are filled, and just their crossings are painted.
    if (grid.type == GridType::dots) {
        for (const Band rows : horizontals) {
            for (const Band columns : verticals) fill(rows, columns, grid.line_colour);
        }
        return;
    }
    for (const Band columns : verticals) fill(all_rows, columns, grid.line_colour);
    for (const Band rows : horizontals) fill(rows, all_columns, grid.line_colour);
}

void snap_to_grid(FixedPoint& point) {
    const GridSettings& grid = grid_settings();
    if (!grid.grid_shown || grid.type == GridType::dots) return;
    // Each axis snaps by itself: with vertical lines alone y stays free, and with both kinds the
    // point lands on a crossing.
    if (grid.type != GridType::horizontal) point.x = nearest_line(point.x, grid.origin_x, grid.spacing_x);
    if (grid.type != GridType::vertical) point.y = nearest_line(point.y, grid.origin_y, grid.spacing_y);
}

}  // namespace velloro
