// How a document's pixels map to its window at each zoom level and scroll position.
#pragma once

#include "engine/image/image_doc.h"

namespace velloro {

// A positive level enlarges by its factor, a negative one reduces by it. Every factor divides the tile size.
constexpr int zoom_factor(int level) {
    constexpr std::array zoom_factors{1, 2, 3, 4, 5, 6, 8, 10, 12};
    return zoom_factors[level < 0 ? -level : level];
}

// At least one of these is 1.
inline int view_magnification(const ImageDoc& doc) { return zoom_factor(std::max(doc.zoom, 0)); }
inline int view_reduction(const ImageDoc& doc) { return zoom_factor(std::min(doc.zoom, 0)); }

Fixed get_view_scale(const ImageDoc& doc);  // document pixels for each window pixel

Point point_doc_to_window(const ImageDoc& doc, Point point);
Point point_window_to_doc(const ImageDoc& doc, Point point);
Rect rect_doc_to_window(const ImageDoc& doc, const Rect& rect);  // corner by corner
Rect rect_window_to_doc(const ImageDoc& doc, const Rect& rect);

// Results that are FixedPoints saturate.
FixedPoint fixpoint_doc_to_window(const ImageDoc& doc, FixedPoint point);
Point fixpoint_doc_to_window_rounded(const ImageDoc& doc, FixedPoint point);
FixedPoint fixpoint_window_to_doc(const ImageDoc& doc, FixedPoint point);
FixedPoint point_window_to_doc_fixed(const ImageDoc& doc, Point point);
FixedPoint snapped_doc_point(const ImageDoc& doc, Point in_window);  // on the grid, while that is shown

// Sizes and distances, rounded away from zero.
Point size_window_to_doc(const ImageDoc& doc, Point size);
Point size_doc_to_window(const ImageDoc& doc, Point size);

// What the image area shows. It may reach a little beyond the picture.
Rect compute_visible_rect(const ImageDoc& doc);

// The marquee or the floater, in the window.
inline Rect selection_window_rect(const ImageDoc& doc) { return rect_doc_to_window(doc, doc.selection_rect); }

// Sets image_area to the content rectangle, or centres it there when the picture is smaller.
void lay_out_image_area(ImageDoc& doc, const Rect& content);

inline Point scroll_position(const ImageDoc& doc) { return {doc.scroll_v, doc.scroll_h}; }
Point max_scroll_position(const ImageDoc& doc);

// Keeps the view inside the picture, and a reduced one on a multiple of its factor.
void set_scroll_position(ImageDoc& doc, Point position);

// Scrolls so that the point of the document comes as near to the middle as it can.
void centre_view_on(ImageDoc& doc, Point point);

}  // namespace velloro
