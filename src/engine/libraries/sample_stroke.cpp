/*
 * Holds the program's one sample stroke and converts such strokes to and from their stored record.
 * The record is a header of fixed size followed by six 32-bit fields for each point, so reader and
 * writer must keep the same order of fields. What is read is limited or replaced by defaults where
 * a value is out of range.
 */
#include "engine/libraries/sample_stroke.h"

#include "engine/brush/variant.h"

namespace velloro {
namespace {

constexpr size_t header_size = 52;

// A drag may leave the canvas, but not the screen.
constexpr ParameterRange position_range{to_fixed(-4096), to_fixed(4096)};

StrokePoint read_point(ByteReader& in) {
    // Initialisers in braces run from left to right, so the fields are read in the order of the
    // file.
    return {.x = position_range.limit(in.i32()),
            .y = position_range.limit(in.i32()),
            .ticks = in.u32(),
            .pressure = BrushRange::unit.limit(in.i32()),
            .tilt = BrushRange::unit.limit(in.i32()),
            .bearing = BrushRange::unit.limit(in.i32())};
}

}  // namespace

SampleStroke& sample_stroke() {
    static SampleStroke stroke;
    return stroke;
}

std::optional<SampleStroke> read_sample_stroke(ByteSpan data) {
    ByteReader in(data, memory_order);
    in.skip(4);  // the canvas has one size only
    const int count = std::min<int>(in.i16(), SampleStroke::most_points);
    const auto kind = static_cast<BackgroundKind>(in.i16());

    SampleStroke stroke;
    // An unknown kind keeps the default, unset, and does not spoil the record.
    if (kind >= BackgroundKind::unset && kind <= BackgroundKind::rows) stroke.background_kind = kind;
    stroke.background_colour_a = in.u32() & colour_bits;
    stroke.background_colour_b = in.u32() & colour_bits;
    in.seek(header_size);
    for (int i = 0; i < count; ++i) stroke.points.push_back(read_point(in));
    // One test after the loop is enough, as at most 180 points were tried. A negative count reads
    // no points and is refused here.
    if (!in.ok() || count < 0) return std::nullopt;
    return stroke;
}

Bytes write_sample_stroke(const SampleStroke& stroke) {
    ByteWriter out(memory_order);
    out.u16(SampleStroke::canvas_height);
    out.u16(SampleStroke::canvas_width);
    out.u16(std::ssize(stroke.points));
    out.u16(static_cast<int>(stroke.background_kind));
    out.u32(stroke.background_colour_a);
    out.u32(stroke.background_colour_b);
    out.pad_to(header_size);
    for (const StrokePoint& p : stroke.points) {
        // 64 bits hold both the signed positions and the unsigned ticks without changing either.
        for (const int64_t field : std::initializer_list<int64_t>{p.x, p.y, p.ticks, p.pressure, p.tilt, p.bearing}) {
            out.u32(field);
        }
    }
    return out.take();
}

void load_sample_stroke(const Resource* resource) {
    if (!resource) return;
    // The current stroke is replaced only once the whole record has been read, so a damaged one
    // leaves it alone.
    if (std::optional<SampleStroke> stroke = read_sample_stroke(resource->data)) sample_stroke() = std::move(*stroke);
}

void save_sample_stroke(ResourceMap& file, const SampleStroke& stroke) {
    file.put({.type = sample_stroke_type, .id = preferred_sample_stroke_id, .data = write_sample_stroke(stroke)});
}

}  // namespace velloro
