// Changing the shape of the current variant's dabs, in the terms of its controls. The dab set is stale afterwards.
#pragma once

#include "engine/brush/variant.h"

namespace velloro {

namespace BrushRange {
inline constexpr ParameterRange log_size{0, to_fixed(5)};
inline constexpr ParameterRange log_spread{0, fixed_one};
}  // namespace BrushRange

// The dabs' radii run from e^(size - spread) to e^(size + spread).
Fixed dab_log_size();
Fixed dab_log_spread();

// These limit their value to its range.
void set_dab_log_size(Fixed log_size);
void set_dab_log_spread(Fixed log_spread);
void set_dab_start_angle(Fixed radians);

// An unknown type changes nothing.
void select_dab_type(DabType type);

// After a change of an angle or of the squeeze: brings the inverse matrix and the direction input into line.
void dab_angle_changed();

}  // namespace velloro
