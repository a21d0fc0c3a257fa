/*
 * Fills the target with one colour or a grid; each grid row is drawn as a rectangle one pixel high
 * at its document position, so lines meet across rows.
 */
#include "engine/effects/paint_over.h"

#include "resources/common.h"

namespace velloro {

Result<> fill_target(EffectRun& run, Pixel colour) {
    return run.transform_pixels(Message::filling, [=](Pixel) { return colour; });
}

Result<> paint_grid(EffectRun& run, const GridSettings& grid) {
    return run.transform_rows(Message::filling, [&](int y, std::span<Pixel> row) {
        draw_grid_into_buffer(grid, row, Rect::at(run.rect().left, y, run.rect().width(), 1));
    });
}

}  // namespace velloro
