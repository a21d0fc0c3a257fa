/*
 * Converts points, rectangles and sizes between document and window, and keeps the scroll position
 * within its limits. Points go through an Axis for each direction, built afresh from the
 * document's zoom, scroll and image area, so a result holds only until one of these changes. Sizes
 * ignore scroll and origin and go through scale_size. Layout and scrolling rest on those sizes:
 * image_area must be set before the visible rectangle or the scroll limit means anything.
 */
#include "engine/view/view_mapping.h"

#include "engine/effects/grid.h"

namespace velloro {
namespace {

// The mapping of one coordinate. `unit` is 1 for whole pixels and fixed_one for Fixed ones.
struct Axis {
    // The fields are 64 bits wide so that Fixed values can be multiplied by a zoom factor without
    // overflow; callers narrow the result at the end.
    int64_t magnification;
    int64_t reduction;
    int64_t scroll;
    int64_t origin;

    // Rounds up for odd factors, 3 giving 2, and is 0 for a factor of 1, which needs no rounding.
    static int64_t half(int64_t factor) { return factor == 1 ? 0 : (factor + 1) / 2; }

    int64_t to_window(int64_t value, int64_t unit) const {
        // Adding half the reduction rounds to the nearest window pixel. At reduction 4, scroll 8
        // and origin 10, document 17 gives 10 + 11 / 4 = 12, and 18 gives 10 + 12 / 4 = 13.
        return origin * unit + (value - scroll * unit + half(reduction)) * magnification / reduction;
    }
    // No rounding here, so all window pixels of an enlarged document pixel lead back to it: at
    // magnification 4 and origin 10, window 14 to 17 give scroll + 1.
    int to_doc(int value) const { return saturate32(scroll + (value - origin) * reduction / magnification); }
    Fixed to_doc_fixed(int64_t value) const {
        const int64_t offset = value - origin * fixed_one;
        return saturate32(scroll * fixed_one + (offset + half(magnification)) * reduction / magnification);
    }
};

Axis across(const ImageDoc& doc) {
    return {view_magnification(doc), view_reduction(doc), doc.scroll_h, doc.image_area.left};
}

Axis down(const ImageDoc& doc) {
    return {view_magnification(doc), view_reduction(doc), doc.scroll_v, doc.image_area.top};
}

Point scale_size(Point size, int multiplier, int divisor) {
    // The sign decides which way the divisor's remainder is added: 10 by 1/4 gives 13 / 4 = 3, and
    // -10 gives -3.
    const auto scale = [=](int n) { return (n * multiplier + (n < 0 ? 1 - divisor : divisor - 1)) / divisor; };
    return {scale(size.v), scale(size.h)};
}

Point size_of(const Rect& rect) { return {rect.height(), rect.width()}; }

}  // namespace

Fixed get_view_scale(const ImageDoc& doc) { return FixRatio(view_reduction(doc), view_magnification(doc)); }

Point point_doc_to_window(const ImageDoc& doc, Point point) {
    return {saturate32(down(doc).to_window(point.v, 1)), saturate32(across(doc).to_window(point.h, 1))};
}

Point point_window_to_doc(const ImageDoc& doc, Point point) {
    return {down(doc).to_doc(point.v), across(doc).to_doc(point.h)};
}

Rect rect_doc_to_window(const ImageDoc& doc, const Rect& rect) {
    // Rectangles that share an edge in the document share it in the window too, so neighbouring
    // tile parts meet without a gap or an overlap.
    const Point from = point_doc_to_window(doc, rect.top_left()), to = point_doc_to_window(doc, rect.bottom_right());
    return {from.v, from.h, to.v, to.h};
}

Rect rect_window_to_doc(const ImageDoc& doc, const Rect& rect) {
    const Point from = point_window_to_doc(doc, rect.top_left()), to = point_window_to_doc(doc, rect.bottom_right());
    return {from.v, from.h, to.v, to.h};
}

FixedPoint fixpoint_doc_to_window(const ImageDoc& doc, FixedPoint point) {
    return {saturate32(across(doc).to_window(point.x, fixed_one)), saturate32(down(doc).to_window(point.y, fixed_one))};
}

Point fixpoint_doc_to_window_rounded(const ImageDoc& doc, FixedPoint point) {
    // The shift rounds down, so exact halves go up, also below zero: -1.5 becomes -1.
    const auto round = [](int64_t value) { return static_cast<int>((value + fixed_half) >> 16); };
    return {round(down(doc).to_window(point.y, fixed_one)), round(across(doc).to_window(point.x, fixed_one))};
}

FixedPoint fixpoint_window_to_doc(const ImageDoc& doc, FixedPoint point) {
    return {across(doc).to_doc_fixed(point.x), down(doc).to_doc_fixed(point.y)};
}

FixedPoint point_window_to_doc_fixed(const ImageDoc& doc, Point point) {
    return fixpoint_window_to_doc(doc, {to_fixed(point.h), to_fixed(point.v)});
}

FixedPoint snapped_doc_point(const ImageDoc& doc, Point in_window) {
    FixedPoint point = point_window_to_doc_fixed(doc, in_window);
    // Snapping comes after the conversion because the grid is laid out in document coordinates.
    snap_to_grid(point);
    return point;
}

Point size_window_to_doc(const ImageDoc& doc, Point size) {
    return scale_size(size, view_reduction(doc), view_magnification(doc));
}

Point size_doc_to_window(const ImageDoc& doc, Point size) {
    return scale_size(size, view_magnification(doc), view_reduction(doc));
}

Rect compute_visible_rect(const ImageDoc& doc) {
    // Rounded up, so a document pixel that shows only partly counts: an area 101 wide at
    // magnification 4 shows 26.
    const Point size = size_window_to_doc(doc, size_of(doc.image_area));
    return Rect::at(doc.scroll_h, doc.scroll_v, size.h, size.v);
}

void lay_out_image_area(ImageDoc& doc, const Rect& content) {
    const Point whole = size_doc_to_window(doc, size_of(doc.bounds()));
    const int width = std::min(whole.h, content.width()), height = std::min(whole.v, content.height());
    doc.image_area = Rect::at(content.left + (content.width() - width) / 2,
                              content.top + (content.height() - height) / 2, width, height);
    // The area's size limits the scrolling, so the old position is clamped again once the new area
    // is set.
    set_scroll_position(doc, scroll_position(doc));
}

Point max_scroll_position(const ImageDoc& doc) {
    // In a reduced view the last window pixel may stand for less than a whole block of the picture.
    const Point reach = size_window_to_doc(doc, size_doc_to_window(doc, size_of(doc.bounds())));
    const Point room = reach - size_of(compute_visible_rect(doc));
    return {std::max(room.v, 0), std::max(room.h, 0)};
}

void set_scroll_position(ImageDoc& doc, Point position) {
    const Point limit = max_scroll_position(doc);
    const int step = view_reduction(doc);
    // Whole steps keep window pixels in line with the blocks that the renderer samples, which
    // start at multiples of the reduction.
    doc.scroll_v = std::clamp(position.v, 0, limit.v) / step * step;
    doc.scroll_h = std::clamp(position.h, 0, limit.h) / step * step;
}

void centre_view_on(ImageDoc& doc, Point point) {
    const Rect visible = compute_visible_rect(doc);
    // Near the picture's edge the position is clamped, and the point then stays off the middle.
    set_scroll_position(doc, point - Point{visible.height() / 2, visible.width() / 2});
}

}  // namespace velloro
