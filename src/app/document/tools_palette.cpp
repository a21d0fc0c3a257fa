/*
 * Draws the row of tool buttons and turns clicks on them into tool changes. Drawing, tool tips and
 * hit testing all take their places from tool_button_rect, so they cannot drift apart. The palette
 * keeps no record of the chosen tool: it asks tool_kind() at each redraw, and the tool_changed
 * notice causes that redraw, whoever made the change.
 */
#include "app/document/tools_palette.h"

#include "app/toolkit/palette.h"
#include "app/toolkit/window_events.h"
#include "kit/drawing.h"
#include "kit/theme.h"
#include "resources/document/cursors.h"
#include "resources/document/tools.h"

namespace velloro {
namespace {

constexpr int button_side = 20;
constexpr int button_top = 2;
constexpr int icon_side = 16;

struct ToolButton {
    ToolKind kind;
    int left;
    CursorId icon;
    int icon_offset;  // from the button's left
    TextId tip;
};

// Must stay in the order of ToolKind, because tool_button_rect uses the kind as an index. Buttons
// are 22 pixels apart, but the bucket ends at 132 and the next starts at 139, which leaves room
// for the band.
constexpr std::array<ToolButton, tool_count> buttons{{
    {ToolKind::magnifier, 2, Cursor::zoom_in, 2, ToolTip::magnifier},
    {ToolKind::grabber, 24, Cursor::hand, 2, ToolTip::grabber},
    {ToolKind::brush, 46, Cursor::brush, 3, ToolTip::brush},
    {ToolKind::dropper, 68, Cursor::dropper, 2, ToolTip::dropper},
    {ToolKind::selection, 90, Cursor::marquee, 3, ToolTip::selection},
    {ToolKind::bucket, 112, Cursor::bucket, 2, ToolTip::bucket},
    {ToolKind::freehand_outline, 139, Cursor::freehand, 2, ToolTip::freehand_outline},
    {ToolKind::polygon_outline, 161, Cursor::polygon, 2, ToolTip::polygon_outline},
    {ToolKind::outline_selection, 183, Cursor::pointer, 5, ToolTip::outline_selection},
    {ToolKind::text, 205, Cursor::letter, 2, ToolTip::text},
}};

// The black pixels of the cursor, in that colour, cut at `width` columns.
void tools_palette_draw_icon(CursorId cursor, Point top_left, int width, Pixel colour) {
    Bytes mask;
    for (const uint16_t row : get_cursor_image(cursor).data) {
        // The highest bit is the leftmost pixel. A width of 14 reads bits 15 down to 2, so the two
        // rightmost columns are lost. Each pixel becomes one mask byte, and the rows follow each
        // other without padding, as wide as the image made below.
        for (int bit = icon_side - 1; bit >= icon_side - width; --bit) mask.push_back(row >> bit & 1 ? 255 : 0);
    }
    CopyMask(PixelImage(width, icon_side, colour).pixmap(), mask, top_left);
}

void draw_button(const ToolButton& button) {
    constexpr int corner = 6;
    const Rect rect = tool_button_rect(button.kind);
    const bool chosen = button.kind == tool_kind();
    if (chosen) {
        RGBForeColor(Theme::accent);
        PaintRoundRect(rect, corner);
    }
    // An icon set far in is cut so that it ends a pixel inside the button.
    const int width = std::min(icon_side, button_side - 1 - button.icon_offset);
    // Points are given as {v, h}: every icon sits 2 pixels down, and its own offset moves it to
    // the right. An offset of 5 leaves a width of 14, one of 2 or 3 the full 16.
    tools_palette_draw_icon(button.icon, rect.top_left() + Point{2, button.icon_offset}, width,
                            chosen ? Theme::field : Theme::text);
}

class ToolsPalette : public PaletteObject {
public:
    ToolsPalette() : PaletteObject(GetNewDialog(Dialog::tools_palette), PaletteKind::tools, Sizes::tools_palette) {
        for (const ToolButton& button : buttons) {
            set_tooltip(window(), tool_button_rect(button.kind), GetIndString(button.tip));
        }
    }

    void update() override {
        // Clears the highlight of the button chosen before, since draw_button paints a background
        // only for the current one.
        EraseRect(port_rect(window()));
        for (const ToolButton& button : buttons) draw_button(button);
        // The frisket tools stand apart, behind a band over the whole height.
        constexpr Pixel band_grey = 0x808080;
        RGBForeColor(band_grey);
        // The band covers 134 to 137, two pixels clear of the buttons on both sides.
        const int band_left = tool_button_rect(ToolKind::freehand_outline).left - 5;
        PaintRect({0, band_left, port_rect(window()).bottom, band_left + 3});
    }

    void content_click(const EventRecord& event) override {
        // With Command the click only raises the palette and chooses nothing. Otherwise a click
        // between the buttons falls through the loop without effect.
        if (event.modifiers.command) return BringToFront(window());
        for (const ToolButton& button : buttons) {
            if (tool_button_rect(button.kind).contains(event.where)) return press(button.kind, event);
        }
    }

private:
    void press(ToolKind kind, const EventRecord& event) {
        // The exchange comes first, so each press is remembered whatever the timing. Two quick
        // clicks on different buttons are no double click, and the first press of all is none
        // either, as last_clicked_ starts empty.
        const bool twice = std::exchange(last_clicked_, kind) == kind && is_double_click(event);
        select_tool(kind);
        if (twice) tool_of(kind).double_click();
    }

    std::optional<ToolKind> last_clicked_;
};

void show_current_tool() {
    const PaletteObject* palette = find_palette(PaletteKind::tools);
    if (!palette) return;
    // InvalRect works on the current port, so the palette's has to be set first. The forced update
    // then shows the change at once instead of at the next update event.
    const PortScope port(palette->window());
    InvalRect(port_rect(palette->window()));
    force_window_update(palette->window());
}

}  // namespace

// Each call subscribes once more, so this belongs in the start-up and should run a single time.
void tools_palette_create() {
    create_palette<ToolsPalette>();
    notice::tool_changed.subscribe(show_current_tool);
}

Rect tool_button_rect(ToolKind kind) {
    return Rect::at(buttons[static_cast<size_t>(kind)].left, button_top, button_side, button_side);
}

}  // namespace velloro
