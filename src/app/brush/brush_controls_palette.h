// The palette for how a stroke lays its dabs: spacing, scatter, colour mixing, cloning, wet paint and bristles.
#pragma once

namespace velloro {

void create_brush_controls_palette();

}  // namespace velloro
