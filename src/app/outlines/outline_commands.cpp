/*
 * Makes the edits to a document's outlines and brings its mask, window and menus up to date.
 * Nearly all of them hand their change to change_outlines as a function, which surrounds it with
 * the redrawing and then renders the mask. clear_all_outlines takes its own way, because it
 * empties the mask and redraws the whole window.
 */
#include "app/outlines/outline_commands.h"

#include "app/document/mask_modes.h"
#include "app/document/redraw.h"
#include "app/outlines/outline_view.h"
#include "app/toolkit/menu_state.h"
#include "app/toolkit/palette.h"
#include "app/toolkit/progress_dialog.h"
#include "engine/image/mask.h"
#include "engine/outlines/reshape.h"
#include "resources/outlines/palette.h"

namespace velloro {
namespace {

bool presses_feather_slider(const EventRecord& event) {
    const PaletteObject* palette = find_palette(PaletteKind::outlines);
    if (!palette || event.what != EventKind::mouse_down) return false;
    const WindowPtr window = palette->window();
    // The press is in global coordinates, the item's rectangle in the window's own. With the
    // window's left edge at 300, a press at 340 becomes 40.
    return FindWindow(event.where).window == window &&
           item_rect(window, OutlinePalette::feather).contains(event.where - window_bounds(window).top_left());
}

// Feathering gives way to a press on the feather slider, after which the mask is rendered again in any case.
class FeatherProgress : public Progress {
public:
    void begin(TextId title) override { progress_dialog().begin(title); }
    void update(int value) override { progress_dialog().update(value); }
    void end() override { progress_dialog().end(); }
    bool stop_requested() override { return event_queued(presses_feather_slider); }
};

// The whole loop is one change, so the mask is rendered once however many outlines are selected.
void for_each_selected_outline(ImageDoc& doc, const std::function<void(Outline&)>& change) {
    change_outlines(doc, [&](OutlineList& list) {
        for (Outline& outline : list) {
            if (outline.selected) change(outline);
        }
    });
}

}  // namespace

void change_outlines(ImageDoc& doc, const std::function<void(OutlineList&)>& change) {
    // Marks where the outlines were. The second call marks where they are now; without this one, a
    // moved or deleted outline would stay on the screen.
    invalidate_outlines(doc);
    change(doc.outlines);
    invalidate_outlines(doc);
    // Must follow the change, as the mask is made from the outlines now in the document.
    refresh_mask(doc);
    update_menus();
}

void refresh_mask(ImageDoc& doc) {
    show_wait_cursor();
    FeatherProgress progress;
    const Rect changed = refresh_mask_from_outlines(doc, progress);
    if (!changed.empty()) inval_doc_rect(doc, changed);
}

void select_all_outlines(ImageDoc& doc) {
    change_outlines(doc, [](OutlineList& list) { set_all_selected(list, true); });
}

void deselect_all_outlines(ImageDoc& doc) {
    change_outlines(doc, [](OutlineList& list) { set_all_selected(list, false); });
}

void delete_selected_outlines(ImageDoc& doc) { change_outlines(doc, free_selected_outlines); }

void set_selected_polarity(ImageDoc& doc, bool polarity) {
    for_each_selected_outline(doc, [&](Outline& outline) { outline.polarity = polarity; });
}

void resample_selected_paths(ImageDoc& doc) { for_each_selected_outline(doc, path_resample); }

void nudge_selected_outlines(ImageDoc& doc, FixedPoint offset) {
    change_outlines(doc, [&](OutlineList& list) { offset_selected_outlines(list, offset); });
}

void clear_all_outlines(ImageDoc& doc) {
    // An empty list is not enough to leave early, since a rendered mask or a pending rebuild may
    // remain.
    if (doc.outlines.empty() && !doc.mask_state && !doc.mask_full_rebuild) return;
    clear_rendered_mask(doc, progress_dialog());
    doc.outlines.clear();
    doc.changed = true;
    inval_doc_window(doc);
    update_menus();
}

void add_drawn_outline(ImageDoc& doc, Outline outline, CombineMode mode) {
    change_outlines(doc, [&](OutlineList& list) {
        if (mode == CombineMode::add || mode == CombineMode::subtract) {
            // Computed before the selected outlines are freed, because it needs them. The result
            // then takes their place at the end of the list.
            OutlineList combined = combine_with_selection(list, outline, mode);
            free_selected_outlines(list);
            list.splice(list.end(), combined);
        } else {
            // Any other mode, a pressure band included, leaves the new outline as the only
            // selected one.
            set_all_selected(list, false);
            list.emplace_back(std::move(outline)).selected = true;
        }
    });
}

void append_outlines(ImageDoc& doc, OutlineList outlines) {
    // splice moves the outlines over without copying them, and they keep their selected flags.
    change_outlines(doc, [&](OutlineList& list) { list.splice(list.end(), outlines); });
    enable_mask_modes();
}

}  // namespace velloro
