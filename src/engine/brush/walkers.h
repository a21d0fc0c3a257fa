// Taking a dab apart into the tiles it touches, and painting each by the current method.
#pragma once

#include "engine/brush/kernels.h"
#include "engine/brush/stroke_target.h"

namespace velloro {

// A dab about which all is decided.
struct Dab {
    const DabMask& mask;
    Point centre;
    Fixed size;
    Pixel colour;
    KernelStrengths strengths;
    std::optional<Fixed> stroke_angle;  // none until the stroke has a direction
    bool replayed = false;              // no hand is on the pen, so no crosshair follows it

    Rect rect() const { return mask.rect_at(centre); }
};

MaskMode mask_mode_of(const ImageDoc& doc);

// How far the grain was shifted for the last dab: by nothing, or at random.
Point grain_offset();

// Tiles are saved for undo if that is armed: see begin_brush_undo.
void paint_dab(const StrokeTarget& target, const Dab& dab);

}  // namespace velloro
