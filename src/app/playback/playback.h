// What the records of a script share while it plays, and what each of them does.
#pragma once

#include "engine/image/image_doc.h"
#include "engine/libraries/playback_mapping.h"
#include "engine/libraries/script_chain.h"
#include "engine/libraries/script_stream.h"

namespace velloro {

struct Playback {
    ChainTypes chain;
    PlaybackMapping mapping;

    // Points count only between the records that begin and end a stroke, and only if the brush can paint.
    bool skip_stroke = true;
    bool first_point_pending = false;

    // By Command-period, or a record that could not be carried out. Only ever set: nothing plays or asks after it.
    bool stopped = false;

    // Only for records that need a document.
    ImageDoc& doc() const;
};

// What a record needs. Without a document playback stops; without any of the others the record is skipped.
namespace Needs {
inline constexpr int nothing = 0;
inline constexpr int document = 0x02;
inline constexpr int floater = document | 0x04;
inline constexpr int selection = document | 0x08;
inline constexpr int outlines = document | 0x10;  // a selection that is not rectangular
inline constexpr int clipboard = 0x20;
inline constexpr int undo = document | 0x40;
inline constexpr int wet_paint = document | 0x80;
}  // namespace Needs

using RecordAction = void(Playback&, ScriptRecord&);

struct RecordKind {
    ScriptKind kind;
    int needs;
    RecordAction* play;  // null for a record that only informs
};

const RecordKind& record_kind(ScriptKind kind);

// Ends a stroke that the script has begun and not ended. Once playback has stopped, it ends without a word.
void finish_open_stroke(Playback& playback);

// brush_records.cpp
RecordAction play_begin_stroke, play_stroke_points, play_end_stroke, play_brush, play_slider, play_setting, play_colour,
    play_paper, play_stamp, play_scatter, play_auto_paint;

// document_records.cpp
RecordAction play_new_document, play_open_file, play_clone_file, play_activate, play_clone_source, play_wet_layer,
    play_tool, play_mapping, play_fill_rect, play_select_rect, play_outlines, play_mask_paint_mode,
    play_mask_display_mode, play_float_selection, play_move_floater, play_dispose_floater, play_stamp_floater,
    play_perspective, play_rotate, play_fill_settings, play_bucket, play_colour_range;

// effect_records.cpp
RecordAction play_directional_blur, play_threshold_colours, play_surface_lighting, play_density, play_colour_overlay,
    play_sharpen, play_blur, play_high_pass, play_posterize, play_fade, play_levels, play_random_lenses,
    play_wave_distortion, play_lighting, play_map_distortion, play_video_legal, play_tone, play_grid;

// player.cpp
RecordAction play_nested_session;

}  // namespace velloro
