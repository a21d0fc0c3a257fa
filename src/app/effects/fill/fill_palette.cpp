/*
 * Keeps the paint bucket's settings and the palette that edits them. A click in the palette, or a
 * call of set_fill_settings(), changes the one settings object, and show_settings() then brings
 * the palette's items into line with it. Other code reads the same object through fill_settings().
 * The gradient swatch is drawn from the current gradient type, and again when the colours change.
 */
#include "app/effects/fill/fill_palette.h"

#include "app/document/tools.h"
#include "app/libraries/library_strip.h"
#include "app/toolkit/dialog_helpers.h"
#include "app/toolkit/palette.h"
#include "app/toolkit/thumbnail_cell.h"
#include "kit/drawing.h"
#include "kit/theme.h"
#include "resources/fill/palette.h"

namespace velloro {
namespace {

namespace Item = FillPaletteItem;

struct KindCell {
    PictureId picture;
    TextId name;
};

// In the order of FillKind.
constexpr KindCell kind_cells[] = {
    {Picture::fill_flood, FillKindName::flood},
    {Picture::fill_marquee, FillKindName::marquee},
    {Picture::fill_frisket, FillKindName::frisket},
    {Picture::fill_whole_picture, FillKindName::whole_picture},
};

// Shared by the palette's callbacks and the functions below, so it exists whether or not the
// palette does.
FillSettings settings;

void draw_kind_cell(const ListCell& cell) { draw_thumbnail_cell(cell, GetPicture(kind_cells[cell.index].picture)); }

void draw_gradient_swatch(const Rect& frame) {
    const Rect inside = frame.inset(1, 1);
    PixelImage swatch(inside.width(), inside.height());
    // The gradient is fitted to the swatch's own bounds, so the whole run of it shows at this
    // small size.
    const Gradient gradient(GradientRange::of_rect(settings.gradient_type, swatch.bounds()));
    for (int y = 0; y < swatch.height(); ++y) gradient.fill_row(y, 0, swatch.row(y));
    draw_swatch(frame, Theme::panel);
    CopyBits(swatch.pixmap(), inside);
}

class FillPalette : public DialogPalette {
public:
    FillPalette()
        : DialogPalette(Dialog::fill_palette, PaletteKind::fill), kinds_(window(), Item::kinds, draw_kind_cell) {
        std::vector<std::string> names;
        for (const KindCell& cell : kind_cells) names.push_back(GetIndString(cell.name));
        // The names must be in place before show_settings(), which looks up the current one.
        kinds_.set_names(std::move(names));
        set_user_item(window(), Item::swatch, draw_gradient_swatch);
        show_settings();
    }

    void show_settings() {
        const int kind = static_cast<int>(settings.fill_kind);
        kinds_.set_current(kind);
        SetIText(window(), Item::kind_name, kinds_.names()[kind]);
        // The radio buttons of a group must be numbered in a row and in the order of the
        // enumeration, since a value is turned into an item by adding it to the first.
        set_radio_group(window(), Item::top, Item::top_left, Item::top + static_cast<int>(settings.gradient_type));
        // Sources count from 1, so source 1 is the item Item::colour itself; item_hit() adds the 1
        // back.
        set_radio_group(window(), Item::colour, Item::clone, Item::colour + static_cast<int>(settings.fill_source) - 1);
        invalidate_item(window(), Item::swatch);
    }

private:
    void item_hit(int item, const EventRecord& event) override {
        if (item == Item::kinds) {
            const std::optional<int> chosen = kinds_.click(event.where).chosen;
            // A click that chooses no cell leaves the settings and the tool alone.
            if (!chosen) return;
            settings.fill_kind = static_cast<FillKind>(*chosen);
            // Choosing a kind also picks the bucket, even when the kind is the one already set.
            select_tool(ToolKind::bucket);
        } else if (item >= Item::top && item <= Item::top_left) {
            settings.gradient_type = static_cast<GradientType>(item - Item::top);
        } else if (item >= Item::colour && item <= Item::clone) {
            settings.fill_source = static_cast<FillSource>(item - Item::colour + 1);
        }
        show_settings();
    }

    LibraryStrip kinds_;
};

}  // namespace

void create_fill_palette() {
    const WindowPtr window = create_palette<FillPalette>().window();
    // The callback holds the bare window pointer, so it relies on the palette's window staying
    // open.
    notice::colours_changed.subscribe([window] { invalidate_item(window, Item::swatch); });
}

const FillSettings& fill_settings() { return settings; }

bool set_fill_settings(int kind, int source, int gradient_type) {
    const FillSettings recorded{static_cast<FillKind>(kind), static_cast<FillSource>(source),
                                static_cast<GradientType>(gradient_type)};
    // The codes are cast unchecked, so they are tested here before the tool or the settings
    // change.
    if (!recorded.valid()) return false;
    if (recorded.fill_kind != settings.fill_kind) select_tool(ToolKind::bucket, false);
    settings = recorded;
    // Without a palette the settings still change. The cast relies on FillPalette being what is
    // created under this kind.
    if (PaletteObject* palette = find_palette(PaletteKind::fill)) static_cast<FillPalette*>(palette)->show_settings();
    return true;
}

}  // namespace velloro
