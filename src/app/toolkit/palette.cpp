/*
 * Owns the palettes in one list and tracks two things apart: whether the user wants a palette, in
 * its shown_, and whether all are hidden for now, in the shared flag. Hiding all changes only the
 * windows' visibility, so showing all brings back just the wanted ones. Showing, closing and
 * hiding end in update_menus, to keep the menus in step.
 */
#include "app/toolkit/palette.h"

#include "app/toolkit/menu_state.h"
#include "app/toolkit/window_places.h"

namespace velloro {
namespace {

struct Palettes {
    std::vector<std::unique_ptr<PaletteObject>> list;
    bool hidden = false;
};

Palettes& palettes() {
    static Palettes state;
    return state;
}

// The user opens one palette while all are hidden: the others stay away.
void forget_hidden_palettes() {
    palettes().hidden = false;
    for (const auto& palette : palettes().list) {
        // Shown but not visible marks a palette that was put away with the rest. Closing it clears
        // shown_, so a later show_all_palettes leaves it closed.
        if (palette->shown() && !palette->visible()) palette->close();
    }
}

void set_palettes_hidden(bool hidden) {
    for (const auto& palette : palettes().list) ShowHide(palette->window(), palette->shown() && !hidden);
    palettes().hidden = hidden;
    update_menus();
}

}  // namespace

void PaletteObject::show() {
    BringToFront(window());
    ShowWindow(window());
    shown_ = true;
    update_menus();
}

void PaletteObject::close() {
    ShowHide(window(), false);
    shown_ = false;
    update_menus();
}

void PaletteObject::toggle() {
    // This may close the very palette being toggled; it is then not visible, so it is shown below.
    if (palettes().hidden) forget_hidden_palettes();
    if (visible()) {
        close();
    } else {
        show();
    }
}

void PaletteObject::zoom(bool zoomed) {
    if (!sizes_) return;
    if (visible()) BringToFront(window());
    // Entry 0 is the short size and entry 1 the full one.
    const Rect size = get_size_list(*sizes_).at(zoomed ? 1 : 0);
    SizeWindow(window(), size.width(), size.height());
    set_window_zoomed(window(), zoomed);
}

void DialogPalette::content_click(const EventRecord& event) {
    if (event.modifiers.command) {
        BringToFront(window());
    } else {
        dispatch_click(event);
    }
}

void DialogPalette::dispatch_click(const EventRecord& event) {
    EventRecord global = event;
    // DialogSelect takes the point in global coordinates, while item_hit is promised local ones;
    // hence the converted copy, with the original event passed on. Item 0 means that no item was
    // hit.
    global.where = LocalToGlobal(event.where);
    if (const int item = DialogSelect(window(), global)) item_hit(item, event);
}

PaletteObject& open_palette(std::unique_ptr<PaletteObject> palette) {
    // The reference is to the palette itself, not to its slot in the vector, so it stays valid as
    // the list grows, until dispose_palettes.
    PaletteObject& kept = *palettes().list.emplace_back(std::move(palette));
    restore_palette_place(kept);
    return kept;
}

PaletteObject* find_palette(PaletteKind kind) {
    for (const auto& palette : palettes().list) {
        if (palette->kind() == kind) return palette.get();
    }
    return nullptr;
}

void toggle_palette(PaletteKind kind) {
    if (PaletteObject* palette = find_palette(kind)) palette->toggle();
}

bool palettes_hidden() { return palettes().hidden; }
void hide_all_palettes() { set_palettes_hidden(true); }
void show_all_palettes() { set_palettes_hidden(false); }
void dispose_palettes() { palettes().list.clear(); }

}  // namespace velloro
