/*
 * Mirrors a rectangle of the picture or of its floater by exchanging pixels in pairs across the
 * middle. The undo copy is made before any row is written. In the picture only the colours move
 * and the mask stays where it is, while a floater's mask and outlines turn with its pixels.
 */
#include "engine/effects/flip.h"

#include "engine/image/undo.h"
#include "resources/effects/messages.h"

namespace velloro {
namespace {

// Exchanges only the chosen bits and leaves the others in place. With a = 1100, b = 1010 and bits
// = 0011 the difference is 0010, which gives a = 1110 and b = 1000.
void exchange_bits(Pixel& a, Pixel& b, Pixel bits) {
    const Pixel difference = (a ^ b) & bits;
    a ^= difference;
    b ^= difference;
}

void flip_rows_horizontal(TiledStore& canvas, const Rect& rect, Pixel bits, Progress& progress) {
    const ProgressScope display(progress, Message::flipping_horizontally);
    std::vector<Pixel> row(rect.width());
    for (int y = rect.top; y < rect.bottom; ++y) {
        read_pixel_row(canvas, y, rect.left, row);
        // Stops at half the width, as going on would exchange each pair back. In a row of 5 the
        // middle pixel stays.
        for (size_t x = 0; x < row.size() / 2; ++x) exchange_bits(row[x], row[row.size() - 1 - x], bits);
        write_pixel_row(canvas, y, rect.left, row);
        progress.step(y - rect.top, rect.height());
    }
}

void flip_rows_vertical(TiledStore& canvas, const Rect& rect, Pixel bits, Progress& progress) {
    const ProgressScope display(progress, Message::flipping_vertically);
    std::vector<Pixel> upper(rect.width()), lower(rect.width());
    // The two rows close in on each other until they meet: a height of 5 exchanges rows 0 and 4,
    // then 1 and 3, and leaves row 2 alone.
    for (int top = rect.top, bottom = rect.bottom - 1; top < bottom; ++top, --bottom) {
        read_pixel_row(canvas, top, rect.left, upper);
        read_pixel_row(canvas, bottom, rect.left, lower);
        for (size_t x = 0; x < upper.size(); ++x) exchange_bits(upper[x], lower[x], bits);
        write_pixel_row(canvas, top, rect.left, upper);
        write_pixel_row(canvas, bottom, rect.left, lower);
        progress.step(top - rect.top, rect.height() / 2);
    }
}

// Outline points are measured from the floater's edge, so x becomes width - x: at a width of 100,
// 30 goes to 70 and 0 to 100. The subtraction saturates, so a far-off point stops at the limit and
// does not wrap round.
void mirror_paths(ImageDoc& floater, FlipAxis axis) {
    const Fixed width = to_fixed(floater.width), height = to_fixed(floater.height);
    for (Outline& outline : floater.outlines) {
        for_each_outline_point(outline, [&](FixedPoint p) {
            return axis == FlipAxis::horizontal ? FixedPoint{subtract_saturated(width, p.x), p.y}
                                                : FixedPoint{p.x, subtract_saturated(height, p.y)};
        });
    }
}

}  // namespace

void flip_target(const EffectTarget& target, FlipAxis axis, Progress& progress) {
    if (target.rect.empty()) return;
    ImageDoc& doc = *target.doc;
    const auto flip_rows = axis == FlipAxis::horizontal ? flip_rows_horizontal : flip_rows_vertical;
    save_undo_target(target, progress);
    if (target.on_floater()) {
        // The outlines have to be saved apart from the pixels, and before mirror_paths changes
        // them in place.
        save_undo_outlines(doc);
        flip_rows(target.image->canvas, target.rect, mask_bits | colour_bits, no_progress());
        mirror_paths(*target.image, axis);
    } else {
        flip_rows(doc.canvas, target.rect, colour_bits, progress);
        doc.changed = true;
    }
}

}  // namespace velloro
