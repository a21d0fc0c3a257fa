// The row of named pictures from which a palette's brush, paper or look is chosen.
#pragma once

#include "kit/dialogs.h"
#include "kit/lists.h"

namespace velloro {

class LibraryStrip {
public:
    // The user item holds the frame, the cells and the scroll bar: it is 101 pixels high. `draw_cell` will mostly call
    // draw_thumbnail_cell.
    LibraryStrip(DialogPtr dialog, int item, ListCellProc draw_cell);
    LibraryStrip(const LibraryStrip&) = delete;

    // None of them is current then.
    void set_names(std::vector<std::string> names);
    const std::vector<std::string>& names() const { return LGetCells(list_); }
    std::optional<int> find(std::string_view name) const;

    // Marks the cell and scrolls to it.
    void set_current(int index);
    void clear_current();
    std::optional<int> current() const { return current_; }

    struct Click {
        std::optional<int> chosen;     // when it is another cell than before; it is current now
        std::optional<Rect> torn_off;  // where the current cell was dropped outside the palette, in global coordinates
    };

    // Call it on a hit of the item.
    Click click(Point local);

private:
    DialogPtr dialog_;
    int item_;
    ListHandle list_;
    std::optional<int> current_;
};

}  // namespace velloro
