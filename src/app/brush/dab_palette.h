// The palette in which the dabs of the current variant are shaped, and then built.
#pragma once

namespace velloro {

void create_dab_palette();

}  // namespace velloro
