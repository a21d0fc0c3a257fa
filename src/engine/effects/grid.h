// Grids: one that the screen shows over the picture and that tools snap to, and one that an effect paints.
#pragma once

#include <span>

#include "base/geometry.h"
#include "base/pixel.h"

namespace velloro {

enum class GridType : int { both = 1, vertical, horizontal, dots };

// Lengths are in document pixels. The units only choose how the dialog shows them.
struct GridSettings {
    static constexpr float min_length = 0.9f;
    static constexpr float max_spacing = 16383;
    static constexpr float max_thickness = 1638.3f;

    float origin_x = 0;
    float origin_y = 0;
    float spacing_x = 12;
    float spacing_y = 12;
    float thickness = 1;
    Pixel line_colour = 0x008080FF;
    Pixel background_colour = white_pixel;
    GridType type = GridType::both;
    int spacing_x_unit = 1;
    int spacing_y_unit = 1;
    int thickness_unit = 1;
    bool transparent = false;  // only the lines are drawn
    bool grid_shown = false;   // of the screen's grid: it is displayed, and snapping is on

    bool valid() const;
};

// The grid of the screen.
GridSettings& grid_settings();

// The buffer holds the pixels of a rectangle of the document, row by row. The colours are stored with their top bytes.
void draw_grid_into_buffer(const GridSettings& grid, std::span<Pixel> buffer, const Rect& rect);

// The same for a buffer of (width / reduction) x (height / reduction) pixels.
void draw_grid_into_buffer_reduced(const GridSettings& grid, std::span<Pixel> buffer, const Rect& rect, int reduction);

// Moves a point of the document to the nearest lines of the screen's grid, while that is shown.
void snap_to_grid(FixedPoint& point);

}  // namespace velloro
