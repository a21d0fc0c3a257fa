/*
 * Keeps small windows that hold one brush, paper or look each, and selects that material again
 * when a window is clicked. At the start a window is made from each stored record that can be
 * read, and the code then listens to the brush, paper and looks palettes. A torn-off item is
 * stored with its icon and gets a window, and a new choice moves the selection frame to the
 * palette that matches it. One id ties together a window, its record and its icon, and closing the
 * window removes all three.
 */
#include "app/playback/custom_palettes.h"

#include "app/libraries/brush_palette.h"
#include "app/libraries/paper_palette.h"
#include "app/playback/looks_palette.h"
#include "app/playback/materials.h"
#include "app/toolkit/alerts.h"
#include "app/toolkit/preferences.h"
#include "app/toolkit/thumbnail_cell.h"
#include "app/toolkit/window_object.h"
#include "app/toolkit/window_places.h"
#include "base/list.h"
#include "base/text.h"
#include "engine/libraries/brush_library.h"
#include "engine/libraries/paper_library.h"
#include "engine/libraries/script_libraries.h"
#include "kit/drawing.h"
#include "kit/program_folder.h"
#include "resources/materials/libraries.h"
#include "resources/playback/looks.h"

namespace velloro {
namespace {

bool is_current(const Material& material) {
    const Material current = current_material(material.kind);
    // The library is a file name, so its case does not count; item and variant have to match
    // exactly.
    return equal_ignoring_case(material.library, current.library) && material.item == current.item &&
           material.variant == current.variant;
}

void take_up(const CustomPaletteRecord& record) {
    const Material& material = record.material;
    if (material.kind == MaterialKind::brush) {
        select_brush_by_name(material.library, material.item, material.variant);
    } else if (material.kind == MaterialKind::paper) {
        // The order matters: the paper is looked up in the current library, so the library is
        // switched first. Scale and inversion follow once the paper is found, and return it to the
        // state in which it was torn off.
        if (!switch_paper_library(material.library)) return;
        if (!select_paper_by_name(material.item)) return error_alert(Message::paper_not_found, material.item);
        set_paper_scale(record.paper_scale);
        set_paper_inverted(record.paper_inverted);
        redraw_stroke_preview();
    } else if (equal_ignoring_case(material.library, current_material(material.kind).library) ||
               use_looks_library(ROZ_MakeAppPathName(material.library))) {
        apply_look(material.item);
    }
}

std::string title_of(const Material& material) {
    if (material.kind == MaterialKind::brush) return material.item;
    return GetIndString(material.kind == MaterialKind::paper ? Message::paper_palette_title
                                                             : Message::look_palette_title);
}

// Its size is fixed, and one that was left beyond the desk comes back.
WindowPtr new_window(const CustomPaletteRecord& record) {
    // Only the top left corner comes from the record; the size is that of a thumbnail cell.
    Rect bounds = Rect::at(record.bounds.left, record.bounds.top, thumbnail_cell_size.h, thumbnail_cell_size.v);
    if (!title_bar_within_reach(bounds)) bounds = bounds.offset(desk_rect().centre() - bounds.centre());
    return NewWindow({WindowKind::palette, bounds, title_of(record.material), true});
}

class CustomPalette : public WindowObject {
public:
    CustomPalette(int id, const CustomPaletteRecord& record)
        : WindowObject(new_window(record)), id_(id), record_(record) {
        if (record.zoomed) zoom(true);
        ShowWindow(window());
    }

    const Material& material() const { return record_.material; }

    void set_highlighted(bool highlighted) {
        const PortScope port(window());
        // Redrawn only when the state really changes, so calls that repeat it cost nothing and
        // cause no flicker.
        if (std::exchange(highlighted_, highlighted) != highlighted) InvalRect(port_rect(window()));
    }

    // The frame takes the window's outer two pixels.
    void update() override {
        const Resource* icon = prefs_file()->map().find(custom_palette_icon_type, id_);
        // A brush's title bar already names the brush, so the cell names its variant. The other
        // kinds have a general title, and the cell names the item.
        const std::string& name = material().kind == MaterialKind::brush ? material().variant : material().item;
        const Rect rect = port_rect(window());
        EraseRect(rect);
        draw_thumbnail({rect.top + 3, rect.left + 3, rect.bottom - 2, rect.right - 2}, name,
                       icon ? ByteSpan(icon->data) : ByteSpan());
        if (highlighted_) draw_selection_frame(rect.inset(2, 2));
    }

    // Only the stored record learns the new place.
    void drag(const EventRecord& event) override {
        WindowObject::drag(event);
        CustomPaletteRecord moved = record_;
        moved.bounds = window_bounds(window());
        update_prefs_file([&](ResourceMap& file) {
            file.put({custom_palette_type, id_, "", make_custom_palette_record(moved)});
        });
    }

