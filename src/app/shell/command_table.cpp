/*
 * Links menu items to the functions that carry them out and to the tests that decide whether they
 * are enabled or checked. The tests read the current document, clipboard, tool and brush state
 * afresh whenever they are asked, so the tables themselves hold no state. Menu code walks both
 * tables: to run a chosen item it takes the first row that matches and is allowed, and to refresh
 * the menus it asks the tests of the command rows and the check marks of the ranges. A row with
 * nothing but an item still matters, because items start out disabled and such a row is what
 * enables a submenu's title.
 */
#include "app/shell/command_table.h"

#include "app/brush/auto_paint_commands.h"
#include "app/brush/brush_capture.h"
#include "app/brush/tracking_dialog.h"
#include "app/document/documents.h"
#include "app/document/edit_commands.h"
#include "app/document/selection_commands.h"
#include "app/document/tools.h"
#include "app/document/view_commands.h"
#include "app/effects/effect_commands.h"
#include "app/effects/fill/colour_range_dialog.h"
#include "app/effects/transform_commands.h"
#include "app/files/open_commands.h"
#include "app/files/plugins.h"
#include "app/files/scanner.h"
#include "app/libraries/brush_commands.h"
#include "app/libraries/make_paper.h"
#include "app/playback/mover.h"
#include "app/playback/sessions.h"
#include "app/shell/about.h"
#include "app/shell/menu_commands.h"
#include "app/shell/new_document_dialog.h"
#include "app/shell/prefs_dialog.h"
#include "app/shell/start_up.h"
#include "app/toolkit/palette.h"
#include "engine/brush/clone_source.h"
#include "engine/brush/stroke.h"
#include "engine/effects/grid.h"
#include "engine/image/undo.h"
#include "engine/libraries/brush_library.h"
#include "engine/view/renderer.h"
#include "kit/session.h"
#include "resources/menus.h"

