/*
 * Ties the number of a script record to what must be present before it plays and to the function
 * that plays it. Some rows name a function that is given the record and so can read its payload;
 * others wrap a user command in a small adapter that ignores the record. The table is indexed by
 * the kind's number, so the order of its rows carries meaning, and a check at compile time holds
 * the two together. Callers reach a row through record_kind; for unused, date, end_date and
 * description the function in it is null and must not be called.
 */
#include "app/brush/brush_capture.h"
#include "app/document/documents.h"
#include "app/document/edit_commands.h"
#include "app/document/selection_commands.h"
#include "app/effects/effect_commands.h"
#include "app/files/open_commands.h"
#include "app/outlines/outline_commands.h"
#include "app/playback/playback.h"

namespace velloro {
namespace {

// A record without a payload is just the user's command.
template <auto run, auto... arguments>
void command(Playback&, ScriptRecord&) {
    // The arguments are fixed in the template, so one function can fill several rows:
    // set_stamp_mode with true and with false gives two adapters, both of the plain type that the
    // table needs. Whatever run returns is dropped here.
    run(arguments...);
}

// For a command that takes the document as its argument. The rows that use it ask for outlines, a
// selection or wet paint, not just for a document.
template <auto run>
void on_document(Playback& playback, ScriptRecord&) {
    // The document is looked up at the moment of playing, since an earlier record may have opened,
    // closed or activated another one.
    run(playback.doc());
}

// In the order of the kinds.
constexpr RecordKind record_kinds[] = {
    {ScriptKind::begin_stroke, Needs::document, play_begin_stroke},
    {ScriptKind::stroke_point, Needs::document, play_stroke_points},
    {ScriptKind::end_stroke, Needs::document, play_end_stroke},
    {ScriptKind::brush, Needs::nothing, play_brush},
    {ScriptKind::slider, Needs::nothing, play_slider},
    {ScriptKind::setting, Needs::nothing, play_setting},
    {ScriptKind::colour, Needs::nothing, play_colour},
    {ScriptKind::paper, Needs::nothing, play_paper},
    {ScriptKind::directional_blur, Needs::document, play_directional_blur},
    {ScriptKind::unused, Needs::document, nullptr},
    {ScriptKind::date, Needs::nothing, nullptr},
    {ScriptKind::end_date, Needs::nothing, nullptr},
    {ScriptKind::description, Needs::nothing, nullptr},
    {ScriptKind::fill_rect, Needs::document, play_fill_rect},
    {ScriptKind::threshold_colours, Needs::document, play_threshold_colours},
    {ScriptKind::surface_lighting, Needs::document, play_surface_lighting},
    {ScriptKind::density, Needs::document, play_density},
    {ScriptKind::colour_overlay, Needs::document, play_colour_overlay},
    {ScriptKind::new_document, Needs::nothing, play_new_document},
    {ScriptKind::sharpen, Needs::document, play_sharpen},
    {ScriptKind::blur, Needs::document, play_blur},
    {ScriptKind::high_pass, Needs::document, play_high_pass},
    {ScriptKind::posterize, Needs::document, play_posterize},
    {ScriptKind::negative, Needs::document, command<negative_command>},
    {ScriptKind::select_rect, Needs::document, play_select_rect},
    {ScriptKind::outlines, Needs::document, play_outlines},
    {ScriptKind::clear_outlines, Needs::outlines, on_document<clear_all_outlines>},
    {ScriptKind::mask_paint_mode, Needs::document, play_mask_paint_mode},
    {ScriptKind::mask_display_mode, Needs::document, play_mask_display_mode},
    {ScriptKind::drop_selection, Needs::selection, on_document<drop_selection>},
    {ScriptKind::float_selection, Needs::document, play_float_selection},
    {ScriptKind::move_floater, Needs::floater, play_move_floater},
    {ScriptKind::dispose_floater, Needs::floater, play_dispose_floater},
    {ScriptKind::stamp_floater, Needs::floater, play_stamp_floater},
    {ScriptKind::undo, Needs::undo, command<swap_undo>},
    {ScriptKind::fade, Needs::undo, play_fade},
    {ScriptKind::cut, Needs::selection, command<cut_to_clipboard>},
    {ScriptKind::copy, Needs::selection, command<edit_copy>},
    {ScriptKind::paste, Needs::document | Needs::clipboard, command<edit_paste>},
    {ScriptKind::paste_as_new, Needs::clipboard, command<paste_as_new_document>},
    {ScriptKind::clear, Needs::selection, command<edit_clear>},
    {ScriptKind::tool, Needs::nothing, play_tool},
    {ScriptKind::perspective, Needs::selection, play_perspective},
    {ScriptKind::rotate, Needs::selection, play_rotate},
    {ScriptKind::flip_vertical, Needs::document, command<flip_vertical_command>},
    {ScriptKind::flip_horizontal, Needs::document, command<flip_horizontal_command>},
    {ScriptKind::play_session, Needs::nothing, play_nested_session},
    {ScriptKind::fill, Needs::document, command<fill_selection_with_colour>},
    {ScriptKind::erase, Needs::selection, on_document<erase_selection>},
    {ScriptKind::levels, Needs::document, play_levels},
    {ScriptKind::fill_settings, Needs::nothing, play_fill_settings},
    {ScriptKind::bucket, Needs::document, play_bucket},
    {ScriptKind::stroke_points, Needs::document, play_stroke_points},
    {ScriptKind::mapping, Needs::document, play_mapping},
    {ScriptKind::open_file, Needs::nothing, play_open_file},
    {ScriptKind::clone_file, Needs::document, play_clone_file},
    {ScriptKind::close, Needs::document, command<close_current_document>},
    {ScriptKind::clone, Needs::document, [](Playback&, ScriptRecord&) { clone_document(false); }},
    {ScriptKind::activate, Needs::document, play_activate},
    {ScriptKind::random_lenses, Needs::document, play_random_lenses},
    {ScriptKind::wave_distortion, Needs::document, play_wave_distortion},
    {ScriptKind::lighting, Needs::document, play_lighting},
    {ScriptKind::map_distortion, Needs::document, play_map_distortion},
    {ScriptKind::wet_layer, Needs::document, play_wet_layer},
    {ScriptKind::dry, Needs::wet_paint, on_document<dry_wet_paint>},
    {ScriptKind::video_legal, Needs::document, play_video_legal},
    {ScriptKind::tone, Needs::document, play_tone},
    {ScriptKind::record_stroke, Needs::document, command<record_next_stroke>},
    {ScriptKind::stamp_mode_on, Needs::document, command<set_stamp_mode, true>},
    {ScriptKind::stamp_mode_off, Needs::document, command<set_stamp_mode, false>},
    {ScriptKind::stamp, Needs::document, play_stamp},
    {ScriptKind::scatter, Needs::selection, play_scatter},
    {ScriptKind::auto_paint, Needs::document, play_auto_paint},
    {ScriptKind::grid, Needs::document, play_grid},
    {ScriptKind::colour_range, Needs::document, play_colour_range},
    {ScriptKind::clone_source, Needs::document, play_clone_source},
};

// A row left out, doubled or moved would put later kinds on the wrong function, so such a table
// does not compile. A new kind needs its row at the place that its number gives.
static_assert([] {
    int expected = 1;
    for (const RecordKind& row : record_kinds) {
        // The number goes up after the comparison: begin_stroke must be 1, stroke_point 2, and so
        // on.
        if (static_cast<int>(row.kind) != expected++) return false;
    }
    // The loop alone would accept a table cut short at its end. After 76 rows expected is 77, and
    // 76 must be the number of clone_source; without the last row it would be 75 against 76. A
    // kind added after clone_source has to take its place here.
    return expected - 1 == static_cast<int>(ScriptKind::clone_source);
}());

}  // namespace

// Kinds count from 1 and array places from 0: blur, the 21st row, is read at place 20. The kind
// must be one of the table's, because nothing is checked here and 0 would wrap round to a huge
// index.
const RecordKind& record_kind(ScriptKind kind) { return record_kinds[static_cast<size_t>(kind) - 1]; }

}  // namespace velloro
