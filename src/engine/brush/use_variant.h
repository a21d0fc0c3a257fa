// Making a stored variant the one that paints. Its values are not trusted.
#pragma once

#include "base/result.h"
#include "engine/brush/variant.h"

namespace velloro {

// Its parameters become the current ones and its dabs are built. When that fails there is no dab set.
Result<> use_variant(const BrushVariant& variant);

// The half of that for the stroke block, which goes with the current dab block.
void use_stroke_block(const VariantStrokeBlock& stored);

}  // namespace velloro
