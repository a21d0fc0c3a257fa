/*
 * Lists the looks of the open library as a strip of pictures and plays the script behind the one
 * clicked. A click and apply_look both end in LooksPalette::apply, which shows the name, plays the
 * script and selects the cell only on success. The name and the selection are kept apart, so a
 * name can show with nothing selected. Both apply and list_looks post look_chosen.
 * create_looks_palette must run before the other functions, which look the palette up.
 */
#include "app/playback/looks_palette.h"

#include "app/brush/brush_notices.h"
#include "app/libraries/library_strip.h"
#include "app/playback/player.h"
#include "app/toolkit/alerts.h"
#include "app/toolkit/file_dialogs.h"
#include "app/toolkit/menu_state.h"
#include "app/toolkit/palette.h"
#include "app/toolkit/thumbnail_cell.h"
#include "base/file_types.h"
#include "engine/libraries/sample_stroke.h"
#include "engine/libraries/script_libraries.h"
#include "resources/playback/looks.h"

namespace velloro {
namespace {

const ResourceMap& looks() { return script_libraries().file_of(look_chain); }

void draw_look_cell(const ListCell& cell) {
    const Resource* picture = looks().find_named(look_picture_type, cell.text);
    draw_thumbnail_cell(cell, picture ? ByteSpan(picture->data) : ByteSpan());
}

// A name without a script counts as played.
bool play_look(const std::string& name) {
    const Resource* head = looks().find_named(look_chain.head, name);
    if (!head) return true;
    const bool played = play_script(head->id, look_chain);
    if (played) load_sample_stroke(looks(), name);
    // Redrawn even when the script stopped, since the records before that point may have changed
    // the brush.
    redraw_stroke_preview();
    update_menus();
    return played;
}

class LooksPalette : public DialogPalette {
public:
    LooksPalette() : DialogPalette(Dialog::looks, PaletteKind::looks) { list_looks(); }

    const std::string& current_look_name() const { return current_look_name_; }

    // None is selected, and the first look's name is shown; a file without looks leaves the name as it was.
    void list_looks() {
        // Only looks with a picture are listed; one that has just a script can still be played by
        // apply_look, but has no cell to select.
        strip_.set_names(names_of(looks().sorted_by_id(look_picture_type)));
        if (!strip_.names().empty()) show_name(strip_.names().front());
        notice::look_chosen.post();
    }

    // A look that stops playing is not selected, though its name stays.
    void apply(const std::string& name) {
        const std::optional<int> cell = strip_.find(name);
        show_name(name);
        if (play_look(name) && cell) {
            strip_.set_current(*cell);
        } else {
            strip_.clear_current();
        }
        notice::look_chosen.post();
    }

private:
    void show_name(const std::string& name) {
        current_look_name_ = name;
        SetIText(window(), Looks::name, name);
    }

    void item_hit(int item, const EventRecord& event) override {
        if (item == Looks::open) {
            const auto file =
                ask_open_file(Message::open_looks_library, {FileType::settings, FileType::looks}, Folder::libraries);
            if (file) use_looks_library(*file);
            return;
        }
        const LibraryStrip::Click click = strip_.click(event.where);
        if (click.chosen) apply(strip_.names()[*click.chosen]);
        if (click.torn_off) notice::look_torn_off.post(*click.torn_off);
    }

    // The base class is built first, so window() can be used here; the constructor's body, which
    // fills the strip, runs after this.
    LibraryStrip strip_{window(), Looks::strip, draw_look_cell};
    std::string current_look_name_;
};

LooksPalette& palette() { return static_cast<LooksPalette&>(*find_palette(PaletteKind::looks)); }

}  // namespace

void create_looks_palette() { create_palette<LooksPalette>(); }
void rebuild_looks_list() { palette().list_looks(); }
std::string current_look_name() { return palette().current_look_name(); }

bool use_looks_library(const Path& file) {
    const bool opened = succeeded(open_looks_library(file));
    // Run even when opening failed, so the selection is cleared in either case.
    rebuild_looks_list();
    return opened;
}

void apply_look(const std::string& name) {
    // Checked here because play_look counts a missing script as played, and the name would be
    // shown as if it were a look.
    if (!looks().find_named(look_chain.head, name)) return error_alert(Message::look_not_found, name);
    palette().apply(name);
}

}  // namespace velloro
