// Ways into the pixels of a store. None of them saves anything for undo.
#pragma once

#include "base/pixel_image.h"
#include "base/progress.h"
#include "engine/image/tiled_store.h"

namespace velloro {

// The fast way over a rectangle, which is clipped to the store: calls visit(run, y, x) for each row of each tile, with
// the pixels in place. The order is tile by tile, not row by row.
template <class Visit>
void read_runs(const TiledStore& store, const Rect& rect, Visit visit) {
    for_each_tile(rect.intersect(store.bounds()), [&](int column, int row, const Rect& part) {
        const Pixel* run = &store.read_tile(column, row)[index_in_tile(part.left, part.top)];
        for (int y = 0; y < part.height(); ++y) {
            visit(std::span<const Pixel>(run + y * tile_size, part.width()), part.top + y, part.left);
        }
    });
}

template <class Visit>
void edit_runs(TiledStore& store, const Rect& rect, Visit visit) {
    for_each_tile(rect.intersect(store.bounds()), [&](int column, int row, const Rect& part) {
        Pixel* run = &store.write_tile(column, row)[index_in_tile(part.left, part.top)];
        for (int y = 0; y < part.height(); ++y) {
            visit(std::span<Pixel>(run + y * tile_size, part.width()), part.top + y, part.left);
        }
    });
}

// The same, telling how far it is.
template <class Visit>
void edit_runs(TiledStore& store, const Rect& rect, Progress& progress, Visit visit) {
    const Rect inside = rect.intersect(store.bounds());
    for_each_tile(inside, [&](int, int, const Rect& part) {
        edit_runs(store, part, visit);
        if (part.right == inside.right) progress.step(part.bottom - inside.top, inside.height());
    });
}

// As many pixels as the span holds, from (x, y) on. What lies outside the store is skipped, on both sides.
void read_pixel_row(const TiledStore& store, int y, int x, std::span<Pixel> pixels);
void write_pixel_row(TiledStore& store, int y, int x, std::span<const Pixel> pixels);
void read_pixel_column(const TiledStore& store, int y, int x, std::span<Pixel> pixels);
void write_pixel_column(TiledStore& store, int y, int x, std::span<const Pixel> pixels);

// Zeros outside the store.
PixelImage read_pixel_rect(const TiledStore& store, const Rect& rect);
// The top left of the pixels goes to `at`.
void write_pixel_rect(TiledStore& store, Point at, const PixMap& pixels);
// Between two stores; the top left of the rectangle goes to `at`.
void copy_pixel_rect(const TiledStore& source, const Rect& rect, TiledStore& destination, Point at,
                     Progress& progress = no_progress());

// The coordinates are clamped to the store.
Pixel get_pixel(const TiledStore& store, int x, int y);

// Blends all four bytes of the four pixels around (x, y). The centre of pixel (0, 0) is at (0.5, 0.5).
Pixel sample_bilinear(const TiledStore& store, Fixed x, Fixed y);

// The same over any source: pixel_at(x, y) gets coordinates inside width x height.
template <class PixelAt>
Pixel sample_bilinear(int width, int height, Fixed x, Fixed y, PixelAt pixel_at) {
    const auto place = [](Fixed value, int size) {
        return std::max(std::min(subtract_saturated(value, fixed_half), to_fixed(size - 1) - 1), 0);
    };
    x = place(x, width);
    y = place(y, height);
    const int left = fixed_floor(x), right = std::min(left + 1, width - 1);
    const int top = fixed_floor(y), bottom = std::min(top + 1, height - 1);
    const Pixel p00 = pixel_at(left, top), p01 = pixel_at(right, top);
    const Pixel p10 = pixel_at(left, bottom), p11 = pixel_at(right, bottom);

    const auto mix = [](int a, int b, Fixed position) { return a + (((b - a) * (position & 0xFFFE)) >> 16); };
    Pixel result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const auto byte = [shift](Pixel p) { return static_cast<int>(p >> shift & 0xFF); };
        result |= static_cast<Pixel>(mix(mix(byte(p00), byte(p10), y), mix(byte(p01), byte(p11), y), x)) << shift;
    }
    return result;
}

}  // namespace velloro
