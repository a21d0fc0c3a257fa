// The inputs that a brush's parameters follow: speed, direction, pressure and the rest.
#pragma once

#include "engine/brush/stroke_state.h"

namespace velloro {

// How the speed input answers to the hand. The tracking dialog sets it.
struct SpeedResponse {
    Fixed speed_scale = to_fixed(36);  // pixels a tick at which the input has fallen to 0
    Fixed speed_exponent = 0xD70A;
};

SpeedResponse& speed_response();

struct DabInputs {
    const ImageDoc& doc;  // the one painted on
    const DabSample& sample;
    FixedPoint direction;  // of unit length; zero for a stroke's first dab
};

// 0 to 1.0. Asking for the speed moves it on, and asking for a random value draws one.
Fixed eval_size_input(ExpressionInput input, const DabInputs& dab);

// The same, but that direction and bearing go round twice in a turn, as the long axis of a dab does.
Fixed eval_angle_input(ExpressionInput input, const DabInputs& dab);

// The colour that a dab, a bristle or a scattered stroke starts from.
struct BaseColour {
    Pixel rgb;
    HslValue hsl;

    static BaseColour of(Pixel rgb) { return {rgb, rgb_to_hsl(rgb)}; }
    Pixel varied() const;  // by the current variant's variability, if it has any
};

// The primary colour or, for a variant with clone colour, what the source has for a dab on that picture.
BaseColour base_colour(const ImageDoc& painted, FixedPoint position, Fixed size);

}  // namespace velloro
