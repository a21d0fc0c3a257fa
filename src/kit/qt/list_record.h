// The inside of a list.
#pragma once

#include <QPointer>
#include <QScrollBar>

#include "base/clock.h"
#include "kit/lists.h"

namespace velloro {

struct ListRec {
    int count() const { return static_cast<int>(cells.size()); }
    Rect cell_rect(int cell) const;  // local, wherever it is scrolled to
    void reveal(int cell);

    WindowPtr window = nullptr;
    ListOptions options;
    QPointer<QScrollBar> bar;  // null once the window has gone; its value is in whole rows, or cells of a strip
    std::vector<std::string> cells;
    std::optional<int> selected;
    std::optional<Point> torn_off_at;
    std::optional<int> last_clicked;
    Tick last_click_time = 0;
};

const std::vector<ListRec*>& all_lists();

}  // namespace velloro