namespace velloro {
namespace {

// The guard for whatever dereferences current_doc(), both in the tests below and in commands such
// as dry, wet_layer and clone_source. It works because run_command asks the row's test just before
// it runs the command; a row that uses the document without this test would dereference null when
// none is open.
bool has_document() { return current_doc() != nullptr; }
// Armed alone decides, whether the next step is an undo or a redo: one item serves for both, and
// update_item_texts changes its wording.
bool has_undo() { return undo_state().armed; }
// Asked at every refresh of the menus, not just when a command is chosen, so it should stay cheap
// and change nothing. The same holds for the other tests here.
bool has_selected_area() { return has_document() && peek_selection_extent(*current_doc()); }
bool has_document_marquee() { return has_document() && has_marquee(*current_doc()); }
// Needs no document, so that Paste as New works with none open. Plain Paste adds has_document in
// its own row.
bool has_clipboard() { return clipboard_image() != nullptr; }
// Serves as the check mark of the wet_layer item and also gives that command its direction: it
// sets the layer to the opposite of this.
bool has_wet_layer() { return has_document() && current_doc()->wet_present; }
// Narrower than has_wet_layer: with a wet layer that holds no paint, wet_layer is checked while
// dry stays disabled.
bool has_wet_paint() { return has_document() && current_doc()->wet_holds_paint; }
// Used for the check mark as well as for enabling, so the mark goes away where tracing paper is
// not possible, even if tracing_paper_shown is still set.
bool can_trace() { return has_document() && tracing_paper_possible(*current_doc()); }
bool has_variant() { return brush_library().current_variant() != nullptr; }
// False while a recording is already waiting for its stroke, so it cannot be asked for twice.
bool can_record_stroke() { return has_document() && !recorded_stroke().record_next_stroke; }
// Builds on can_record_stroke, not just on has_document: while a new recording is waiting, stamp
// and scatter are disabled too, although the points of an earlier stroke may still be there.
bool has_recorded_stroke() { return can_record_stroke() && !recorded_stroke().points.empty(); }
// Stamp asks for the opposite of this and stop_stamping for this, so at most one of the two is
// enabled.
bool is_stamping() { return has_document() && recorded_stroke().stamp_mode; }

// With the outline selection tool the question is has_selection; with other tools there must be a
// selected area, as for Cut and Copy.
bool can_deselect() {
    if (tool_kind() != ToolKind::outline_selection) return has_selected_area();
    return has_document() && has_selection(*current_doc());
}

// For a command that a recorded script can replay without its dialog.
template <void (*command)(bool replay)>
void with_dialog() {
    // The table holds functions without parameters, so the argument is bound here, once for each
    // command. False says that this is the user's own choice and not a replay, so the dialog comes
    // up.
    command(false);
}

// Makes the whole row for one palette. The kind is a template argument because the lambdas must
// turn into plain function pointers, which they could not do if they captured it.
template <PaletteKind kind>
constexpr MenuCommand palette_command() {
    // The number of the kind is also the item's place in the Window menu, so the two orders must
    // agree. The check mark tests for null again because recompute_menus asks for it even when the
    // item is disabled.
    return {{Menu::window, static_cast<int>(kind)},
            [] { toggle_palette(kind); },
            [] { return find_palette(kind) != nullptr; },
            [] { return find_palette(kind) && find_palette(kind)->shown(); }};
}

// clang-format off
constexpr MenuCommand commands[] = {
    {ProgramMenu::about, about_dialog},

    // File
    {FileMenu::new_document, new_document_command},
    {FileMenu::open, [] { open_file_into_window(std::nullopt); }},
    {FileMenu::clone, [] { clone_document(command_modifiers().command); }, has_document},
    {FileMenu::close, [] { close_current_document(); }, has_document},
    {FileMenu::revert, revert_command, can_revert},
    {FileMenu::resize, run_resize_dialog, has_document},
    {FileMenu::quit, quit_application},

    // Scanners and plug-ins
    {FileMenu::acquire_modules, nullptr, has_acquire_plugins},
    {FileMenu::export_modules, nullptr, has_export_plugins},
    {FileMenu::acquire, acquire_from_twain, twain_available},
    {FileMenu::select_source, select_twain_source, twain_available},

    // Edit
    {EditMenu::undo, swap_undo, has_undo},
    {EditMenu::fade, fade_command, has_undo},
    {EditMenu::cut, cut_to_clipboard, has_selected_area},
    {EditMenu::copy, [] { edit_copy(); }, has_selected_area},
    {EditMenu::paste, [] { edit_paste(); }, [] { return has_document() && has_clipboard(); }},
    {EditMenu::paste_as_new, [] { paste_as_new_document(); }, has_clipboard},
    {EditMenu::clear, edit_clear, has_selected_area},
    {EditMenu::select_all, select_all, has_document},
    {EditMenu::deselect, deselect, can_deselect},
    {EditMenu::reselect, reselect_outlines, outlines_selectable},
    {EditMenu::select_by_colour, run_colour_range_dialog, has_document},
    {EditMenu::preferences, prefs_dialog},

    // Effects
    {EffectsMenu::last, repeat_last_effect, has_document},
    {EffectsMenu::previous, repeat_previous_effect, has_document},
    {EffectsMenu::tone},
    {EffectsMenu::transform},
    {EffectsMenu::surface},
    {EffectsMenu::filters},
    {EffectsMenu::special},
    {EffectsMenu::fill, fill_selection_with_colour, has_document},
    {ToneMenu::tone, [] { run_tone_dialog(false); }, has_document},
    {ToneMenu::levels, run_levels_dialog, has_document},
    {ToneMenu::posterize, with_dialog<posterize_command>, has_document},
    {ToneMenu::negative, negative_command, has_document},
    {ToneMenu::video_legal, with_dialog<video_legal_command>, has_document},
    {TransformMenu::rotate, run_rotate, has_document},
    {TransformMenu::scale, run_scale, has_document},
    {TransformMenu::perspective, run_free_transform, has_document},
    {TransformMenu::flip_horizontal, flip_horizontal_command, has_document},
    {TransformMenu::flip_vertical, flip_vertical_command, has_document},
    {SurfaceMenu::colour_overlay, with_dialog<colour_overlay_command>, has_document},
    {SurfaceMenu::density, with_dialog<density_command>, has_document},
    {SurfaceMenu::lighting, with_dialog<lighting_command>, has_document},
    {SurfaceMenu::surface_lighting, with_dialog<surface_lighting_command>, has_document},
    {SurfaceMenu::threshold_colours, with_dialog<threshold_colours_command>, has_document},
    {FiltersMenu::sharpen, with_dialog<sharpen_command>, has_document},
    {FiltersMenu::blur, with_dialog<blur_command>, has_document},
    {FiltersMenu::directional_blur, with_dialog<directional_blur_command>, has_document},
    {FiltersMenu::map_distortion, with_dialog<map_distortion_command>, has_document},
    {SpecialMenu::wave_distortion, with_dialog<wave_distortion_command>, has_document},
    {SpecialMenu::random_lenses, with_dialog<random_lens_command>, has_document},
    {SpecialMenu::high_pass, with_dialog<high_pass_command>, has_document},
    {SpecialMenu::draw_grid, with_dialog<draw_grid_into_image>, has_document},

    // Automatic painting
    {SpecialMenu::auto_paint, [] { auto_paint_command(); }, has_document},
    {SpecialMenu::template_paint, stroke_template_command, has_document},
    {StrokesMenu::scatter, [] { scatter_command(); }, [] { return has_recorded_stroke() && has_selected_area(); }},

    // Options
    {OptionsMenu::brushes},
    {OptionsMenu::mover},
    {OptionsMenu::tracking, run_tracking_dialog},
    {OptionsMenu::dry, [] { dry_wet_paint(*current_doc()); }, has_wet_paint},
    {OptionsMenu::wet_layer, [] { set_wet_layer(*current_doc(), !has_wet_layer()); }, has_document, has_wet_layer},
    {OptionsMenu::tracing_paper, toggle_tracing_paper, can_trace,
     [] { return can_trace() && clone_state().tracing_paper_shown; }},
    {OptionsMenu::grid, toggle_grid, nullptr, [] { return grid_settings().grid_shown; }},
    {OptionsMenu::grid_options, grid_options_command},
    {OptionsMenu::clone_source, [] { set_aligned_clone_source(*current_doc()); }, has_document},

    // Papers
    {OptionsMenu::capture_paper, capture_paper_command, has_document_marquee},
    {OptionsMenu::halftone_paper, halftone_paper_command},

    // Brushes
    {BrushesMenu::new_brush, new_brush_command, has_document},
    {BrushesMenu::save_variant, save_variant_command},
    {BrushesMenu::delete_variant, delete_variant_command, has_variant},
    {BrushesMenu::store_dabs, save_dab_set_command},  // a brush without variants stores nothing
    {BrushesMenu::rebuild_dabs, rebuild_and_save_dab_set},

    // The library Mover
    {MoverMenu::papers, [] { run_library_mover(LibraryKind::papers); }},
    {MoverMenu::friskets, [] { run_library_mover(LibraryKind::friskets); }},
    {MoverMenu::brushes, [] { run_library_mover(LibraryKind::brushes); }},
    {MoverMenu::looks, [] { run_library_mover(LibraryKind::looks); }},
    {MoverMenu::sessions, [] { run_library_mover(LibraryKind::sessions); }},

    // Window
    palette_command<PaletteKind::tools>(),
    palette_command<PaletteKind::brushes>(),
    palette_command<PaletteKind::colours>(),
    palette_command<PaletteKind::dab_shape>(),
    palette_command<PaletteKind::brush_controls>(),
    palette_command<PaletteKind::papers>(),
    palette_command<PaletteKind::expression>(),
    palette_command<PaletteKind::stroke_preview>(),
    palette_command<PaletteKind::outlines>(),
    palette_command<PaletteKind::fill>(),
    palette_command<PaletteKind::looks>(),
    {WindowMenu::hide_palettes, [] { palettes_hidden() ? show_all_palettes() : hide_all_palettes(); }},
    {WindowMenu::zoom, nullptr},
    {WindowMenu::full_window, toggle_full_window},

    // Strokes
    {StrokesMenu::freehand, [] { set_straight_line_mode(false); }, nullptr, [] { return !straight_line_mode(); }},
    {StrokesMenu::straight_lines, [] { set_straight_line_mode(true); }, nullptr, straight_line_mode},
    {StrokesMenu::record, record_next_stroke, can_record_stroke},
    {StrokesMenu::stamp, [] { set_stamp_mode(true); }, [] { return has_recorded_stroke() && !is_stamping(); }},
    {StrokesMenu::stop_stamping, [] { set_stamp_mode(false); }, is_stamping},
    {StrokesMenu::play_session, choose_and_play_session},

    // Help
    {HelpMenu::index, [] { show_help("index"); }},
    {HelpMenu::keyboard, [] { show_help("keyboard"); }},
    {HelpMenu::commands, [] { show_help("command"); }},
    {HelpMenu::glossary, [] { show_help("glossary"); }},
    {HelpMenu::procedures, [] { show_help("procedures"); }},
    {HelpMenu::windows, [] { show_help("windows"); }},
    {HelpMenu::using_help, [] { show_help("help"); }},
    {HelpMenu::about, about_dialog},
};
// clang-format on

constexpr int zoom_item_of_level_0 = 9;

// Item 9 is level 0, and the levels run on to both sides of it: item 12 gives 3, item 7 gives -2.
// Moving items in the Zoom menu means changing that constant.
void choose_zoom(MenuItemId choice) { zoom_command(choice.item - zoom_item_of_level_0); }

// Has its own test for a document, because check marks are asked for without regard to enabling.
// With none open no level is marked.
bool is_zoom_item(int item) { return current_doc() && current_doc()->zoom == item - zoom_item_of_level_0; }

// Item 18 is the first document, place 0 of the table, and item 20 is place 2. This holds because
// rebuild_window_menu appends the titles in the order of document_table, and recompute_menus calls
// it before it asks for check marks. The item must stand for an open document.
ImageDoc* document_of_item(int item) { return document_table().at(item - first_document_item); }
void choose_document(MenuItemId choice) { activate_document(*document_of_item(choice.item)); }
// Compares the documents themselves, so two windows with the same title are told apart.
bool is_current_document_item(int item) { return document_of_item(item) == current_doc(); }

// For menus whose items are not known one by one in advance. A range with a check test should
// cover a single menu, as zoom and window do, since recompute_menus marks items in the range's
// first menu alone. In the Window menu the range begins after the fixed commands, which have rows
// of their own.
constexpr MenuRange ranges[] = {
    {Menu::acquire_modules, Menu::acquire_modules, 1, run_plugin_command},
    {first_plugin_menu, last_plugin_menu, 1, run_plugin_command, has_document},
    {Menu::zoom, Menu::zoom, 1, choose_zoom, nullptr, is_zoom_item},
    {Menu::window, Menu::window, first_document_item, choose_document, has_document, is_current_document_item},
};

}  // namespace

// Both spans view constant arrays that last as long as the program, so callers may keep them.
std::span<const MenuCommand> command_table() { return commands; }
std::span<const MenuRange> range_table() { return ranges; }

}  // namespace velloro
