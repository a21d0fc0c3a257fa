/*
 * Turns the words of a script line into steps of mouse and keys, and turns item numbers, titles
 * and cell texts into global points. Points from parse_drag go to drag, which only queues its
 * steps through then; the lookups run at once and end in fail when nothing fits. The title kept by
 * address_window is read again at each front_dialog, so what it leads to can change between lines.
 */
#include "drive/gestures.h"

#include <QComboBox>
#include <cstdio>

#include "kit/qt/convert.h"
#include "kit/qt/dialog_items.h"
#include "kit/qt/list_record.h"

namespace velloro::drive {
namespace {

// Empty while no window is addressed.
std::string addressed_title;

DragPoint parse_point(const std::string& word) {
    DragPoint point;
    double pressure = 0;
    // The pressure is optional: "10,20" reads two numbers and leaves it unset, "10,20,0.5" reads
    // three.
    const int count = std::sscanf(word.c_str(), "%lf,%lf,%lf", &point.x, &point.y, &pressure);
    if (count < 2) fail(word + " is not a point");
    if (count == 3) point.pressure = pressure;
    return point;
}

}  // namespace

Drag parse_drag(const Line& line, size_t first_word) {
    Drag drag;
    // The entries point into the local drag, so a key word sets its flag wherever it stands among
    // the points, and for the whole gesture.
    const std::pair<std::string_view, bool*> keys[] = {{"ctrl", &drag.modifiers.command},
                                                       {"alt", &drag.modifiers.option},
                                                       {"shift", &drag.modifiers.shift},
                                                       {"super", &drag.modifiers.control},
                                                       {"space", &drag.space}};
    for (size_t index = first_word; index < line.size(); ++index) {
        const std::string word = line.word(index);
        const auto key = std::ranges::find_if(keys, [&](const auto& entry) { return entry.first == word; });
        if (key != std::end(keys)) {
            *key->second = true;
            continue;
        }
        // The first point decides whether it is a pen, and a pen's pressure holds until another is given.
        DragPoint point = parse_point(word);
        // "1,1,0.5 2,2 3,3,1" gets the pressures 0.5, 0.5 and 1, while "1,1 2,2,0.5" has none at
        // either point.
        if (!drag.points.empty() && (!point.pressure || !drag.points.back().pressure)) {
            point.pressure = drag.points.back().pressure;
        }
        drag.points.push_back(point);
    }
    if (drag.points.empty()) fail("a point is missing");
    return drag;
}

void drag(const Drag& drag) {
    const Modifiers modifiers = drag.modifiers;
    const bool holds_keys = drag.space || modifiers != Modifiers{};
    if (holds_keys) then([modifiers, space = drag.space] { hold_keys(modifiers, space); });
    for (const DragPoint& point : drag.points) {
        // The step runs later, so it holds copies. Whether the point is the first is settled now,
        // while its address can still be compared with the vector's.
        then([=, first = &point == &drag.points.front()] {
            touch(first ? Touch::press : Touch::move, point, modifiers);
        });
    }
    // The release repeats the last point: three points give a press, two moves and a release, and
    // one point gives a plain click.
    then([modifiers, last = drag.points.back()] { touch(Touch::release, last, modifiers); });
    if (holds_keys) then([] { hold_keys({}, false); });
}

void click(Point point, Modifiers modifiers) { drag({.modifiers = modifiers, .points = {DragPoint::at(point)}}); }

WindowPtr window_titled(const std::string& title) {
    for (const WindowPtr window : WindowList()) {
        if (!window->shown || !GetWTitle(window).starts_with(title)) continue;
        // Only a palette is brought forward; a document or a dialog keeps its place.
        if (window_kind(window) == WindowKind::palette) BringToFront(window);
        return window;
    }
    fail("no window \"" + title + "\" shows");
}

void address_window(const std::string& title) {
    // The lookup comes first, so that a title that fits no window fails here and the former
    // address stays. An empty title clears the address.
    if (!title.empty()) window_titled(title);
    addressed_title = title;
}

DialogPtr front_dialog() {
    const WindowPtr front = FrontWindow();
    // A dialog in front wins over the addressed title, which counts only while a document, a
    // palette or nothing is in front.
    if (front && window_kind(front) != WindowKind::document && window_kind(front) != WindowKind::palette) return front;
    if (addressed_title.empty()) fail("no dialog is open");
    return window_titled(addressed_title);
}

Rect usable_item(DialogPtr dialog, int number) {
    if (number < 1 || number > CountDItems(dialog)) fail("\"" + GetWTitle(dialog) + "\" has no such item");
    const DialogItem& item = dialog_item(dialog, number);
    // Only the part inside the window counts. In a port from 0 to 200, an item from 180 to 240 is
    // cut to 180 to 200, so its centre can still be pressed.
    const Rect rect = item.form.rect.intersect(port_rect(dialog));
    if (!item.shown || rect.empty()) fail("the item is hidden");
    if (!item.active || !item.form.enabled) fail("the item is disabled");
    return rect.offset(dialog->origin);
}

Point reveal_list_cell(DialogPtr dialog, int item, const std::string& cell) {
    // A list's view is in window coordinates, so the global offset is taken off again.
    const Rect place = usable_item(dialog, item).offset(Point{} - dialog->origin);
    for (ListRec* list : all_lists()) {
        if (!list->bar || list->window != dialog || list->options.view.intersect(place).empty()) continue;
        int index = static_cast<int>(std::ranges::find(list->cells, cell) - list->cells.begin());
        // No cell has that text, so it is read as a number from 1: "3" gives index 2. Other words
        // read as 0 and give -1, which fails below.
        if (index == list->count()) index = qt_text(cell).toInt() - 1;
        if (index < 0 || index >= list->count()) fail("the list has no \"" + cell + "\"");
        list->reveal(index);
        // The cell is measured after the scrolling, and cut to the view so that the middle of a
        // half-hidden cell can still be pressed.
        return list->cell_rect(index).intersect(list->options.view).centre() + dialog->origin;
    }
    fail("the item is no list");
}

void choose_combo_entry(DialogPtr dialog, int item, const std::string& entry) {
    // Called for its checks alone; the rectangle is not needed.
    usable_item(dialog, item);
    auto* const box = qobject_cast<QComboBox*>(dialog_item(dialog, item).widget);
    if (!box) fail("the item is no combo box");
    int row = box->findText(qt_text(entry));
    if (row < 0) row = box->findData(qt_text(entry).toInt());
    if (row < 0 || !box->model()->flags(box->model()->index(row, 0)).testFlag(Qt::ItemIsEnabled)) {
        fail("the combo box does not offer \"" + entry + "\"");
    }
    // Qt sends activated only when a user chooses, not when the row is set by code, so it is
    // emitted by hand.
    emit box->activated(row);
}

}  // namespace velloro::drive
