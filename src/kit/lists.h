// Scrolling lists of cells, of which at most one is selected. Cells count from 0, row by row.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/ports.h"

namespace velloro {

inline constexpr int list_scroll_bar_size = 15;

enum class ListLayout {
    column,  // cells as wide as the view, and a scroll bar to the right of it
    grid,    // as many columns as fit, and a scroll bar to the right of the view
    strip,   // one row, and a scroll bar below the view
};

struct ListCell {
    int index = 0;
    std::string_view text;
    Rect rect;
    bool selected = false;
};

// Draws a whole cell, also when only its selection changed. The port is set, and the cell erased and clipped to.
using ListCellProc = std::function<void(const ListCell& cell)>;

struct ListOptions {
    Rect view;  // local; the scroll bar lies outside it, and works by itself
    ListLayout layout = ListLayout::column;
    Point cell_size{18, 0};
    ListCellProc draw_cell;  // without one, a cell shows its text
    bool tear_off = false;   // a cell can be dragged out of the window
    bool select_empty = true;  // false: a cell without text is never selected
};

struct ListRec;
struct ListDisposer {
    void operator()(ListRec* list) const;
};
using ListHandle = std::unique_ptr<ListRec, ListDisposer>;

// The list may outlive its window.
ListHandle LNew(WindowPtr window, ListOptions options);

// Replaces all cells, selects none and scrolls to the start.
void LSetCells(const ListHandle& list, std::vector<std::string> texts);
const std::vector<std::string>& LGetCells(const ListHandle& list);

void LSetSelect(const ListHandle& list, std::optional<int> cell);
std::optional<int> LGetSelect(const ListHandle& list);
void LAutoScroll(const ListHandle& list);  // until the selected cell shows

// Draws the cells and a frame just outside the view and its scroll bar: for the procedure of the list's user item.
void LUpdate(const ListHandle& list);

// Follows a press in the view until its release, selecting the cell under it. True for a double click on a cell.
bool LClick(const ListHandle& list, Point local);
// Whether the last LClick ended a double click: two clicks soon after each other on one place, one cell or no cell.
bool LClickedTwice(const ListHandle& list);

// Where, in global coordinates, the last LClick dropped its cell outside the window, if it did.
std::optional<Point> ROZ_LTearOff(const ListHandle& list);

}  // namespace velloro
