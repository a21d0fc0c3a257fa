/*
 * Lets the user pick a brush, a variant, a paint method and two strengths, and keeps the palette,
 * the Variants menu and the rest of the program in step with the brush library. A new brush goes
 * through set_brush, which names it and lists its variants, and then through a load, whose outcome
 * announce passes on by notices and redraws. Commands and scripts come in through the free
 * functions at the end, which reuse these steps. Those that reach for the palette need it to have
 * been created.
 */
#include "app/libraries/brush_palette.h"

#include "app/document/tools.h"
#include "app/libraries/library_strip.h"
#include "app/toolkit/alerts.h"
#include "app/toolkit/file_dialogs.h"
#include "app/toolkit/menu_state.h"
#include "app/toolkit/palette.h"
#include "app/toolkit/popup_item.h"
#include "app/toolkit/progress_dialog.h"
#include "app/toolkit/slider.h"
#include "app/toolkit/thumbnail_cell.h"
#include "base/file_types.h"
#include "base/text.h"
#include "engine/brush/paint_methods.h"
#include "engine/libraries/brush_library.h"
#include "engine/libraries/custom_palette_record.h"
#include "kit/menus.h"
#include "kit/program_folder.h"
#include "resources/common.h"
#include "resources/materials/brush_palette.h"

namespace velloro {
namespace {

namespace Item = BrushPaletteItem;

void draw_brush_cell(const ListCell& cell) {
    const Resource* icon = brush_library().brush_library_ref->map().find_named(brush_icon_type, cell.text);
    draw_thumbnail_cell(cell, icon ? ByteSpan(icon->data) : ByteSpan{});
}

// Building a variant's dabs takes a while; loading its packed set does not.
void show_wait_cursor_to_build(int variant_index) {
    if (!has_packed_dab_set(variant_index)) show_wait_cursor();
}

class BrushPalette : public DialogPalette {
public:
    BrushPalette() : DialogPalette(Dialog::brush_palette, PaletteKind::brushes, Sizes::brush_palette) {}

    LibraryStrip& strip() { return strip_; }

    void list_library() { strip_.set_names(names_of(list_brushes())); }

    // Without loading a variant.
    void set_brush(int index) {
        // In an empty library even index 0 is past the end, which makes the empty name current.
        const bool exists = index < std::ssize(strip_.names());
        if (exists) strip_.set_current(index);
        set_current_brush(exists ? strip_.names()[index] : "");
        show_variants();
    }

    void show_variants() {
        NewMenu(Menu::variants, "Variants");
        for (const VariantItem& variant : brush_library().variants) AppendMenu(Menu::variants, variant.name);
        // Counts from 1 like the menu's items, with 0 for none. The popup is synced only once both
        // the menu and this number are new.
        variant_popup_item_ = brush_library().current_variant_index;
        variant_popup_.sync();
        show_name_in_item(window(), Item::name, brush_library().current_brush_name);
        update_menus();
    }

    // Tells everyone of a variant that the library has just loaded, or failed to build the dabs of.
    void announce(const Result<>& loaded, bool show_stroke = true) {
        show_variants();
        refresh_brush_controls();
        // Goes out after the menu and the controls are brought up to date, so that subscribers
        // find them current.
        notice::brush_chosen.post();
        // With show_stroke off the result is not even tested, so a failure stays silent.
        if (show_stroke && succeeded(loaded)) redraw_stroke_preview();
    }

    void load_variant(bool show_stroke = true) {
        show_wait_cursor_to_build(brush_library().current_variant_index);
        announce(choose_variant(brush_library().current_variant_index), show_stroke);
    }

    void show_parameters() {
        method_popup_item_ = method_menu_item(current_variant_stroke_block().method);
        method_popup_.sync();
        strengths_.redraw();
    }

private:
    void item_hit(int item, const EventRecord& event) override {
        if (item == Item::brushes) click_strip(event.where);
        if (item == Item::variant && variant_popup_.track()) select_variant_item(variant_popup_item_);
        if (item == Item::method && method_popup_.track()) choose_method();
        if (item == Item::library) ask_for_library();
        if (strengths_.track(item)) redraw_stroke_preview();
    }

