#pragma once

namespace velloro {

void install_brush_tool();

}  // namespace velloro
