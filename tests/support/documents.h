// Documents for tests, made from and turned into plain pictures.
#pragma once

#include "engine/image/image_doc.h"
#include "engine/image/tile_pool.h"

namespace velloro {

// Shrinks the pool for a while, so that a small picture is paged through the swap file.
class ScopedTilePool {
public:
    explicit ScopedTilePool(int tiles = tiles_kept) { set_tile_pool_target(tiles); }
    ScopedTilePool(const ScopedTilePool&) = delete;
    ~ScopedTilePool() { set_tile_pool_target(saved_target_); }

private:
    int saved_target_ = tile_pool_target();
};

inline ImageDocPtr make_doc(const PixelImage& image) {
    ImageDocPtr doc = new_image_doc(image.height(), image.width());
    write_pixel_rect(doc->canvas, {}, image.pixmap());
    doc->paper_colour = white_pixel;
    return doc;
}

inline ImageDocPtr make_doc(int width, int height, Pixel fill = mask_bits | white_pixel) {
    return make_doc(PixelImage(width, height, fill));
}

inline PixelImage pixels_of(const TiledStore& store) { return read_pixel_rect(store, store.bounds()); }
inline PixelImage pixels_of(const ImageDoc& doc) { return pixels_of(doc.canvas); }

// No two pixels of it are alike, up to 4096 pixels a side. Nothing is selected.
inline PixelImage numbered_image(int width, int height) {
    PixelImage image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) image.at(x, y) = mask_bits | static_cast<Pixel>(y << 12 | x);
    }
    return image;
}

}  // namespace velloro
