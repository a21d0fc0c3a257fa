#include "engine/brush/displacement.h"

#include "engine/brush/clone_source.h"
#include "engine/brush/grain.h"
#include "engine/brush/paint_methods.h"
#include "engine/image/undo.h"

namespace velloro {
namespace {

// Calls visit(x, coverage) for the pixels of row y that the dab covers within the part, from left to right.
template <class Visit>
void for_each_covered_pixel(const Dab& dab, int y, const Rect& part, Visit visit) {
    const Rect rect = dab.rect();
    const DabMask::Row row = dab.mask.row(y - rect.top);
    const int first = rect.left + row.first, right = std::min(rect.left + row.end(), part.right);
    for (int x = std::max(first, part.left); x < right; ++x) {
        if (row.coverage[x - first] != 0) visit(x, row.coverage[x - first]);
    }
}

// The move for each unit of a weight, such that the largest weight moves by strength A times the dab's size.
FixedPoint move_per_weight(const Dab& dab, Fixed angle, Fixed largest_weight) {
    const Fixed furthest = FixMul(dab.strengths.a.fixed, dab.size);
    return {FixDiv(FixMul(furthest, fixed_cos(angle)), largest_weight),
            FixDiv(FixMul(furthest, fixed_sin(angle)), largest_weight)};
}

class Push {
public:
    Push(const ImageDoc& doc, const Dab& dab, int method)
        : doc_(doc),
          dab_(dab),
          mode_(mask_mode_of(doc)),
          grainy_(method == Method::grain_push || method == Method::hard_grain_push),
          smooth_(method == Method::push || method == Method::grain_push),
          move_(move_per_weight(dab, *dab.stroke_angle, weight(255, 255, 255))) {}

    Pixel pushed_pixel(Pixel pixel, int x, int y, int coverage) const {
        const int by_mask = mask_weight(mode_, pixel);
        if (by_mask == 0) return pixel;
        const int grain = grainy_ ? grain_buffer().at(y + grain_offset().v, x + grain_offset().h) : 0;
        const int64_t amount = weight(coverage, grain, by_mask);

        // The same half pixel finds a pixel's centre for the blend, and rounds for the plain copy.
        const Fixed from_x = saturate32(to_fixed(x) + fixed_half - ((amount * move_.x) >> 16));
        const Fixed from_y = saturate32(to_fixed(y) + fixed_half - ((amount * move_.y) >> 16));
        const Pixel sample = smooth_ ? sample_image_bilinear(doc_, from_x, from_y)
                                     : get_image_pixel(doc_, fixed_floor(from_x), fixed_floor(from_y));
        const Strength& tint = dab_.strengths.b;
        const int fraction = static_cast<int>(grainy_ ? (amount * tint.x258) >> 8 : coverage * tint.x257);
        return keep_mask(blend_rgb(sample, dab_.colour, fraction), pixel);
    }

private:
    int weight(int coverage, int grain, int by_mask) const {
        if (mode_ == MaskMode::none) return coverage * (grainy_ ? grain : 256);
        return grainy_ ? (coverage * grain * by_mask) >> 8 : coverage * by_mask;
    }

    const ImageDoc& doc_;
    const Dab& dab_;
    MaskMode mode_;
    bool grainy_;
    bool smooth_;
    FixedPoint move_;
};

}  // namespace

void walk_dab_tiles_direct(ImageDoc& doc, const Dab& dab) {
    const Rect part = dab.rect().intersect(doc.bounds());
    const Push push(doc, dab, paint_method_routines().method);

    // Into a copy, so that a dab never samples its own result.
    PixelImage pushed = read_pixel_rect(doc.canvas, part);
    for (int y = part.top; y < part.bottom; ++y) {
        for_each_covered_pixel(dab, y, part, [&](int x, int coverage) {
            Pixel& pixel = pushed.at(x - part.left, y - part.top);
            pixel = push.pushed_pixel(pixel, x, y, coverage);
        });
    }
    doc.changed = true;
    touch_rect_for_undo(doc, part);
    write_pixel_rect(doc.canvas, part.top_left(), pushed.pixmap());
}

void span_dab_clone_copy(ImageDoc& doc, const Dab& dab, const Rect& part) {
    const ImageDoc& source = *clone_state().clone_source_doc;
    const Point offset = clone_state().clone_offset;
    const FixedPoint move = move_per_weight(dab, current_variant_dab_block().start_angle, to_fixed(255));
    doc.changed = true;
    for_each_tile(part.intersect(doc.bounds()), [&](int column, int row, const Rect& in_tile) {
        for (int y = in_tile.bottom - 1; y >= in_tile.top; --y) {
            for_each_covered_pixel(dab, y, in_tile, [&](int x, int coverage) {
                const FixedPoint from =
                    moved_by({to_fixed(x + offset.h), to_fixed(y + offset.v)}, -coverage * move.x, -coverage * move.y);
                const Pixel sample = sample_image_bilinear(source, from.x, from.y);
                // Asked for anew each time: the samples of a large dab range over more tiles than are sure to stay.
                Pixel& pixel = touch_tile_for_undo(doc, column, row)[index_in_tile(x, y)];
                pixel = keep_mask(sample, pixel);
            });
        }
    });
}

}  // namespace velloro
