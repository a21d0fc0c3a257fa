/*
 * Lays out, draws and serves the bands around the picture in a document window. Drawing, tooltips
 * and clicks all go through the table from frame_buttons, so a button is hit exactly where it is
 * drawn. The table is built afresh on each call from the present modes, and nothing has to be kept
 * in step with them. The scroll bars take their place from the outermost buttons, so moving a
 * button moves the bar beside it.
 */
#include "app/document/window_frame.h"

#include "app/document/doc_window.h"
#include "app/document/documents.h"
#include "app/document/mask_modes.h"
#include "app/document/outline_services.h"
#include "app/document/redraw.h"
#include "app/document/size_window.h"
#include "app/document/view_commands.h"
#include "engine/brush/clone_source.h"
#include "engine/effects/grid.h"
#include "kit/drawing.h"
#include "kit/theme.h"
#include "resources/document/window.h"

namespace velloro {
namespace {

constexpr int icon_width = 16;
// One less than the band, which leaves a pixel free at its inner edge for the border line.
constexpr int box_side = scroll_band - 1;

struct FrameButton {
    Rect rect;
    PictureId picture;
    TextId tip;
    void (*press)();
    bool on = false;
};

// The icons start at 1, 18 and 35, with a pixel between them. The count starts from 0 and not from
// port.left, so the port must begin at 0.
Rect icon_rect(const Rect& port, int index) {
    return Rect::at(1 + index * (icon_width + 1), port.bottom - box_side, icon_width, box_side);
}

Rect box_rect(const Rect& port, int index) {
    return Rect::at(port.right - box_side, index * scroll_band, box_side, box_side);
}

// A mode's number is used unchecked as an index, so a new mode needs its picture at the same place
// in the array.
std::array<FrameButton, 5> frame_buttons(const ImageDoc& doc) {
    // In the order of the modes.
    constexpr std::array paint_icons{Picture::paint_anywhere, Picture::paint_outside, Picture::paint_inside};
    constexpr std::array display_icons{Picture::mask_hidden, Picture::mask_tinted, Picture::mask_outlined};
    const Rect port = port_rect(window_of(doc));
    return {{
        {icon_rect(port, 0), paint_icons[static_cast<int>(mask_paint_mode(doc))], FrameTip::paint_mode,
         [] { outline_services().track_mask_mode_popup(MaskModeKind::paint); }},
        {icon_rect(port, 1), display_icons[static_cast<int>(mask_display_mode(doc))], FrameTip::display_mode,
         [] { outline_services().track_mask_mode_popup(MaskModeKind::display); }},
        {icon_rect(port, 2), Picture::size_info, FrameTip::size, size_info_window},
        {box_rect(port, 0), Picture::tracing_box, FrameTip::tracing_paper, toggle_tracing_paper,
         clone_state().tracing_paper_shown && tracing_paper_possible(doc)},
        {box_rect(port, 1), Picture::grid_box, FrameTip::grid, toggle_grid, grid_settings().grid_shown},
    }};
}

// Leaves the foreground colour changed. Whoever calls it has to set it back.
void paint(const Region& region, Pixel colour) {
    RGBForeColor(colour);
    PaintRgn(region);
}

}  // namespace

// Runs from the lower box down to one band's width above the bottom, which leaves the corner to
// the grow icon.
Rect vertical_bar_rect(const Rect& port) {
    return {box_rect(port, 1).bottom, port.right - scroll_band, port.bottom - scroll_band, port.right};
}

Rect horizontal_bar_rect(const Rect& port) {
    return {port.bottom - scroll_band, icon_rect(port, 2).right, port.bottom, port.right - scroll_band};
}

bool frame_shows_controls(const ImageDoc& doc) { return is_window_hilited(window_of(doc)) && !full_window_mode(); }

void draw_doc_window_frame(const ImageDoc& doc) {
    const WindowPtr window = window_of(doc);
    if (!window) return;
    const Rect content = doc_content_rect(doc);
    const Region bands = Region(port_rect(window)).subtract(content);
    if (!bands.touches(visible_region(window).bounds())) return;

    const PortScope port(window);
    PenNormal();
    paint(bands, Theme::panel);
    // Growing the content by a pixel on each side and keeping only what lies in the bands gives a
    // line one pixel wide. It has to follow the panel colour, which covers the bands entirely.
    paint(bands.intersect(content.inset(-1, -1)), Theme::border);
    if (frame_shows_controls(doc)) {
        for (const FrameButton& button : frame_buttons(doc)) {
            if (button.on) paint(button.rect, Theme::pale_accent);
            DrawPicture(button.picture, button.rect);
        }
    }
    DrawGrowIcon(window);
    RGBForeColor(black_pixel);
}

void set_frame_tooltips(const ImageDoc& doc) {
    // Clearing comes before the test, so a window that loses its controls loses their tips too.
    clear_tooltips(window_of(doc));
    if (!frame_shows_controls(doc)) return;
    for (const FrameButton& button : frame_buttons(doc))
        set_tooltip(window_of(doc), button.rect, GetIndString(button.tip));
}

// The actions take no document, so `doc` serves only to find the buttons and has to be the current
// one.
void docwin_frame_click(ImageDoc& doc, Point where) {
    for (const FrameButton& button : frame_buttons(doc)) {
        if (button.rect.contains(where)) return button.press();
    }
}

OwnedWindow new_corner_window(int width, int height) {
    const Rect owner = window_bounds(current_doc_window());
    const Rect desk = desk_rect().inset(window_border, window_border);
    // On a desk from 0 to 800 a box 200 wide, for a window starting at 700, moves back to 600. The
    // outer max wins, so a box wider than the desk starts at its left edge.
    const int left = std::max(std::min(owner.left, desk.right - width), desk.left);
    const int top = std::max(std::min(owner.bottom, desk.bottom) - height, desk.top);
    OwnedWindow window(NewWindow({.kind = WindowKind::plain, .bounds = Rect::at(left, top, width, height)}));
    ShowWindow(window.get());
    return window;
}

}  // namespace velloro
