/*
 * Brings the program up in a fixed order and takes it down again. init_application opens the
 * preferences file and shows the frame, then, behind a splash window, loads the preferences and
 * sets up pixel memory, libraries, menus, tablet and palettes; the launch file comes near the end.
 * Later steps read what earlier ones set: the swap volume, pool size and library names come from
 * the loaded preferences. quit_application saves window places and folders before leaving, and
 * dispose_application releases the palettes and the tablet driver.
 */
#include "app/shell/start_up.h"

#include <array>
#include <bit>

#include "app/brush/brush_controls_palette.h"
#include "app/brush/brush_tool.h"
#include "app/brush/dab_palette.h"
#include "app/brush/expression_palette.h"
#include "app/brush/stroke_preview.h"
#include "app/document/documents.h"
#include "app/document/tools_palette.h"
#include "app/effects/fill/bucket_tool.h"
#include "app/effects/fill/fill_palette.h"
#include "app/files/open_commands.h"
#include "app/files/plugins.h"
#include "app/files/scanner.h"
#include "app/libraries/brush_palette.h"
#include "app/libraries/colour_palette.h"
#include "app/libraries/paper_commands.h"
#include "app/libraries/paper_palette.h"
#include "app/outlines/outline_library.h"
#include "app/outlines/outline_tools.h"
#include "app/playback/custom_palettes.h"
#include "app/playback/looks_palette.h"
#include "app/playback/sessions.h"
#include "app/shell/about.h"
#include "app/shell/menu_commands.h"
#include "app/shell/swap_volume.h"
#include "app/toolkit/alerts.h"
#include "app/toolkit/file_dialogs.h"
#include "app/toolkit/menu_state.h"
#include "app/toolkit/notices.h"
#include "app/toolkit/preferences.h"
#include "app/toolkit/progress_dialog.h"
#include "app/toolkit/window_events.h"
#include "app/toolkit/window_places.h"
#include "base/density.h"
#include "base/file_types.h"
#include "engine/brush/variant.h"
#include "engine/image/tile_pool.h"
#include "engine/libraries/script_libraries.h"
#include "kit/program_folder.h"
#include "kit/session.h"
#include "resources/common.h"
#include "resources/materials/libraries.h"
#include "resources/shell/start_up.h"
#include "tablet/tablet.h"

namespace velloro {
namespace {

[[noreturn]] void give_up(const Failure& failure) {
    error_alert(failure);
    ExitToShell();
}

void open_preferences() {
    const bool seeded = seed_program_folder();
    const Path path = ROZ_MakeAppPathName(GetIndString(FileName::preferences));
    prefs_file() = open_resource_file(path);
    if (prefs_file()) {
        script_libraries() = {prefs_file(), prefs_file()};
        load_window_places();
        load_remembered_folders(prefs_file()->map());
    }
    restore_frame_place();
    show_frame();

    // Reported only now, with the frame already on show. A failed seeding does not stop the
    // program by itself: it decides which of the two messages is given.
    if (prefs_file()) return;
    if (!seeded) give_up({StartUpText::folder_not_writable, program_folder()});
    give_up({FileName::preferences_failed, path});
}

void init_pixels() {
    if (!load_blend_tables()) give_up({Message::out_of_memory});
    // Chosen before the pool is set up, as the choice holds just for swap files made after it.
    use_swap_volume(prefs().swap_volume);
    if (const Result<> pool = init_tile_pool(prefs().options & PrefsOption::half_tile_pool); !pool) {
        give_up(pool.failure());
    }
}

// A library of the program's folder: the one named in the preferences, or else the shipped one.
bool open_preferred_library(bool (*open)(const Path&), const std::string& preferred, TextId shipped) {
    const std::string fallback = GetIndString(shipped);
    // When the preferred name is the shipped one, a second attempt at the same file is skipped.
    return open(ROZ_MakeAppPathName(preferred)) || (preferred != fallback && open(ROZ_MakeAppPathName(fallback)));
}

// The program cannot run without brushes and paper; it can without friskets.
void open_libraries() {
    const bool brushes = open_preferred_library(use_brush_library, prefs().brush_library, FileName::brush_library);
    const bool papers = open_preferred_library(use_paper_library, prefs().paper_library, FileName::paper_library);
    open_preferred_library(open_outline_library, prefs().outline_library, FileName::frisket_library);
    // Tested after all three have been tried; the result for the friskets is ignored.
    if (!brushes || !papers) give_up({LibraryText::no_materials, program_folder()});
}

// What the brush is until a variant is loaded: cleared, but for dabs of 1 to 4 pixels.
void clear_current_variant() {
    // The cast from an array of zero bytes clears the whole block at once, and compiles only while
    // the block is trivially copyable.
    current_variant_dab_block() = std::bit_cast<VariantDabBlock>(std::array<std::byte, sizeof(VariantDabBlock)>{});
    current_variant_stroke_block() =
        std::bit_cast<VariantStrokeBlock>(std::array<std::byte, sizeof(VariantStrokeBlock)>{});
    VariantDabBlock& dabs = current_variant_dab_block();
    dabs.min_size = fixed_one;
    dabs.max_size = to_fixed(4);
    // Fixed point with 16 fraction bits: 0x1028F is 66191, and 66191 / 65536 is about 1.01.
    dabs.size_step_ratio = 0x1028F;  // 1.01
    dabs.squeeze = 0x28F;            // 0.01
}

// In this order: the brush palette loads a variant into the palettes before it.
void create_palettes_and_tools() {
    install_brush_tool();
    create_dab_palette();
    create_brush_controls_palette();
    create_colour_palette();
    create_brush_palette();
    create_paper_palette();
    create_expression_palette();
    tools_palette_create();
    install_outline_tools();
    install_bucket_tool();
    create_fill_palette();
}

}  // namespace

void init_application(const std::optional<Path>& launch_file) {
    set_application_icon(Picture::application_icon);
    set_background_updater(force_window_update);
    open_preferences();
    FlushEvents();
    {
        // Owns the splash window, which goes away at the closing brace, before the remaining
        // palettes are made and the launch file opens.
        const OwnedWindow splash = show_splash();
        show_wait_cursor();
        load_prefs();
        init_pixels();
        open_libraries();
        build_menus();
        open_tablet_driver();
        init_twain();
        clear_current_variant();
        create_palettes_and_tools();
    }
    create_stroke_preview_palette();
    create_looks_palette();
    open_custom_palettes();
    load_plugins();
    update_menus();
    if (launch_file) open_document_at_launch(*launch_file);
    refill_tile_pool();
}

void open_document_at_launch(const Path& file) {
    if (file_type_of(file) == FileType::sessions) {
        play_session_file(file);
    } else {
        open_file_into_window(file);
    }
}

void quit_application() {
    // Ends when close_current_document returns false, so that result has to mean that nothing was
    // left to close.
    while (close_current_document()) {
    }
    update_prefs_file([](ResourceMap& file) {
        // Places are taken while the palettes still exist; dispose_application lets go of them
        // later.
        store_window_places(file);
        store_remembered_folders(file);
    });
    notice::quitting.post();
    ExitToShell();
}

// Undoes the start backwards: custom palettes, the other palettes, then the tablet driver, which
// was opened before them. The loop closes documents that are still open when the run ended without
// quit_application.
void dispose_application() {
    while (close_current_document()) {
    }
    dispose_custom_palettes();
    dispose_palettes();
    close_tablet_driver();
}

}  // namespace velloro
