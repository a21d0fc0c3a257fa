// Laying dabs along a straight piece of a stroke, at the brush's spacing.
#pragma once

#include "engine/brush/stroke_state.h"

namespace velloro {

inline constexpr Fixed first_dab_speed = to_fixed(10);

// Lays a chain's first dab. Its carried colour begins as `colour`, unless the variant takes that from a picture.
void begin_dab_chain(const StrokeTarget& target, DabChain& chain, const DabSample& first, Pixel colour);

// Goes on to the sample, whose speed is found here. The distance left over counts towards the next piece.
void extend_dab_chain(const StrokeTarget& target, DabChain& chain, DabSample to);

}  // namespace velloro
