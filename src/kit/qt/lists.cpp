/*
 * Draws scrolling lists into a window's port and follows the mouse in them, with a Qt scroll bar
 * holding how far each is scrolled. The bar is a child of the window's content and becomes null
 * when that goes, so the functions that draw, scroll or select check it first and the helpers
 * beneath them rely on it. LSetCells sets the bar's range, LClick selects and then tracks the
 * pointer until release, and a change of the bar's value queues a redraw. A registry of living
 * lists lets that redraw notice that its list has been disposed of.
 */
#include <QLabel>
#include <QWheelEvent>

#include "kit/qt/convert.h"
#include "kit/qt/desk.h"
#include "kit/qt/input.h"
#include "kit/qt/list_record.h"
#include "kit/theme.h"

namespace velloro {
namespace {

constexpr int text_indent = 4;
constexpr Tick auto_scroll_delay = 6;

std::vector<ListRec*>& lists() {
    static auto* const all = new std::vector<ListRec*>;  // never destroyed: lists in static data may go after it
    return *all;
}

bool is_strip(const ListRec& list) { return list.options.layout == ListLayout::strip; }

// A line is what scrolls as one: a row, or a cell of a strip.
int cells_per_line(const ListRec& list) {
    // A view 100 wide with cells 32 wide holds 3 in a row. At least 1 is returned, as other
    // functions divide by this.
    return is_strip(list) ? 1 : std::max(list.options.view.width() / list.options.cell_size.h, 1);
}

int whole_lines_in_view(const ListRec& list) {
    const Rect& view = list.options.view;
    const Point& cell = list.options.cell_size;
    // A line cut off by the view's end is not counted: a view 100 high with rows of 30 has 3 whole
    // lines.
    return std::max(is_strip(list) ? view.width() / cell.h : view.height() / cell.v, 1);
}

Rect bar_rect(const ListRec& list) {
    const Rect& view = list.options.view;
    return is_strip(list) ? Rect::at(view.left, view.bottom, view.width(), list_scroll_bar_size)
                          : Rect::at(view.right, view.top, list_scroll_bar_size, view.height());
}

// The cells that show, wholly or in part.
std::pair<int, int> shown_cells(const ListRec& list) {
    // The end is exclusive, and one line is added for the one that may show in part. With the bar
    // at 2, 3 cells to a line and 4 whole lines, this gives 6 up to 21, or up to the count if that
    // is lower.
    const int first = list.bar->value() * cells_per_line(list);
    return {first, std::min(first + (whole_lines_in_view(list) + 1) * cells_per_line(list), list.count())};
}

std::optional<int> cell_at(const ListRec& list, Point local) {
    const auto [first, end] = shown_cells(list);
    for (int cell = first; cell < end; ++cell) {
        if (!list.options.select_empty && list.cells[cell].empty()) continue;
        // Cut to the view, so that the hidden part of an end cell cannot be hit.
        if (list.cell_rect(cell).intersect(list.options.view).contains(local)) return cell;
    }
    return {};
}

void draw_text_cell(const ListCell& cell) {
    RGBForeColor(cell.selected ? Theme::accent : Theme::field);
    PaintRect(cell.rect);
    RGBForeColor(cell.selected ? Theme::field : Theme::text);
    draw_text_in_rect(cell.text, cell.rect.inset(text_indent, 0));
}

void draw_cell(const ListRec& list, int cell) {
    const Rect rect = list.cell_rect(cell), shown = rect.intersect(list.options.view);
    if (!visible_region(list.window).touches(shown)) return;
    const PortScope scope(list.window);
    // A cell at the end of the view can reach past it, and its drawing must not spill over the
    // frame or the bar.
    const ClipScope clip(shown);
    EraseRect(rect);
    list.options.draw_cell({cell, list.cells[cell], rect, list.selected == cell});
    // The drawing function may be the program's own and leave another pen or colour behind.
    PenNormal();
    RGBForeColor(black_pixel);
}

void draw_list(const ListRec& list) {
    if (!list.bar) return;
    const PortScope scope(list.window);
    PenNormal();
    RGBForeColor(Theme::border);
    FrameRect(list.options.view.unite(bar_rect(list)).inset(-1, -1));
    RGBForeColor(list.options.layout == ListLayout::column ? Theme::field : Theme::panel);
    // Painted before the cells, so that the space after the last one is cleared too.
    PaintRect(list.options.view);
    RGBForeColor(black_pixel);
    const auto [first, end] = shown_cells(list);
    for (int cell = first; cell < end; ++cell) draw_cell(list, cell);
}

void invalidate_view(const ListRec& list) {
    list.window->invalid = list.window->invalid.unite(list.options.view.intersect(list.window->bounds));
}

void select(ListRec& list, std::optional<int> cell) {
    if (!list.bar || cell == list.selected) return;
    // The braced list is evaluated from left to right: the exchange yields the old cell and stores
    // the new one before anything is drawn. Going from 2 to 5 thus draws 2 as unselected, then 5
    // as selected.
    for (const std::optional<int> changed : {std::exchange(list.selected, cell), cell}) {
        if (changed) draw_cell(list, *changed);
    }
}

// The wheel scrolls a list from anywhere over its view.
class WheelForwarder : public QObject {
public:
    // The bar is the parent, so the filter goes when the bar does and never forwards to a deleted
    // one.
    WheelForwarder(QScrollBar* bar, const Rect& view) : QObject(bar), view_(view) {}

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Wheel) return false;
        const auto* wheel = static_cast<QWheelEvent*>(event);
        if (!view_.contains(from_qt(wheel->position().toPoint()))) return false;
        parent()->event(event);
        return true;
    }

private:
    Rect view_;
};

