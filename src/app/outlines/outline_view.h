// Outlines in the current document's window: their marching ants, their handles, and the marks that tools leave.
#pragma once

#include <optional>

#include "app/document/outline_services.h"
#include "engine/image/image_doc.h"
#include "kit/drawing.h"

namespace velloro {

// See OutlineServices. Outlines that are not selected show only while the outline selection tool is current.
void draw_outline_list_in_view(const OutlineList& list, Point offset, const AntsInks& inks);
void draw_outline_list_offset(const OutlineList& list, FixedPoint offset);

// A line through points of the document, with the current pen.
void draw_path(const ImageDoc& doc, std::span<const FixedPoint> points, FixedPoint offset = {});

// Handles show while the outline selection tool is current, but for the time of a drag.
void draw_selection_handles(const ImageDoc& doc);
void set_handles_hidden(const ImageDoc& doc, bool hidden);
Rect handle_square(const ImageDoc& doc, FixedPoint point);  // in the window

// With room for the handles.
Rect outline_window_rect(const ImageDoc& doc, const LongRect& bounds);
void invalidate_outlines(const ImageDoc& doc);

// Sets the pen of the current port, a document's, for a tool's marks, and keeps them off the scroll bars.
class MarkPen {
public:
    MarkPen(const ImageDoc& doc, TransferMode mode, const Pattern& pattern);
    ~MarkPen() { PenNormal(); }

private:
    ClipScope clip_;
};

// A figure that follows the mouse. It is drawn by inverting, so the picture under it need not be redrawn.
class RubberFigure {
public:
    RubberFigure(const ImageDoc& doc, const Pattern& pattern) : doc_(doc), pattern_(pattern) {}

    // Takes the place of the figure shown before.
    void show(std::function<void()> draw);
    void erase() { show({}); }

private:
    const ImageDoc& doc_;
    Pattern pattern_;
    std::function<void()> shown_;
};

}  // namespace velloro
