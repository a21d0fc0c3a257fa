/*
 * Draws outlines over the picture in a document window and works out which parts of the window
 * they cover. Points pass from fixed document coordinates to rounded window pixels in draw_path,
 * which the ants, the trails and the drag frames share. The handles are painted after the ants,
 * unless a drag has hidden them through a flag common to all documents. Tool marks set their pen
 * through MarkPen, and RubberFigure removes a figure by inverting it a second time.
 */
#include "app/outlines/outline_view.h"

#include "app/document/documents.h"
#include "app/document/redraw.h"
#include "app/document/tools.h"
#include "engine/outlines/handles.h"
#include "engine/view/view_mapping.h"

namespace velloro {
namespace {

constexpr int handle_reach = 2;  // from a handle's middle pixel to its edge

bool handles_hidden = false;

void draw_outline(const ImageDoc& doc, const Outline& outline, FixedPoint offset) {
    for_each_contour(outline, [&](const Outline& contour) { draw_path(doc, contour.points, offset); });
}

void use_plain_colours() {
    RGBForeColor(black_pixel);
    RGBBackColor(white_pixel);
}

}  // namespace

void draw_path(const ImageDoc& doc, std::span<const FixedPoint> points, FixedPoint offset) {
    // Points that round to the same pixel as the one before are skipped. When inverting, a line
    // drawn again on its own pixel would cancel it; zoomed out, many points fall together like
    // this. A path that stays on one pixel draws nothing.
    std::optional<Point> last;
    for (const FixedPoint point : points) {
        const Point at =
            fixpoint_doc_to_window_rounded(doc, {add_saturated(point.x, offset.x), add_saturated(point.y, offset.y)});
        if (!last) MoveTo(at);
        if (last && at != *last) LineTo(at);
        last = at;
    }
}

void draw_outline_list_in_view(const OutlineList& list, Point offset, const AntsInks& inks) {
    const ImageDoc& doc = *current_doc();
    for (const Outline& outline : list) {
        if (!outline.selected && tool_kind() != ToolKind::outline_selection) continue;
        const MapInk& ink = outline.polarity ? inks.cut_out : inks.plain;
        PenPat(ink.pattern);
        RGBForeColor(ink.fore);
        RGBBackColor(ink.back);
        draw_outline(doc, outline, {to_fixed(offset.h), to_fixed(offset.v)});
    }
    use_plain_colours();
    draw_selection_handles(doc);  // the ants pass under them
}

void draw_outline_list_offset(const OutlineList& list, FixedPoint offset) {
    PenMode(TransferMode::pat_xor);
    // The lines are inverted, so a second call with the same list and offset takes them away
    // again.
    for (const Outline& outline : list) draw_outline(*current_doc(), outline, offset);
}

void draw_selection_handles(const ImageDoc& doc) {
    if (handles_hidden || tool_kind() != ToolKind::outline_selection) return;
    const MarkPen pen(doc, TransferMode::copy, black_pattern);
    for (const Outline& outline : doc.outlines) {
        for (int handle = 0; outline.selected && handle < handle_count; ++handle) {
            const Rect square = handle_square(doc, handle_position(outline.bounds, handle));
            PaintRect(square);
            // The inside is cleared to the background, which MarkPen has made white, leaving a
            // black border one pixel wide.
            EraseRect(square.inset(1, 1));
        }
    }
}

void set_handles_hidden(const ImageDoc& doc, bool hidden) {
    // The flag is set before the area is invalidated, and the redraw that follows reads it.
    handles_hidden = hidden;
    invalidate_outlines(doc);
}

Rect handle_square(const ImageDoc& doc, FixedPoint point) {
    return Rect::around(fixpoint_doc_to_window_rounded(doc, point), handle_reach);
}

Rect outline_window_rect(const ImageDoc& doc, const LongRect& bounds) {
    const Point first = fixpoint_doc_to_window_rounded(doc, {bounds.left, bounds.top});
    const Point last = fixpoint_doc_to_window_rounded(doc, {bounds.right, bounds.bottom});
    // One pixel is added at the right and bottom because a rectangle leaves out its last edge,
    // then the handle reach on each side. Bounds from 10 to 20 in the window give 10 to 21, and so
    // 8 to 23.
    return Rect::spanning(first, last + Point{1, 1}).inset(-handle_reach, -handle_reach);
}

void invalidate_outlines(const ImageDoc& doc) {
    Rect area;
    for (const Outline& outline : doc.outlines)
        area = area.unite(outline_window_rect(doc, outline_tree_bounds(outline)));
    inval_window_rect(doc, area);
}

// The clip is a member, so it lasts as long as the pen does. A MarkPen must therefore stay in
// scope until the last mark is drawn.
MarkPen::MarkPen(const ImageDoc& doc, TransferMode mode, const Pattern& pattern) : clip_(doc_content_rect(doc)) {
    use_plain_colours();
    PenMode(mode);
    PenPat(pattern);
}

void RubberFigure::show(std::function<void()> draw) {
    const MarkPen pen(doc_, TransferMode::pat_xor, pattern_);
    // Drawing the old figure again inverts its pixels back, so the stored function has to give the
    // same result as before. The picture beneath must not be repainted in between.
    if (shown_) shown_();
    shown_ = std::move(draw);
    if (shown_) shown_();
}

}  // namespace velloro
