/*
 * Shows and changes the mask modes, feathering and tint, and offers commands for the selected
 * outlines. The two tables, mode_rows and picture_buttons, drive setting up, redrawing and hit
 * testing alike. Clicks change the current document or the shared mask settings. In the other
 * direction, notices about menus and mask modes call follow_document, which reads the document's
 * state back and redraws what has become out of date.
 */
#include "app/outlines/outline_palette.h"

#include "app/document/documents.h"
#include "app/document/mask_modes.h"
#include "app/document/redraw.h"
#include "app/document/tools.h"
#include "app/outlines/mode_row.h"
#include "app/outlines/outline_commands.h"
#include "app/outlines/outline_library.h"
#include "app/toolkit/dialog_helpers.h"
#include "app/toolkit/notices.h"
#include "app/toolkit/palette.h"
#include "app/toolkit/slider.h"
#include "engine/image/selection.h"
#include "kit/drawing.h"
#include "kit/theme.h"
#include "resources/outlines/palette.h"

namespace velloro {
namespace {

namespace Item = OutlinePalette;

constexpr Fixed max_feather = to_fixed(50);
constexpr int button_text_size = 9;
constexpr int button_corner = 6;

// A row added here is drawn, redrawn and clickable without further code.
constexpr std::pair<int, MaskModeKind> mode_rows[] = {{Item::paint_modes, MaskModeKind::paint},
                                                      {Item::display_modes, MaskModeKind::display}};

struct PictureButton {
    int item;
    PictureId picture;
    PictureId dimmed;
    TextId title;
    // Called only while picture_buttons_enabled holds, so there is a document with a selection.
    void (*run)(ImageDoc&);
};

constexpr PictureButton picture_buttons[] = {
    {Item::select, Picture::select_area, Picture::select_area_dimmed, ModeText::select,
     [](ImageDoc& doc) { set_selected_polarity(doc, false); }},
    {Item::cut_out, Picture::cut_out, Picture::cut_out_dimmed, ModeText::cut_out,
     [](ImageDoc& doc) { set_selected_polarity(doc, true); }},
    {Item::resample, Picture::resample, Picture::resample_dimmed, ModeText::resample, resample_selected_paths},
};

// Decides both how the buttons look and whether a click works, so a dimmed one does nothing. The
// document is tested before it is dereferenced.
bool picture_buttons_enabled() {
    return tool_kind() == ToolKind::outline_selection && current_doc() && has_selection(*current_doc());
}

void draw_picture_button(const PictureButton& button, const Rect& rect) {
    const bool enabled = picture_buttons_enabled();
    // A square as high as the button; the title gets the rest. In a button 80 wide and 20 high,
    // that leaves 60.
    const Rect icon = Rect::at(rect.left, rect.top, rect.height(), rect.height());
    RGBForeColor(enabled ? Theme::field : Theme::panel);
    PaintRoundRect(rect, button_corner);
    RGBForeColor(Theme::border);
    FrameRoundRect(rect, button_corner);
    DrawPicture(enabled ? button.picture : button.dimmed, icon);
    const FontScope font(Font::application, button_text_size);
    RGBForeColor(enabled ? Theme::text : Theme::dim_text);
    draw_text_in_rect(GetIndString(button.title), {rect.top, icon.right, rect.bottom, rect.right});
}

void invalidate_tinted_window() {
    // The other display modes do not show the tint, so their windows need no redrawing.
    if (current_doc() && mask_display_mode(*current_doc()) == MaskDisplayMode::tint) inval_doc_window(*current_doc());
}

class OutlinePaletteObject : public DialogPalette {
public:
    OutlinePaletteObject()
        : DialogPalette(Dialog::outline_palette, PaletteKind::outlines, Sizes::outline_palette),
          sliders_(window(),
                   {{.item = Item::feather,
                     .label = Label::feather,
                     .maximum = max_feather,
                     .value = &feather_slider_value_,
                     .step = fixed_half,
                     .format = format_fixed_with_decimals(1)}},
                   "99.0") {
        for (const auto& [item, kind] : mode_rows) set_up_mode_row(item, kind);
        for (const PictureButton& button : picture_buttons) {
            // Capturing the button by reference is sound, because the table lasts as long as the
            // program.
            set_user_item(window(), button.item, [&](const Rect& rect) { draw_picture_button(button, rect); });
        }
        set_user_item(window(), Item::tint_colour, [](const Rect& rect) { draw_swatch(rect, mask_overlay_colour()); });
    }