// Carries a picture of the selected cell with the pointer.
void track_tear_off(ListRec& list) {
    Window& window = *list.window;
    const Rect cell = list.cell_rect(*list.selected).intersect(list.options.view);
    // Taken once, before the ghost appears, from the window's own image in device pixels. The
    // pixel ratio set below keeps it at the cell's size on screen.
    QPixmap picture = QPixmap::fromImage(window.image.copy(to_qt(window.to_device(cell))));
    picture.setDevicePixelRatio(window.scale);
    QLabel ghost(desk().surface);
    ghost.setPixmap(picture);
    ghost.setAttribute(Qt::WA_TransparentForMouseEvents);
    ghost.adjustSize();
    while (StillDown()) {
        const Point pointer = pointer_position();
        const bool outside = !window.structure_bounds().contains(pointer) && desk_rect().contains(pointer);
        // Set only while the pointer is on the desk and outside the window, frame included. Coming
        // back clears it, so what remains after the loop is where the cell was dropped, if it was
        // torn off.
        list.torn_off_at = outside ? std::optional(pointer) : std::nullopt;
        ghost.move(to_qt(pointer) - ghost.rect().center());
        ghost.setVisible(!list.options.view.contains(pointer - window.origin));
    }
}

// Beyond either end of the view the list scrolls on.
void track_selection(ListRec& list) {
    const Rect& view = list.options.view;
    Tick next_scroll = 0;
    while (StillDown()) {
        const Point pointer = pointer_position() - list.window->origin;
        // The pointer is brought back to the nearest point in the view, so dragging past an end
        // selects the cell at that edge. The last points are bottom - 1 and right - 1.
        const Point inside{std::clamp(pointer.v, view.top, view.bottom - 1),
                           std::clamp(pointer.h, view.left, view.right - 1)};
        const int beyond = is_strip(list) ? pointer.h - inside.h : pointer.v - inside.v;
        if (beyond != 0 && TickCount() >= next_scroll) {
            list.bar->setValue(list.bar->value() + (beyond > 0 ? 1 : -1));
            // Redrawn here because the bar's own redraw is deferred, and the selection below must
            // be drawn over cells already in their new places.
            draw_list(list);
            next_scroll = TickCount() + auto_scroll_delay;
        }
        if (const std::optional<int> cell = cell_at(list, inside)) select(list, cell);
    }
}

}  // namespace

const std::vector<ListRec*>& all_lists() { return lists(); }

Rect ListRec::cell_rect(int cell) const {
    const int line = cell / cells_per_line(*this) - bar->value(), place = cell % cells_per_line(*this);
    const auto [height, width] = options.cell_size;
    const Rect first = Rect::at(options.view.left, options.view.top, width, height);
    return is_strip(*this) ? first.offset(line * width, 0) : first.offset(place * width, line * height);
}

