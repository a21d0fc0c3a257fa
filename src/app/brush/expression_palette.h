// The palette that says what each of a brush's parameters follows: pressure, speed, direction and so on.
#pragma once

namespace velloro {

void create_expression_palette();

}  // namespace velloro
