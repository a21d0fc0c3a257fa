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
    struct Click {
        std::optional<int> cell;  // where it ended
        Tick when = 0;
    };
    std::optional<Click> last_click;  // that can begin a double click
    bool clicked_twice = false;       // the last click ended one
};

const std::vector<ListRec*>& all_lists();

}  // namespace velloro
