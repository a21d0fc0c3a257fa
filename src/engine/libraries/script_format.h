// The records of recorded sessions and brush looks. Each is a kind, a parameter byte and a 16-bit length that counts
// these four bytes too, and then its payload; everything is most significant byte first.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace velloro {

inline constexpr size_t script_header_size = 4;
inline constexpr size_t long_length_mark = 0xFFFF;  // the true length follows, in 32 bits, and counts itself

enum class ScriptKind {
    begin_stroke = 1,
    stroke_point,
    end_stroke,
    brush,
    slider,
    setting,
    colour,
    paper,
    directional_blur,
    unused = 10,
    date,
    end_date,
    description,
    fill_rect,
    threshold_colours,
    surface_lighting,
    density,
    colour_overlay,
    new_document,
    sharpen = 20,
    blur,
    high_pass,
    posterize,
    negative,
    select_rect,
    outlines,
    clear_outlines,
    mask_paint_mode,
    mask_display_mode,
    drop_selection = 30,
    float_selection,
    move_floater,
    dispose_floater,
    stamp_floater,
    undo,
    fade,
    cut,
    copy,
    paste,
    paste_as_new = 40,
    clear,
    tool,
    perspective,
    rotate,
    flip_vertical,
    flip_horizontal,
    play_session,
    fill,
    erase,
    levels = 50,
    fill_settings,
    bucket,
    stroke_points,
    mapping,
    open_file,
    clone_file,
    close,
    clone,
    activate,
    random_lenses = 60,
    wave_distortion,
    lighting,
    map_distortion,
    wet_layer,
    dry,
    video_legal,
    tone,
    record_stroke,
    stamp_mode_on,
    stamp_mode_off = 70,
    stamp,
    scatter,
    auto_paint,
    grid,
    colour_range,
    clone_source,
};

// The parameter byte of a `slider` record.
enum class ScriptSlider {
    strength_a = 1,
    strength_b = 2,
    paper_scale = 7,
    scatter = 8,
    spacing = 9,
    min_spacing = 10,
    bristle_count = 11,
    carry_over = 12,
    pick_up = 13,
    clone_jitter = 14,
    clone_jitter_interval = 15,
    wet_setting = 16,
    log_size = 25,
    log_spread = 26,
    size_step_ratio = 27,
    start_angle = 28,
    angle_range = 29,
    angle_step = 30,
    squeeze = 31,
    lightness_variability = 34,
    hue_variability = 35,
    saturation_variability = 36,
    bristle_contact_angle = 41,
    bristle_spread = 42,
    bristle_rotation = 43,
    diffusion_radius = 49,
};

// The parameter byte of a `setting` record.
enum class ScriptSetting {
    method = 3,
    paper_inverted = 4,
    record_then_scatter = 17,
    clone_colour = 18,
    size_input = 19,
    scatter_input = 20,
    strength_a_input = 21,
    strength_b_input = 22,
    colour_input = 23,
    angle_input = 24,
    dab_type = 32,
    build_dabs = 33,
    bristles = 37,
    bristle_width_follows_pressure = 38,
    contact_shading = 39,
    random_grain = 45,
    random_clone_source = 46,
    carry_over_input = 47,
    pick_up_input = 48,
    pause = 50,
};

// The parameter byte of a `stroke_points` record: which fields its entries have.
namespace PointRun {
inline constexpr int long_x = 1;  // else 16 bits, in 256ths of a pixel
inline constexpr int long_y = 2;
inline constexpr int tilt = 4;
inline constexpr int bearing = 8;
}  // namespace PointRun

// A layout has a letter for each field, before which a number repeats it:
//   b w l   8 bits unsigned; 16 and 32 bits signed      x   16.16      c   a colour
//   f e     a real of 32 bits, and one of 96            s   a length byte and a text, padded to an even size
//   n       a 16-bit count of how often the rest comes  ?   the rest is there only if the length says so
//   o       an outline block, to the record's end       p   a count, a point, and the steps to the following points
struct ScriptFormat {
    std::string_view name;
    std::string_view layout;

    // With each field spelled out.
    std::string fields() const;
};

// That of kind k is at k - 1.
std::span<const ScriptFormat> script_formats();

}  // namespace velloro
