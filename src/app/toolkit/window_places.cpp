#include "app/toolkit/window_places.h"

#include <array>

#include "app/toolkit/preferences.h"
#include "kit/session.h"

namespace velloro {
namespace {

constexpr OSType places_type = os_type("PLOC");
constexpr size_t record_size = 180;
constexpr size_t slot_count = 18;
constexpr size_t frame_slot = 17;
constexpr int shown_flag = 1;
constexpr int zoomed_flag = 2;

// By slot; one is reserved.
constexpr PaletteKind slot_palettes[] = {
    PaletteKind::tools,          PaletteKind::brushes, PaletteKind::colours,        PaletteKind::dab_shape,
    PaletteKind::brush_controls, PaletteKind::papers,  PaletteKind::expression,     PaletteKind::custom,
    PaletteKind::outlines,       PaletteKind::fill,    PaletteKind::stroke_preview, PaletteKind::looks,
};

struct Place {
    Rect bounds;
    int flags = 0;
};
using PaletteLocations = std::array<Place, slot_count>;

std::optional<PaletteLocations> loaded_places;

int screen_width() { return screen_facts().main_screen.width(); }

Place place_of(PaletteKind kind) {
    if (!loaded_places) {
        const bool basic = kind == PaletteKind::tools || kind == PaletteKind::brushes || kind == PaletteKind::colours;
        return {.flags = basic ? shown_flag : 0};
    }
    return (*loaded_places)[std::find(slot_palettes, std::end(slot_palettes), kind) - slot_palettes];
}

Place get_palette_place(const PaletteObject& palette) {
    const int flags = (palette.visible() ? shown_flag : 0) | (is_window_zoomed(palette.window()) ? zoomed_flag : 0);
    return {window_bounds(palette.window()), flags};
}

}  // namespace

void load_window_places() {
    for (const int id : {screen_width(), 0}) {
        const Resource* record = prefs_file()->map().find(places_type, id);
        if (!record) continue;
        if (record->data.size() != record_size) {
            update_prefs_file([id](ResourceMap& file) { file.remove(places_type, id); });
            continue;
        }
        ByteReader reader(record->data, memory_order);
        loaded_places.emplace();
        for (Place& place : *loaded_places) place.bounds = reader.rect();
        for (Place& place : *loaded_places) place.flags = reader.u16();
        return;
    }
}

void store_window_places(ResourceMap& preferences) {
    PaletteLocations places;
    for (size_t slot = 0; slot < std::size(slot_palettes); ++slot) {
        if (const PaletteObject* palette = find_palette(slot_palettes[slot]))
            places[slot] = get_palette_place(*palette);
    }
    if (!is_frame_maximised()) places[frame_slot].bounds = frame_bounds();

    ByteWriter writer(memory_order);
    for (const Place& place : places) writer.rect(place.bounds);
    for (const Place& place : places) writer.u16(place.flags);
    preferences.put({.type = places_type, .id = screen_width(), .data = writer.take()});
}

void restore_frame_place() {
    const Rect bounds = loaded_places ? (*loaded_places)[frame_slot].bounds : Rect{};
    if (!bounds.empty()) set_frame_bounds(bounds);
    maximise_frame(bounds.empty());
}

bool title_bar_within_reach(const Rect& bounds) {
    const auto on_desk = [&](int left) { return !Rect::at(left, bounds.top - 8, 8, 8).intersect(desk_rect()).empty(); };
    return on_desk(bounds.left) || on_desk(bounds.right - 8);
}

void restore_palette_place(PaletteObject& palette) {
    const Place place = place_of(palette.kind());
    if (place.bounds != Rect{} && title_bar_within_reach(place.bounds)) {
        MoveWindow(palette.window(), place.bounds.top_left());
    } else {
        // The templates place the palettes for a desk of this width, and they keep their distance from its right edge.
        constexpr int template_desk_width = 1280;
        const Rect bounds = window_bounds(palette.window());
        const int left = std::max(bounds.left + desk_rect().width() - template_desk_width, window_border);
        const int top =
            std::min(bounds.top, std::max(desk_rect().bottom - bounds.height(), title_bar_height(WindowKind::palette)));
        MoveWindow(palette.window(), {top, left});
    }
    if (place.flags & zoomed_flag) palette.zoom(true);
    if (place.flags & shown_flag) palette.show();
}

}  // namespace velloro
