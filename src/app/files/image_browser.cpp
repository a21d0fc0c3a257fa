/*
 * Shows a folder's pictures in a modal grid and gives the path of the one picked. The dialog is
 * first sized to whole cells, then a list of names is made whose drawing routine looks up the
 * entry and its thumbnail by cell number. Names and entries therefore share one order, and the
 * entries and thumbnails have to live as long as the list that draws from them.
 */
#include "app/files/image_browser.h"

#include "app/toolkit/progress_dialog.h"
#include "base/text.h"
#include "engine/files/previews.h"
#include "kit/cursors.h"
#include "kit/dialogs.h"
#include "kit/drawing.h"
#include "kit/list_dialog.h"
#include "kit/standard_file.h"
#include "kit/theme.h"
#include "resources/files/open.h"

namespace velloro {
namespace {

// Vertical comes first in a Point, so a cell is 151 high and 127 wide.
constexpr Point cell_size{151, 127};
constexpr int cell_margin = 3;
constexpr int caption_font_size = 10;
constexpr int desk_margin = 8;
constexpr int button_row_height = 42;
constexpr int list_frame = 1;

// Makes the dialog as large as whole cells allow, and gives the list's view.
Rect lay_out_browser(DialogPtr dialog) {
    Rect area = desk_rect().inset(desk_margin, desk_margin);
    area.top += title_bar_height(WindowKind::modal);
    const Point around{2 * list_frame + button_row_height, 2 * list_frame + list_scroll_bar_size + 1};
    // Division drops the part cells: 700 free pixels across give 700 / 127 = 5 columns, 635 wide.
    // On a small desk the floor of two columns and one row wins, even if the dialog then outgrows
    // the area.
    const int columns = std::max((area.width() - around.h) / cell_size.h, 2);
    const int rows = std::max((area.height() - around.v) / cell_size.v, 1);
    const Rect view = Rect::at(list_frame, list_frame, columns * cell_size.h, rows * cell_size.v);
    const Point size = Point{view.height(), view.width()} + around;

    // The buttons follow the bottom right corner by the whole growth, while the summary goes down
    // and widens with its left edge unmoved.
    const Point growth = size - port_rect(dialog).bottom_right();
    for (const int button : {Browser::open, Browser::cancel}) {
        set_item_rect(dialog, button, item_rect(dialog, button).offset(growth));
    }
    Rect summary = item_rect(dialog, Browser::summary).offset(0, growth.v);
    summary.right += growth.h;
    set_item_rect(dialog, Browser::summary, summary);
    // The list's item takes in its frame and scroll bar, while the view given back covers the
    // cells alone.
    set_item_rect(dialog, Browser::list, Rect::of_size(size.h, size.v - button_row_height));
    SizeWindow(dialog, size.h, size.v);
    MoveWindow(dialog, area.centre() - Point{size.v / 2, size.h / 2});
    return view;
}

void draw_thumbnail(const PixelImage& thumbnail, const Rect& square) {
    if (thumbnail.empty()) {
        RGBForeColor(Theme::well);
        PaintRect(square);
        RGBForeColor(Theme::dim_text);
        return draw_text_in_rect(GetIndString(Message::no_thumbnail), square, Alignment::centre);
    }
    const Point corner = square.centre() - thumbnail.bounds().centre();
    CopyBits(thumbnail.pixmap(), thumbnail.bounds().offset(corner));
}

// A line too wide for the caption loses the end of the size, and keeps the format's name.
std::string size_line(const ImageFileEntry& entry, int width) {
    const std::string format = GetIndString(entry.format->name);
    const std::string line =
        format_text(GetIndString(Message::browser_size).c_str(), static_cast<int>(entry.size.height),
                    static_cast<int>(entry.size.width), format.c_str());
    // The format can be kept only where the localised pattern puts it last; with another word
    // order the line comes back whole.
    if (StringWidth(line) <= width || !line.ends_with(format)) return line;
    // The format's width is set aside first, and the rest of the line is shortened to what
    // remains: in a width of 100 with a format of 30, the size gets 70.
    return TruncString(std::string_view(line).substr(0, line.size() - format.size()), width - StringWidth(format)) +
           format;
}

void draw_caption(const ImageFileEntry& entry, const Rect& caption) {
    // Has to be in force before size_line, which measures with the current font.
    const FontScope font(Font::application, caption_font_size);
    const Rect line = Rect::at(caption.left, caption.top, caption.width(), caption.height() / 2);
    RGBForeColor(Theme::text);
    draw_text_in_rect(entry.file.filename().native(), line, Alignment::centre);
    RGBForeColor(Theme::dim_text);
    draw_text_in_rect(size_line(entry, line.width()), line.offset(0, line.height()), Alignment::centre);
}

void draw_browser_cell(const ListCell& cell, const ImageFileEntry& entry, const FolderThumbnails& thumbnails) {
    RGBForeColor(cell.selected ? Theme::pale_accent : Theme::field);
    PaintRect(cell.rect);
    const Rect inner = cell.rect.inset(cell_margin, cell_margin);
    const Rect square = Rect::at(inner.left, inner.top, file_preview_size, file_preview_size);
    draw_thumbnail(thumbnails.thumbnail(entry.file, file_preview_size, &shape_rasteriser()), square);
    draw_caption(entry, {square.bottom + 1, inner.left, inner.bottom, inner.right});
    if (!cell.selected) return;
    RGBForeColor(Theme::accent);
    // Drawn last and within the cell's edge: two pixels of frame fit in the margin of three, so
    // the thumbnail stays uncovered.
    PenSize(2, 2);
    FrameRect(cell.rect);
    PenNormal();
}

}  // namespace

std::optional<Path> image_browser_dialog(const Path& folder) {
    show_wait_cursor();
    const std::vector<ImageFileEntry> entries = list_image_files(folder);
    const FolderThumbnails thumbnails(folder);
    InitCursor();

    const OwnedWindow owned(GetNewDialog(Dialog::browser));
    const DialogPtr dialog = owned.get();
    const Rect view = lay_out_browser(dialog);
    // The cells beyond the last file are white, down to the foot of the view at least.
    const auto draw_cell = [&](const ListCell& cell) {
        if (cell.index < std::ssize(entries)) return draw_browser_cell(cell, entries[cell.index], thumbnails);
        RGBForeColor(white_pixel);
        PaintRect(cell.rect);
    };
    const ListHandle list = LNew(dialog, {view, ListLayout::grid, cell_size, draw_cell, false, false});
    std::vector<std::string> names;
    for (const ImageFileEntry& entry : entries) names.push_back(entry.file.filename());
    const int count = static_cast<int>(names.size()), columns = view.width() / cell_size.h;
    // Empty names fill up the last row, and the view if the files don't. With 7 files, 5 columns
    // and 3 rows in view, the files need (7 + 4) / 5 = 2 rows and the view 3, so the list gets 15
    // cells.
    names.resize(std::max((count + columns - 1) / columns, view.height() / cell_size.v) * columns);
    LSetCells(list, names);
    SetIText(dialog, Browser::summary, entries.empty() ? GetIndString(BrowserText::no_pictures) : folder.native());

    const std::optional<int> cell = run_list_dialog(dialog, Browser::list, list);
    return cell ? std::optional(entries[*cell].file) : std::nullopt;
}

}  // namespace velloro
