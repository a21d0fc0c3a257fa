// A variant together with its built dabs, as brush libraries keep it so that the dabs need not be built again.
// Unlike other records it is stored least significant byte first.
#pragma once

#include "engine/brush/dab_set.h"

namespace velloro {

struct PackedDabSet {
    VariantStrokeBlock stroke;
    DabSet dabs;
};

Bytes pack_brush_dab_set(const DabSet& dabs, const VariantStrokeBlock& stroke, std::string_view variant_name);

// Nothing when the block is damaged, of an older format, or too large for the memory budget.
std::optional<PackedDabSet> unpack_brush_dab_set(ByteSpan block);

}  // namespace velloro
