/*
 * Runs a modal dialog together with a figure drawn by inversion in the document's window. After
 * each event the loop passes the item to the derived class, then asks it for figure() and draws
 * that. A press in the document's window goes through take_press to drag_handle, which can call
 * follow_mouse to redraw during the drag. Drawing and mouse places depend on the current port, so
 * the methods set it to the document's window first.
 */
#include "app/effects/transform_dialog.h"

#include "app/document/documents.h"
#include "app/document/redraw.h"
#include "app/toolkit/menu_state.h"
#include "app/toolkit/number_fields.h"
#include "engine/effects/setting_range.h"
#include "engine/view/view_mapping.h"
#include "kit/cursors.h"

namespace velloro {

TransformDialog::TransformDialog(OwnedWindow window, const ImageDoc& doc)
    : window_(std::move(window)), doc_(doc), rubber_(doc, black_pattern) {}

bool TransformDialog::run() {
    const WindowPtr doc_window = window_of(doc_);
    DialogHooks hooks;
    hooks.press = [&](const EventRecord& event, WindowPtr window) {
        if (window == doc_window) take_press(event);
        return window == doc_window;
    };
    hooks.updated = [&](WindowPtr window) {
        if (window == doc_window) repaint_window();
    };
    hooks.finished = [this] { return finished_; };

    InitCursor();
    disable_all_menus();
    update_doc_window(doc_);
    // Item 0 is neither a button nor a hit, so the first pass just draws the figure before waiting
    // for events.
    int item = 0;
    // accept() is called for OK alone. If it refuses, the loop goes on without an item_hit, since
    // OK is numbered below Cancel.
    while (item != cancel_item && !(item == ok_item && accept())) {
        if (item > cancel_item) item_hit(item);
        show_figure();
        item = handle_modal_dialog_events(dialog(), hooks);
    }

    const PortScope port(doc_window);
    rubber_.erase();
    update_menus();
    return item == ok_item;
}

void TransformDialog::follow_mouse(const std::function<void(RealPoint, RealPoint)>& move) {
    const auto in_document = [this](Point point) { return RealPoint::of(point_window_to_doc_fixed(doc_, point)); };
    Point last = press_;
    for (bool down = true; down;) {
        // The button is read before the mouse, so the pass that sees the release still delivers
        // the last place.
        down = StillDown();
        const Point mouse = GetMouse();
        if (mouse == std::exchange(last, mouse)) continue;
        move(in_document(press_), in_document(mouse));
        show_figure();
    }
}

std::optional<double> TransformDialog::typed_number(int item, double minimum, double maximum) const {
    const std::optional<double> value = read_dialog_real(dialog(), item, 1, 0);
    // A number outside the range gives nothing, so callers keep their last value while a longer
    // one is being typed.
    return value && within(*value, minimum, maximum) ? value : std::nullopt;
}

// The place in this list is the handle's number: corners 0 to 3, then the sides from
// first_side_handle. take_press relies on that order.
std::vector<Rect> TransformDialog::handle_squares() const {
    std::vector<Rect> squares;
    const auto add = [&](const Quad& points) {
        for (const RealPoint point : points) squares.push_back(handle_square(doc_, point.fixed()));
    };
    const Figure shape = figure();
    add(shape.corners);
    if (shape.side_handles) add(*shape.side_handles);
    return squares;
}

void TransformDialog::show_figure() {
    const Quad corners = figure().corners;
    // The first corner is repeated to close the outline.
    const std::array path{corners[0].fixed(), corners[1].fixed(), corners[2].fixed(), corners[3].fixed(),
                          corners[0].fixed()};
    const PortScope port(window_of(doc_));
    // The path and the squares are copied into the function, so it draws the same shape even after
    // figure() has moved on.
    rubber_.show([this, path, squares = handle_squares()] {
        for (const Rect& square : squares) InvertRect(square);
        draw_path(doc_, path);
    });
}

// An update has wiped out some of the figure, and inverting it again would not take the rest away.
void TransformDialog::repaint_window() {
    const PortScope port(window_of(doc_));
    rubber_.erase();
    inval_doc_window(doc_);
    update_doc_window(doc_);
    show_figure();
}

void TransformDialog::take_press(const EventRecord& event) {
    const PortScope port(window_of(doc_));
    // Set before the drag, because follow_mouse measures from press_.
    press_ = GlobalToLocal(event.where);
    const std::vector<Rect> squares = handle_squares();
    // Where squares overlap the first one wins, so a corner goes before a side.
    const auto hit = std::ranges::find_if(squares, [this](const Rect& square) { return square.contains(press_); });
    if (hit != squares.end()) drag_handle(static_cast<int>(hit - squares.begin()), event.modifiers);
}

}  // namespace velloro
