// The stroke that the stroke preview paints, and what it paints it on. The preferences hold one, and so does each look.
#pragma once

#include "base/pixel.h"
#include "base/resource_file.h"
#include "engine/brush/stroke_target.h"

namespace velloro {

inline constexpr OSType sample_stroke_type = os_type("BSDP");
inline constexpr int preferred_sample_stroke_id = 0;  // in the preferences

enum class BackgroundKind { unset, colour_a, colour_b, black, columns, rows };  // unset looks like colour_a

struct SampleStroke {
    static constexpr int canvas_height = 192;
    static constexpr int canvas_width = 195;
    static constexpr size_t most_points = 180;

    std::vector<StrokePoint> points;  // in the canvas's pixels
    BackgroundKind background_kind = BackgroundKind::unset;
    Pixel background_colour_a = white_pixel;
    Pixel background_colour_b = black_pixel;

    friend bool operator==(const SampleStroke&, const SampleStroke&) = default;
};

SampleStroke& sample_stroke();

// Nothing when the record is shorter than it says. Points beyond the most are left out, and the others are limited to
// what a pen near the canvas can give.
std::optional<SampleStroke> read_sample_stroke(ByteSpan data);
Bytes write_sample_stroke(const SampleStroke& stroke);

// Makes the resource the sample stroke, if it is there and sound. The caller redraws.
void load_sample_stroke(const Resource* resource);
inline void load_sample_stroke(const ResourceMap& looks, std::string_view name) {
    load_sample_stroke(looks.find_named(sample_stroke_type, name));
}

// Into the preferences.
void save_sample_stroke(ResourceMap& file, const SampleStroke& stroke);

}  // namespace velloro