void ListRec::reveal(int cell) {
    const int line = cell / cells_per_line(*this);
    bar->setValue(std::clamp(bar->value(), line - whole_lines_in_view(*this) + 1, line));
}

ListHandle LNew(WindowPtr window, ListOptions options) {
    // Cells as wide as the view make one to a line. The minimum of 1 comes after this, so that a
    // view without width still gives a size that can be divided by.
    if (options.layout == ListLayout::column) options.cell_size.h = options.view.width();
    options.cell_size = {std::max(options.cell_size.v, 1), std::max(options.cell_size.h, 1)};
    if (!options.draw_cell) options.draw_cell = draw_text_cell;
    ListHandle list(new ListRec{window, std::move(options)});
    lists().push_back(list.get());

    list->bar = new QScrollBar(is_strip(*list) ? Qt::Horizontal : Qt::Vertical, window->content);
    list->bar->setGeometry(to_qt(bar_rect(*list)));
    list->bar->setCursor(Qt::ArrowCursor);
    list->bar->setPageStep(whole_lines_in_view(*list));
    list->bar->setRange(0, 0);
    list->bar->show();
    window->content->installEventFilter(new WheelForwarder(list->bar, list->options.view));
    // Drawn at once, not on an update event: a long command or another dialog may be keeping those waiting.
    QObject::connect(list->bar, &QScrollBar::valueChanged, [scrolled = list.get()] {
        // The list may be disposed of before this runs, so its address is looked up in the
        // registry before it is used.
        defer([scrolled] {
            if (std::ranges::count(lists(), scrolled) > 0) draw_list(*scrolled);
        });
    });
    return list;
}

void ListDisposer::operator()(ListRec* list) const {
    // Taken out of the registry first, so that a redraw still queued finds the list gone. The bar
    // is null if the window has already deleted it.
    std::erase(lists(), list);
    delete list->bar;
    delete list;
}

void LSetCells(const ListHandle& list, std::vector<std::string> texts) {
    list->cells = std::move(texts);
    // Set directly and not through select, which would draw the old cell number against the new
    // texts.
    list->selected = std::nullopt;
    list->last_click = std::nullopt;
    if (!list->bar) return;
    // Rounded up: 10 cells at 3 to a line make 4 lines, and with 3 whole lines in view the bar's
    // maximum is 1.
    const int lines = (list->count() + cells_per_line(*list) - 1) / cells_per_line(*list);
    list->bar->setMaximum(std::max(lines - whole_lines_in_view(*list), 0));
    list->bar->setValue(0);
    invalidate_view(*list);
}

const std::vector<std::string>& LGetCells(const ListHandle& list) { return list->cells; }
std::optional<int> LGetSelect(const ListHandle& list) { return list->selected; }
std::optional<Point> ROZ_LTearOff(const ListHandle& list) { return list->torn_off_at; }
void LUpdate(const ListHandle& list) { draw_list(*list); }

void LSetSelect(const ListHandle& list, std::optional<int> cell) {
    // A cell number out of range clears the selection. Nothing scrolls here; LAutoScroll does
    // that.
    select(*list, cell && *cell >= 0 && *cell < list->count() ? cell : std::nullopt);
}

void LAutoScroll(const ListHandle& list) {
    if (list->bar && list->selected) list->reveal(*list->selected);
}

bool LClick(const ListHandle& list, Point local) {
    list->torn_off_at.reset();
    list->clicked_twice = false;
    if (!list->bar || !list->options.view.contains(local)) return false;
    const std::optional<int> cell = cell_at(*list, local);
    const auto& last = list->last_click;
    // Worked out before the tracking, which can last as long as the button is held. The time runs
    // from the end of the first click to the press of the second.
    const bool again = last && last->cell == cell && TickCount() < last->when + GetDblTime();
    select(*list, cell);
    list->options.tear_off&& cell ? track_tear_off(*list) : track_selection(*list);
    // A third click begins another double click.
    list->last_click.reset();
    if (!again) list->last_click = ListRec::Click{list->selected, TickCount()};
    // The second click counts only if it ends on the cell where it began. Two clicks where no cell
    // lies match as well, so the return value also asks for a cell.
    list->clicked_twice = again && list->selected == cell;
    return list->clicked_twice && cell;
}

bool LClickedTwice(const ListHandle& list) { return list->clicked_twice; }

}  // namespace velloro
