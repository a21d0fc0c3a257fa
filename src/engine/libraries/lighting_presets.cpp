/*
 * Stores a lighting as a resource of fixed layout together with a small picture of a ball lit by
 * it, and reads both back. Saving writes the two under one name, which is all that links them. The
 * list of names is taken from the thumbnails, in the order of their ids, while loading looks only
 * at the preset itself. Encoding and decoding share the table of light fields, so a change to the
 * layout must be made in both.
 */
#include "engine/libraries/lighting_presets.h"

#include <cmath>

#include "base/byte_swap.h"
#include "base/picture.h"

namespace velloro {
namespace {

constexpr OSType preset_type = os_type("LITE");
constexpr OSType thumbnail_type = os_type("LITP");
constexpr size_t reserved_bytes = 40;  // at the end of the header and of each light
// A zero word, eight floats, the colour and the reserved bytes: 4 + 32 + 4 + 40. Loading checks
// the length by this, so it must change along with light_fields.
constexpr size_t light_bytes = 80;

// The real fields of a light, in their stored order.
constexpr float Light::*light_fields[] = {&Light::x,           &Light::y,           &Light::distance,
                                          &Light::direction_x, &Light::direction_y, &Light::direction_z,
                                          &Light::spread,      &Light::brightness};

Bytes encode_preset(const Lighting& lighting) {
    ByteWriter out(memory_order);
    out.u16(0);
    out.u16(std::ssize(lighting.light_list));
    out.f32(lighting.lighting_exposure);
    for (const float factor : lighting.lighting_ambient) out.f32(factor);
    out.zeros(reserved_bytes);
    for (const Light& light : lighting.light_list) {
        out.u32(0);
        for (const auto field : light_fields) out.f32(light.*field);
        out.u32(light.colour);
        out.zeros(reserved_bytes);
    }
    return out.take();
}

// What the thumbnails show lit: a pale ball on a paler ground.
PixelImage thumbnail_subject() {
    constexpr int width = 65, height = 64;
    constexpr double radius = 17, ground = 235;
    PixelImage subject(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double dx = x - (width - 1) / 2.0, dy = y - (height - 1) / 2.0;
            // The share of the pixel that the ball covers, which softens the rim over one pixel: 1
            // up to 16.5 from the middle, 0.5 at 17, and 0 from 17.5 on.
            const double cover = std::clamp(radius + 0.5 - std::hypot(dx, dy), 0.0, 1.0);
            // Brightest a third of the radius to the left of the middle and as far above it, and
            // darker by 6 for each pixel of distance: about 207 in the middle and 105 at the far
            // rim.
            const double ball = 255 - 6 * std::hypot(dx + radius / 3, dy + radius / 3);
            subject.at(x, y) = grey_pixel(static_cast<int>(std::lerp(ground, ball, cover)));
        }
    }
    return subject;
}

Bytes make_preset_thumbnail(const Lighting& lighting) {
    Bytes picture = encode_picture(light_preview_buffer(lighting, thumbnail_subject(), false).pixmap());
    // lighting_preset_thumbnail swaps in the other direction before it gives the picture out, so
    // the two calls must stay a pair.
    MYAPPBYTESWAP(SwapDirection::after_read, thumbnail_type, picture);
    return picture;
}

}  // namespace

std::vector<std::string> lighting_preset_names(const ResourceMap& file) {
    std::vector<const Resource*> thumbnails = file.of_type(thumbnail_type);
    std::ranges::sort(thumbnails, {}, &Resource::id);
    std::vector<std::string> names;
    for (const Resource* thumbnail : thumbnails) names.push_back(thumbnail->name);
    return names;
}

bool has_lighting_preset(const ResourceMap& file, std::string_view name) { return file.find_named(preset_type, name); }

std::optional<Lighting> load_lighting_preset(const ResourceMap& file, std::string_view name) {
    const Resource* preset = file.find_named(preset_type, name);
    if (!preset) return std::nullopt;
    ByteReader in(preset->data, memory_order);
    Lighting lighting;
    in.skip(2);
    const int count = in.i16();
    lighting.lighting_exposure = in.f32();
    for (float& factor : lighting.lighting_ambient) factor = in.f32();
    in.skip(reserved_bytes);
    // The room for all the lights is checked once here, so the reads in the loop below cannot run
    // short. A negative count is refused, as it would become huge in the unsigned product.
    if (!in.ok() || count < 0 || in.remaining() < count * light_bytes || !lighting.valid()) return std::nullopt;

    for (int i = 0; i < count; ++i) {
        Light light;
        in.skip(4);
        for (const auto field : light_fields) light.*field = in.f32();
        light.colour = in.u32();
        in.skip(reserved_bytes);
        add_light(lighting, light);
    }
    return lighting;
}

Bytes lighting_preset_thumbnail(const ResourceMap& file, std::string_view name) {
    const Resource* thumbnail = file.find_named(thumbnail_type, name);
    Bytes picture = thumbnail ? thumbnail->data : Bytes{};
    MYAPPBYTESWAP(SwapDirection::before_write, thumbnail_type, picture);
    return picture;
}

void save_lighting_preset(ResourceMap& file, std::string_view name, const Lighting& lighting, std::optional<int> id) {
    constexpr int impossible_id = 1 << 16;  // with every id taken, writing the file fails, and that is reported
    const auto put = [&](OSType type, Bytes data) {
        // The old resource goes first, so that its id is free again for the search. Without a
        // given id each type is searched by itself, and a preset and its thumbnail may end up with
        // different ids.
        file.remove_named(type, name);
        file.put({type, id ? *id : file.UniqueID(type).value_or(impossible_id), std::string(name), std::move(data)});
    };
    put(preset_type, encode_preset(lighting));
    put(thumbnail_type, make_preset_thumbnail(lighting));
}

}  // namespace velloro
