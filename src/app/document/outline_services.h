// What the document window needs of the outline room whichever tool is current. That room fills this in at start-up.
#pragma once

#include <functional>

#include "engine/image/image_doc.h"

namespace velloro {

enum class MaskModeKind { paint, display };

struct OutlineServices {
    // Into the current port, in the current document's view. The first draws marching ants with the current pen
    // pattern, shifted by whole pixels; the second inverts, and so erases what it drew before.
    std::function<void(const OutlineList&, Point offset)> draw_outline_list_in_view = [](auto&, auto) {};
    std::function<void(const OutlineList&, FixedPoint offset)> draw_outline_list_offset = [](auto&, auto) {};

    // The arrow keys, when outlines are selected and there is no floater.
    std::function<void(ImageDoc&, FixedPoint offset)> nudge_selected_outlines = [](auto&, auto) {};

    // A press on one of the two mask icons of the window's frame.
    std::function<void(MaskModeKind)> track_mask_mode_popup = [](auto) {};

    // The key T.
    std::function<void()> toggle_reshape_mode = [] {};
};

OutlineServices& outline_services();

}  // namespace velloro
