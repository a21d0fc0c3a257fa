/*
 * Moves pixels between tiled stores and flat memory, so that callers need not know where one tile
 * ends and the next begins. The row, column and rectangle functions let read_runs or edit_runs cut
 * the area into runs, and use the coordinates that come with each run to find its place in the
 * flat buffer. The single-pixel functions go to the tile directly.
 */
#include "engine/image/pixel_access.h"

namespace velloro {
namespace {

// Takes y before x, as the functions below do, whereas Rect::at wants x first.
Rect row_rect(int y, int x, size_t count) { return Rect::at(x, y, static_cast<int>(count), 1); }
Rect column_rect(int y, int x, size_t count) { return Rect::at(x, y, 1, static_cast<int>(count)); }

}  // namespace

void read_pixel_row(const TiledStore& store, int y, int x, std::span<Pixel> pixels) {
    read_runs(store, row_rect(y, x, pixels.size()),
              [&](std::span<const Pixel> run, int, int left) { std::ranges::copy(run, &pixels[left - x]); });
}

void write_pixel_row(TiledStore& store, int y, int x, std::span<const Pixel> pixels) {
    edit_runs(store, row_rect(y, x, pixels.size()),
              [&](std::span<Pixel> run, int, int left) { std::copy_n(&pixels[left - x], run.size(), run.begin()); });
}

void read_pixel_column(const TiledStore& store, int y, int x, std::span<Pixel> pixels) {
    // The rectangle is one pixel wide, so each run holds a single pixel.
    read_runs(store, column_rect(y, x, pixels.size()),
              [&](std::span<const Pixel> run, int row, int) { pixels[row - y] = run[0]; });
}

void write_pixel_column(TiledStore& store, int y, int x, std::span<const Pixel> pixels) {
    edit_runs(store, column_rect(y, x, pixels.size()),
              [&](std::span<Pixel> run, int row, int) { run[0] = pixels[row - y]; });
}

PixelImage read_pixel_rect(const TiledStore& store, const Rect& rect) {
    if (rect.empty()) return {};
    PixelImage image(rect.width(), rect.height());
    read_runs(store, rect, [&](std::span<const Pixel> run, int y, int x) {
        std::ranges::copy(run, &image.at(x - rect.left, y - rect.top));
    });
    return image;
}

void write_pixel_rect(TiledStore& store, Point at, const PixMap& pixels) {
    const Rect rect = Rect::at(at.h, at.v, pixels.bounds.width(), pixels.bounds.height());
    edit_runs(store, rect, [&](std::span<Pixel> run, int y, int x) {
        // The source bounds need not start at 0. With bounds.top 10 and at.v 50, picture row 53
        // comes from source row 13.
        std::copy_n(&pixels.row(pixels.bounds.top + y - at.v)[x - at.h], run.size(), run.begin());
    });
}

void copy_pixel_rect(const TiledStore& source, const Rect& rect, TiledStore& destination, Point at,
                     Progress& progress) {
    // Leads from a destination pixel back to its source. If rect.left is 100 and at.h is 30,
    // shift.h is 70, and column 35 is read from column 105.
    const Point shift = rect.top_left() - at;
    edit_runs(destination, Rect::at(at.h, at.v, rect.width(), rect.height()), progress,
              [&](std::span<Pixel> run, int y, int x) { read_pixel_row(source, y + shift.v, x + shift.h, run); });
}

Pixel get_pixel(const TiledStore& store, int x, int y) {
    // The store must hold at least one pixel, since clamp needs an upper limit no lower than 0.
    x = std::clamp(x, 0, store.width() - 1);
    y = std::clamp(y, 0, store.height() - 1);
    return store.read_tile(x / tile_size, y / tile_size)[index_in_tile(x, y)];
}

Pixel sample_bilinear(const TiledStore& store, Fixed x, Fixed y) {
    // The four pixels nearly always share a tile.
    Point loaded{-1, -1};
    const Pixel* tile = nullptr;
    return sample_bilinear(store.width(), store.height(), x, y, [&](int h, int v) {
        const Point wanted{v / tile_size, h / tile_size};
        // The tile is looked up again only when a neighbour falls in a different one, as happens
        // for samples that straddle a tile border.
        if (!tile || wanted != loaded) tile = store.read_tile(wanted.h, wanted.v).data();
        loaded = wanted;
        return tile[index_in_tile(h, v)];
    });
}

}  // namespace velloro