    // Runs at every notice, so it redraws only on a difference. Without a document, the slider and
    // the check box keep their last state, while the rows show their first cell and the buttons
    // are dimmed.
    void follow_document() {
        if (const ImageDoc* doc = current_doc()) {
            if (feather_slider_value_ != doc->feather_radius) sliders_[Item::feather].set_value(doc->feather_radius);
            SetCtlValue(window(), Item::half_tint, doc->mask_display_half);
        }
        const Shown now{current_mode_cell(MaskModeKind::paint), current_mode_cell(MaskModeKind::display),
                        picture_buttons_enabled()};
        // Stores the new state and compares it with the old in one step. If the paint cell goes
        // from 0 to 2, the two differ, and both rows and all the buttons are redrawn.
        if (std::exchange(shown_, now) == now) return;
        for (const auto& [item, kind] : mode_rows) invalidate_item(window(), item);
        for (const PictureButton& button : picture_buttons) invalidate_item(window(), button.item);
    }

private:
    struct Shown {
        int paint_cell = 0;
        int display_cell = 0;
        bool buttons_enabled = false;

        // Being defaulted, it takes in any field added later.
        friend bool operator==(const Shown&, const Shown&) = default;
    };

    void set_up_mode_row(int item, MaskModeKind kind) {
        // The chosen cell is looked up at each drawing, so invalidating the item is enough to show
        // a new mode. The tooltips are placed once, from the item's rectangle.
        set_user_item(window(), item, [kind](const Rect& row) { draw_mode_row(kind, row, current_mode_cell(kind)); });
        for (int cell = 0; cell < mode_count; ++cell) {
            set_tooltip(window(), mode_cell_rect(item_rect(window(), item), cell),
                        GetIndString(mode_cell_tip(kind, cell)));
        }
    }

    void item_hit(int item, const EventRecord& event) override {
        for (const auto& [row, kind] : mode_rows) {
            // mode_cell_at expects a distance from the row's left edge, not from the window's.
            if (item == row) choose_mode_cell(kind, mode_cell_at(event.where.h - item_rect(window(), row).left));
        }
        for (const PictureButton& button : picture_buttons) {
            if (item == button.item && picture_buttons_enabled()) button.run(*current_doc());
        }
        switch (item) {
        case Item::clear_all: return clear_all();
        case Item::library: return outline_library_dialog();
        case Item::feather: return track_feather();
        case Item::half_tint: return toggle_half_tint();
        case Item::tint_colour: return choose_tint_colour();
        }
    }

    void clear_all() {
        if (current_doc()) clear_all_outlines(*current_doc());
        // The modes are turned off even when there is no document to clear.
        set_mask_paint_mode(MaskPaintMode::off);
        set_mask_display_mode(MaskDisplayMode::off);
    }

    // The slider leaves its value in feather_slider_value_, and this copies it to the document;
    // zero also turns feathering off. With nothing selected, the radius is only stored and no mask
    // is rendered. Because a press on this slider can interrupt a rendering, the refresh here is
    // also what replaces the mask left unfinished.
    void track_feather() {
        sliders_.track(Item::feather);
        ImageDoc* doc = current_doc();
        if (!doc) return;
        doc->feather_on = feather_slider_value_ != 0;
        doc->feather_radius = feather_slider_value_;
        if (has_selection(*doc)) refresh_mask(*doc);
    }

    void toggle_half_tint() {
        // Without a document, the check box is not switched either.
        if (current_doc()) current_doc()->mask_display_half = toggle_check_box(window(), Item::half_tint);
        invalidate_tinted_window();
    }

    void choose_tint_colour() {
        const std::optional<Pixel> colour = GetColor(GetIndString(Message::choose_tint_colour), mask_overlay_colour());
        // Cancelling keeps the old colour.
        if (!colour) return;
        // Keeps just the colour's own bits of the pixel. The accessor returns a reference, so this
        // sets the shared overlay colour itself.
        mask_overlay_colour() = *colour & colour_bits;
        invalidate_item(window(), Item::tint_colour);
        invalidate_tinted_window();
    }

    // Declared before sliders_, which receives its address, so that it already holds zero when the
    // sliders are built.
    Fixed feather_slider_value_ = 0;
    SliderGroup sliders_;
    Shown shown_;
};

}  // namespace

void create_outline_palette() {
    create_palette<OutlinePaletteObject>();
    notice::recompute_menus.subscribe(redraw_outline_palette);
    notice::mask_modes_changed.subscribe(redraw_outline_palette);
}

void redraw_outline_palette() {
    // A notice may arrive while there is no palette; then nothing happens.
    if (auto* palette = static_cast<OutlinePaletteObject*>(find_palette(PaletteKind::outlines)))
        palette->follow_document();
}

}  // namespace velloro
