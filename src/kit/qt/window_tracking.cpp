// Following the mouse in a window's frame.
#include <QRubberBand>

#include "kit/qt/convert.h"
#include "kit/qt/desk.h"
#include "kit/qt/input.h"

namespace velloro {
namespace {

// Follows the mouse in a window's frame, looping for as long as StillDown reports the button held.
// Dragging moves the window itself, while growing shows an outline and returns the new size for
// the caller to apply. A press on a box counts if the pointer was last seen over the same part,
// and the frame shows this through pressed_box as it changes.
bool track_part(WindowPtr window, Point press) {
    const WindowPart box = part_at(*window, press);
    const auto show_pressed = [&](bool pressed) {
        const WindowPart shown = pressed ? box : WindowPart::desk;
        if (std::exchange(window->pressed_box, shown) != shown) window->frame->update();
    };
    show_pressed(true);
    while (StillDown()) show_pressed(part_at(*window, pointer_position()) == box);
    const bool chosen = window->pressed_box == box;
    show_pressed(false);
    return chosen;
}

}  // namespace

void DragWindow(WindowPtr window, Point press) {
    if (window->bounds_before_filling) return;
    BringToFront(window);
    // Keeps the grabbed spot under the pointer: pressing at 110 with the origin at 100 gives a
    // grip of 10.
    const Point grip = press - window->origin;
    while (StillDown()) {
        window->origin = pointer_position() - grip;
        keep_within_reach(*window);
    }
}

std::optional<Point> GrowWindow(WindowPtr window, Point press, Point smallest, Point largest) {
    const Point before = window->bounds.bottom_right();
    Point size = before;
    QRubberBand outline(QRubberBand::Rectangle, desk().surface);
    while (StillDown()) {
        const Point asked = before + pointer_position() - press;
        // The smallest size is applied last, so it wins if the limits conflict.
        size = {std::max(std::min(asked.v, largest.v), smallest.v), std::max(std::min(asked.h, largest.h), smallest.h)};
        const Rect structure = window->structure_bounds();
        outline.setGeometry(to_qt(Rect::spanning(structure.top_left(), structure.bottom_right() + size - before)));
        outline.show();
    }
    return size == before ? std::nullopt : std::optional(size);
}

bool TrackGoAway(WindowPtr window, Point press) { return track_part(window, press); }
bool TrackBox(WindowPtr window, Point press) { return track_part(window, press); }

}  // namespace velloro
