/*
 * Draws a row of three mode pictures, finds the cell under a position and passes the choice on to
 * the document's mask modes. A cell's number is also the value of its mode: current_mode_cell and
 * choose_mode_cell just cast between them. The palette's row and the pop-up share the same drawing
 * and measurements.
 */
#include "app/outlines/mode_row.h"

#include "app/document/documents.h"
#include "app/document/mask_modes.h"
#include "app/document/window_frame.h"
#include "kit/drawing.h"
#include "kit/theme.h"
#include "resources/outlines/palette.h"

namespace velloro {
namespace {

constexpr int picture_size = 50;
constexpr int bar = 2;  // around and between the pictures
// Comes to 52, so the pictures start 2, 54 and 106 from the row's left edge.
constexpr int pitch = picture_size + bar;
constexpr int caption_height = 15;
constexpr int caption_size = 9;
constexpr Pixel bar_colour = 0x909090;

struct ModeCell {
    PictureId picture;
    TextId caption;
    TextId tip;
};

// The order must follow the values of MaskPaintMode, and that of display_cells those of
// MaskDisplayMode.
constexpr ModeCell paint_cells[mode_count] = {
    {Picture::mode_anywhere, ModeText::anywhere, ModeText::anywhere_tip},
    {Picture::mode_outside, ModeText::outside, ModeText::outside_tip},
    {Picture::mode_inside, ModeText::inside, ModeText::inside_tip},
};
constexpr ModeCell display_cells[mode_count] = {
    {Picture::mode_hidden, ModeText::hidden, ModeText::hidden_tip},
    {Picture::mode_tint, ModeText::tint, ModeText::tint_tip},
    {Picture::mode_outline, ModeText::outline, ModeText::outline_tip},
};

const ModeCell& mode_cell(MaskModeKind kind, int cell) {
    return (kind == MaskModeKind::paint ? paint_cells : display_cells)[cell];
}

void frame_mode_button(const Rect& row, int cell, bool chosen) {
    RGBForeColor(chosen ? black_pixel : bar_colour);
    PenSize(bar, bar);
    // The negative inset puts the frame outside the picture. Neighbouring frames share a bar: cell
    // 0's frame spans 0 to 54, cell 1's 52 to 106.
    FrameRect(mode_cell_rect(row, cell).inset(-bar, -bar));
    PenNormal();
}

}  // namespace

int current_mode_cell(MaskModeKind kind) {
    const ImageDoc* doc = current_doc();
    if (!doc) return 0;
    return kind == MaskModeKind::paint ? static_cast<int>(mask_paint_mode(*doc))
                                       : static_cast<int>(mask_display_mode(*doc));
}

void choose_mode_cell(MaskModeKind kind, int cell) {
    if (kind == MaskModeKind::paint) {
        set_mask_paint_mode(static_cast<MaskPaintMode>(cell));
    } else {
        set_mask_display_mode(static_cast<MaskDisplayMode>(cell));
    }
}

// Splits the bar between two pictures: 52 gives 51 / 52 = 0, and 53 gives 52 / 52 = 1. Far to the
// right, 200 gives 3, which is limited to 2.
int mode_cell_at(int h) { return std::clamp((h - 1) / pitch, 0, mode_count - 1); }

Rect mode_cell_rect(const Rect& row, int cell) {
    return Rect::at(row.left + bar + cell * pitch, row.top + bar, picture_size, picture_size);
}

TextId mode_cell_tip(MaskModeKind kind, int cell) { return mode_cell(kind, cell).tip; }

void draw_mode_row(MaskModeKind kind, const Rect& row, int chosen) {
    const FontScope font(Font::application, caption_size);
    for (int cell = 0; cell < mode_count; ++cell) {
        const Rect rect = mode_cell_rect(row, cell);
        RGBForeColor(cell == chosen ? Theme::pale_accent : Theme::panel);
        PaintRect(rect);
        DrawPicture(mode_cell(kind, cell).picture, rect);
        RGBForeColor(Theme::text);
        draw_text_in_rect(GetIndString(mode_cell(kind, cell).caption),
                          {rect.bottom - caption_height, rect.left, rect.bottom, rect.right}, Alignment::centre);
        frame_mode_button(row, cell, false);
    }
    // Comes last, because the grey frames of the neighbours would cover the shared bars.
    frame_mode_button(row, chosen, true);
}

void track_mask_mode_popup(MaskModeKind kind) {
    int chosen = 0;
    {
        const OwnedWindow popup = new_corner_window(mode_count * pitch + bar, pitch + bar);
        const PortScope port(popup.get());
        const Rect row = port_rect(popup.get());
        draw_mode_row(kind, row, chosen);
        do {
            // Runs at least once, so even a short click takes the cell under the mouse. Only the
            // horizontal place counts, so releasing above or below the row still chooses.
            const int cell = mode_cell_at(GetMouse().h);
            if (cell != chosen) draw_mode_row(kind, row, chosen = cell);
        } while (StillDown());
    }
    choose_mode_cell(kind, chosen);
}

}  // namespace velloro
