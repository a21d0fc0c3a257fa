/*
 * Holds the table that gives each script command its name and the layout of its fields, and spells
 * a layout out to one letter per field. The table is constant and handed out as a view, so callers
 * share it without copying. A layout may shorten a run of equal fields with a number, which
 * fields() undoes.
 */
#include "engine/libraries/script_format.h"

#include <algorithm>

namespace velloro {
namespace {

constexpr ScriptFormat formats[] = {
    {"begin_stroke", ""},
    {"stroke_point", "xxlxxx"},
    {"end_stroke", ""},
    {"brush", "sss"},
    {"slider", "x"},
    {"setting", "w"},
    {"colour", "c"},
    {"paper", "ss"},
    {"directional_blur", "fff"},
    {"unused", ""},
    {"date", "wwwwwww"},
    {"end_date", "wwwwwww"},
    {"description", "s"},
    {"fill_rect", "cwwww"},
    {"threshold_colours", "ccceew"},
    {"surface_lighting", "wwww"},
    {"density", "eew"},
    {"colour_overlay", "eww"},
    {"new_document", "wwewwwc"},
    {"sharpen", "fff"},
    {"blur", "f"},
    {"high_pass", "f"},
    {"posterize", "w"},
    {"negative", ""},
    {"select_rect", "wwww"},
    {"outlines", "wwwwxo"},
    {"clear_outlines", ""},
    {"mask_paint_mode", "w"},
    {"mask_display_mode", "w"},
    {"drop_selection", ""},
    {"float_selection", "bbwwww"},
    {"move_floater", "wwww"},
    {"dispose_floater", ""},
    {"stamp_floater", "w"},
    {"undo", ""},
    {"fade", "w"},
    {"cut", ""},
    {"copy", ""},
    {"paste", ""},
    {"paste_as_new", ""},
    {"clear", ""},
    {"tool", "w"},
    {"perspective", "l33ewwwww"},
    {"rotate", "w"},
    {"flip_vertical", ""},
    {"flip_horizontal", ""},
    {"play_session", "s"},
    {"fill", ""},
    {"erase", ""},
    {"levels", "wwww?w"},
    {"fill_settings", "www"},
    {"bucket", "ww"},
    {"stroke_points", "p"},
    {"mapping", "wwww"},
    {"open_file", "s"},
    {"clone_file", "s"},
    {"close", ""},
    {"clone", ""},
    {"activate", "s"},
    {"random_lenses", "wffw"},
    {"wave_distortion", "xxwxxxxw"},
    {"lighting", "ffffnffffffffl"},
    {"map_distortion", "fwfw"},
    {"wet_layer", ""},
    {"dry", ""},
    {"video_legal", "w"},
    {"tone", "xx"},
    {"record_stroke", ""},
    {"stamp_mode_on", ""},
    {"stamp_mode_off", ""},
    {"stamp", "xxb"},
    {"scatter", "l"},
    {"auto_paint", "l"},
    {"grid", "fffffccwwwwb"},
    {"colour_range", "wwwwwwb256b"},
    {"clone_source", "s"},
};
// Ties the number of rows to the value of the last kind, so a row or a kind added on one side only
// stops the build. Only the number is compared: keeping the rows in the order of the kinds is up
// to whoever edits the table.
static_assert(std::size(formats) == static_cast<size_t>(ScriptKind::clone_source));

}  // namespace

std::string ScriptFormat::fields() const {
    std::string fields;
    size_t repeats = 0;
    for (const char letter : layout) {
        if (letter >= '0' && letter <= '9') {
            // Digits gather into one number for the letter after them. In "l33ewwwww" the 3 and 3
            // make 33, so the result is one l, 33 times e and five times w, 39 letters in all.
            repeats = repeats * 10 + (letter - '0');
        } else {
            // Zero here means that no number came before, and the letter is taken once. Other
            // signs, such as the question mark in "wwww?w", pass through like letters.
            fields.append(std::max<size_t>(repeats, 1), letter);
            repeats = 0;
        }
    }
    return fields;
}

// The view stays valid for the whole run, as the table is never destroyed before the program ends.
std::span<const ScriptFormat> script_formats() { return formats; }

}  // namespace velloro