    // The size is fixed, so zooming just brings a visible window to the front.
    void zoom(bool) override {
        if (is_window_visible(window())) BringToFront(window());
    }

    void content_click(const EventRecord& event) override;
    void close() override;

private:
    int id_;
    CustomPaletteRecord record_;
    bool highlighted_ = false;
};

// The newest first.
List<CustomPalette>& custom_palette_list() {
    static List<CustomPalette> palettes;
    return palettes;
}

// Null takes the frame away from the palettes of that kind.
void highlight_custom_palette_item(MaterialKind kind, const CustomPalette* chosen) {
    for (CustomPalette& palette : custom_palette_list()) {
        if (palette.material().kind == kind) palette.set_highlighted(&palette == chosen);
    }
}

void highlight_custom_palette_for(MaterialKind kind) {
    // The first match wins, which is the newest palette when several hold the same material.
    const auto found = std::find_if(
        custom_palette_list().begin(), custom_palette_list().end(),
        [&](const auto& palette) { return palette.material().kind == kind && is_current(palette.material()); });
    highlight_custom_palette_item(kind, found == custom_palette_list().end() ? nullptr : &*found);
}

void CustomPalette::content_click(const EventRecord& event) {
    if (event.modifiers.command) return BringToFront(window());
    take_up(record_);
    // Done last, so that the frame lands on the palette that was clicked even if a newer one holds
    // the same material.
    highlight_custom_palette_item(material().kind, this);
}

void CustomPalette::close() {
    update_prefs_file([&](ResourceMap& file) {
        file.remove(custom_palette_type, id_);
        file.remove(custom_palette_icon_type, id_);
    });
    // This destroys the object whose method is running, so it has to stay the last step and
    // nothing may use a member after it.
    custom_palette_list().remove_if([this](const CustomPalette& palette) { return &palette == this; });
}

Bytes icon_of(const Material& material) {
    // Made without naming a paper, so it relies on the material being the current one, as it is in
    // add_custom_palette.
    if (material.kind == MaterialKind::paper) return make_paper_icon();
    const Resource* picture = material.kind == MaterialKind::brush
                                  ? brush_library().brush_library_ref->map().find_named(brush_icon_type, material.item)
                                  : script_libraries().file_of(look_chain).find_named(look_picture_type, material.item);
    return picture ? picture->data : Bytes();
}

void add_custom_palette(const Rect& bounds, MaterialKind kind) {
    CustomPaletteRecord record{current_material(kind), bounds};
    if (kind == MaterialKind::paper) {
        record.paper_scale = paper_library().paper_scale;
        record.paper_inverted = paper_library().paper_inverted;
    }
    // The search takes the lowest free number: with 1, 2 and 4 in use it stops at 3.
    int id = 1;
    while (prefs_file()->map().find(custom_palette_type, id)) ++id;

    const Bytes icon = icon_of(record.material);
    const bool stored = update_prefs_file([&](ResourceMap& file) {
        file.put({custom_palette_type, id, "", make_custom_palette_record(record)});
        // An icon left over under this id would otherwise show up on a material that has none.
        file.remove(custom_palette_icon_type, id);
        const std::string name = kind == MaterialKind::paper ? title_of(record.material) : record.material.item;
        if (!icon.empty()) file.put({custom_palette_icon_type, id, name, icon});
    });
    // No window opens unless the record was stored, so what the user sees is also there in the
    // next run.
    if (stored) custom_palette_list().emplace_front(id, record);
}

void follow(MaterialKind kind, Notice<>& chosen, Notice<Rect>& torn_off) {
    chosen.subscribe([kind] { highlight_custom_palette_for(kind); });
    torn_off.subscribe([kind](const Rect& bounds) { add_custom_palette(bounds, kind); });
    // Covers a material that was chosen before the subscription, for which no notice will come.
    highlight_custom_palette_for(kind);
}

}  // namespace

void open_custom_palettes() {
    for (const Resource* stored : prefs_file()->map().of_type(custom_palette_type)) {
        // A record that cannot be read is passed over and stays in the file.
        if (const auto record = read_custom_palette_record(stored->data))
            custom_palette_list().emplace_front(stored->id, *record);
    }
    // The windows exist by now, so the first highlighting in each call can reach them.
    follow(MaterialKind::brush, notice::brush_chosen, notice::brush_torn_off);
    follow(MaterialKind::paper, notice::paper_chosen, notice::paper_torn_off);
    follow(MaterialKind::look, notice::look_chosen, notice::look_torn_off);
}

// Only the windows go; their records stay in the preferences for the next run.
void dispose_custom_palettes() { custom_palette_list().clear(); }

}  // namespace velloro
