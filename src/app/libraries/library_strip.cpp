/*
 * Fits a scrolling list of thumbnails into a dialog's user item and keeps, beside the list's own
 * selection, the index last made current, by which click tells a new choice from a repeated one.
 */
#include "app/libraries/library_strip.h"

#include "app/toolkit/thumbnail_cell.h"

namespace velloro {

LibraryStrip::LibraryStrip(DialogPtr dialog, int item, ListCellProc draw_cell) : dialog_(dialog), item_(item) {
    Rect view = item_rect(dialog, item).inset(1, 1);
    view.bottom -= list_scroll_bar_size;
    list_ = LNew(dialog, {view, ListLayout::strip, thumbnail_cell_size, std::move(draw_cell), true});
    set_user_item(dialog, item, [this](const Rect&) { LUpdate(list_); });
}

void LibraryStrip::set_names(std::vector<std::string> names) {
    current_.reset();
    LSetCells(list_, std::move(names));
    invalidate_item(dialog_, item_);
}

std::optional<int> LibraryStrip::find(std::string_view name) const {
    const auto found = std::ranges::find(names(), name);
    if (found == names().end()) return std::nullopt;
    return static_cast<int>(found - names().begin());
}

void LibraryStrip::set_current(int index) {
    current_ = index;
    LSetSelect(list_, index);
    LAutoScroll(list_);
}

void LibraryStrip::clear_current() {
    current_.reset();
    LSetSelect(list_, std::nullopt);
}

LibraryStrip::Click LibraryStrip::click(Point local) {
    constexpr Point grip{36, 35};  // where the pointer holds a torn-off cell
    if (names().empty()) return {};
    LClick(list_, local);

    Click click;
    // A click that leaves no cell selected falls back to the first. The index is compared before
    // set_current overwrites it; with none current, the click counts as a choice.
    const int index = LGetSelect(list_).value_or(0);
    if (index != current_) click.chosen = index;
    set_current(index);
    // Asked only after set_current, so the torn-off cell is the current one.
    if (const std::optional<Point> drop = ROZ_LTearOff(list_)) {
        click.torn_off = Rect::spanning({}, thumbnail_cell_size).offset(*drop - grip);
    }
    return click;
}

}  // namespace velloro