    // A palette torn off takes the frame only from a new brush.
    void click_strip(Point local) {
        const LibraryStrip::Click click = strip_.click(local);
        if (click.chosen) {
            // Has to come before the load, which takes the variant index that this leaves behind.
            set_brush(*click.chosen);
            // A brush without variants leaves the tool and the stroke as they were.
            const bool has_variants = brush_library().current_variant() != nullptr;
            load_variant(has_variants);
            if (has_variants) select_tool(ToolKind::brush);
        }
        if (click.torn_off) notice::brush_torn_off.post(*click.torn_off);
        // Loading has posted this once already; the second time comes after the tear-off, so that
        // the palette just torn off hears of the new brush too.
        if (click.chosen && click.torn_off) notice::brush_chosen.post();
    }

    void choose_method() {
        // Menu items count from 1 and the table from 0, so item 3 is entry 2.
        current_variant_stroke_block().method = brush_method_menu_order.at(method_popup_item_ - 1);
        // Has to come between the change of method and the preview, or the stroke would still be
        // drawn by the old method's routines.
        select_paint_method_routines();
        redraw_stroke_preview();
    }

    void ask_for_library() {
        const std::optional<Path> file =
            ask_open_file(Message::open_brush_library, {FileType::brushes}, Folder::libraries);
        if (file && use_brush_library(*file)) rebuild_brush_list();
    }

    LibraryStrip strip_{window(), Item::brushes, draw_brush_cell};
    // The sliders hold the addresses of values in the current stroke block, so loading a variant
    // has to fill that same block in place.
    SliderGroup strengths_{
        window(),
        {{.item = Item::strength_a, .label = Label::strength_a, .value = &current_variant_stroke_block().strength_a},
         {.item = Item::strength_b, .label = Label::strength_b, .value = &current_variant_stroke_block().strength_b}},
        "100%"};
    // Declared before the popups that are bound to these two numbers, because members are built in
    // the order of declaration.
    int method_popup_item_ = 1;
    int variant_popup_item_ = 0;
    PopupItem method_popup_{window(), Item::method, Menu::methods, method_popup_item_};
    PopupItem variant_popup_{window(), Item::variant, Menu::variants, variant_popup_item_};
};

BrushPalette& palette() { return static_cast<BrushPalette&>(*find_palette(PaletteKind::brushes)); }

// The name comes from a script or a palette's record, so no folder in it counts.
bool open_library_by_name(const std::string& stored_name) {
    const std::string name = library_file_name(MaterialKind::brush, stored_name);
    // A library that is already open is left as it is, and its list too.
    if (equal_ignoring_case(name, brush_library().brush_library_name())) return true;
    if (!open_brush_library(ROZ_MakeAppPathName(name))) {
        error_alert(Message::brush_library_not_found, name);
        return false;
    }
    palette().list_library();
    return true;
}

}  // namespace

bool use_brush_library(const Path& file) { return succeeded(open_brush_library(file)); }

void create_brush_palette() {
    create_palette<BrushPalette>();
    // Subscribed before the first load, so that this load already shows its method and strengths.
    notice::variant_loaded.subscribe([] { palette().show_parameters(); });
    rebuild_brush_list();
}

void rebuild_brush_list() {
    palette().list_library();
    palette().set_brush(0);
    palette().load_variant();
}

void show_saved_brush(const std::string& name) {
    const bool was_current = name == brush_library().current_brush_name;
    palette().list_library();
    const int index = palette().strip().find(name).value_or(0);
    // Saving under the current brush's name moves only the strip's mark; the variant in use is not
    // loaded again.
    if (was_current) return palette().strip().set_current(index);
    palette().set_brush(index);
    palette().load_variant();
}

void build_variants_menu() {
    palette().show_variants();
    notice::brush_chosen.post();
}

void select_variant_item(int index) {
    show_wait_cursor_to_build(index);
    palette().announce(select_variant(index));
    select_tool(ToolKind::brush);
}

bool select_brush_by_name(const std::string& library, const std::string& brush, const std::string& variant) {
    // A missing library doesn't end the search: the brush is looked for among those listed, though
    // the result is then false.
    const bool library_found = open_library_by_name(library);
    const std::optional<int> column = palette().strip().find(brush);
    if (!column) error_alert(Message::brush_not_found, brush);
    palette().set_brush(column.value_or(0));

    const int index = brush_library().find_variant(variant);
    // An unknown variant gives 0, so max picks 1, the first one, just as an unknown brush fell
    // back to the first brush. No alert is shown here for a missing variant; the result tells of
    // it.
    show_wait_cursor_to_build(std::max(index, 1));
    palette().announce(choose_variant(std::max(index, 1)));
    select_tool(ToolKind::brush, !run_state().playing_script);
    return library_found && column && index != 0;
}

}  // namespace velloro
