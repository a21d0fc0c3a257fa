// The input is a list of changes, each an offset and a byte, to a sound packed dab set. What it then holds is painted
// with: as a packed set if it unpacks, else as a variant. The same bytes are tried as a paper.
#include <cstdlib>

#include "base/density.h"
#include "base/interface_resources.h"
#include "engine/brush/clone_source.h"
#include "engine/brush/stroke.h"
#include "engine/brush/use_variant.h"
#include "engine/image/image_doc.h"
#include "engine/libraries/packed_dab_set.h"
#include "engine/libraries/paper_record.h"

using namespace velloro;

namespace {

// False for what would take only longer.
bool load_brush(ByteSpan block) {
    constexpr Fixed largest_size = to_fixed(6);
    if (std::optional<PackedDabSet> packed = unpack_brush_dab_set(block)) {
        install_dab_set(std::move(packed->dabs));
        use_stroke_block(packed->stroke);
        return true;
    }
    ByteReader in(block, ByteOrder::little);
    std::optional<BrushVariant> variant = read_brush_variant(in);
    if (!variant || std::max(variant->dab.min_size, variant->dab.max_size) > largest_size) return false;
    variant->dab.size_step_ratio = to_fixed(2);
    variant->dab.angle_step = fixed_one;
    return static_cast<bool>(use_variant(*variant));
}

void paint() {
    const ImageDocPtr doc = new_image_doc(9, 130);
    if (!add_wet_store(*doc)) std::abort();
    set_clone_point(*doc, {2, 3});
    Fixed& min_spacing = current_variant_stroke_block().min_spacing;
    min_spacing = std::max(min_spacing, to_fixed(4));
    begin_stroke({*doc}, {to_fixed(116), to_fixed(-2), 0, 0});
    add_stroke_point({*doc}, {to_fixed(122), to_fixed(5), 0, fixed_one});
    add_stroke_point({*doc}, {to_fixed(131), to_fixed(8), 1, fixed_half});
    end_stroke({*doc});
    forget_clone_source(*doc);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = open_app_resources() && load_blend_tables();
    if (!ready) std::abort();
    static const Bytes sound =
        pack_brush_dab_set(*make_dab_set({.min_size = to_fixed(2), .max_size = to_fixed(2)}), {}, "");

    Bytes block = sound;
    for (ByteReader changes({data, size}); changes.remaining() >= 3;) {
        const size_t offset = changes.u16() % block.size();
        block[offset] = changes.u8();
    }
    if (load_brush(block)) paint();

    const Resource paper{size % 2 == 0 ? paper_type : old_paper_type, 0, "", {data, data + size}};
    if (const std::optional<GrainTile> tile = read_paper_record(paper)) {
        grain_buffer() = *Grain::make(*resample_grain(*tile, fixed_one / 4 + size % 5 * fixed_half));
    }
    return 0;
}
