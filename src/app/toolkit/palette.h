// The floating palettes.
#pragma once

#include <memory>

#include "app/toolkit/window_object.h"

namespace velloro {

// Each is its item's number in the Window menu. The user's own palettes have no item.
enum class PaletteKind {
    custom,
    tools,
    brushes,
    colours,
    dab_shape,
    brush_controls,
    papers,
    expression,
    stroke_preview,
    outlines,
    fill,
    looks,
};

class PaletteObject : public WindowObject {
public:
    // `sizes` lists the short and the full size, between which the zoom box changes.
    PaletteObject(WindowPtr window, PaletteKind kind, std::optional<SizeListId> sizes = {})
        : WindowObject(window), kind_(kind), sizes_(sizes) {}

    PaletteKind kind() const { return kind_; }

    // A palette that the user wants is shown; it is visible too unless all palettes are hidden.
    bool shown() const { return shown_; }
    bool visible() const { return is_window_visible(window()); }

    void show();
    virtual void toggle();
    void close() override;
    void zoom(bool zoomed) override;

private:
    PaletteKind kind_;
    std::optional<SizeListId> sizes_;
    bool shown_ = false;
};

// A palette made from a dialog template.
class DialogPalette : public PaletteObject {
public:
    DialogPalette(DialogId dialog, PaletteKind kind, std::optional<SizeListId> sizes = {})
        : PaletteObject(GetNewDialog(dialog), kind, sizes) {}

    void update() override { DrawDialog(window()); }

    // With Command it only comes to the front; otherwise the item under the press gets item_hit.
    void content_click(const EventRecord& event) override;

protected:
    // In the palette's port, with `where` local.
    virtual void item_hit(int /*item*/, const EventRecord&) {}
    void dispatch_click(const EventRecord& event);
};

// Keeps the palette for the rest of the run, and gives it the place and state it had at the end of the last.
PaletteObject& open_palette(std::unique_ptr<PaletteObject> palette);

template <class Palette>
Palette& create_palette() {
    return static_cast<Palette&>(open_palette(std::make_unique<Palette>()));
}

// Null until it has been created.
PaletteObject* find_palette(PaletteKind kind);
void toggle_palette(PaletteKind kind);

// Hiding all of them at once, but for the user's own.
bool palettes_hidden();
void hide_all_palettes();
void show_all_palettes();

// At the end of the session.
void dispose_palettes();

}  // namespace velloro
