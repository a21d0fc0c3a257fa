// What the document window needs of the outline room whichever tool is current. That room fills this in at start-up.
#pragma once

#include <functional>

#include "engine/image/image_doc.h"
#include "kit/drawing.h"

namespace velloro {

enum class MaskModeKind { paint, display };

// The pens of marching ants: one for plain outlines and one for those that are cut out.
struct AntsInks {
    MapInk plain;
    MapInk cut_out;
};

struct OutlineServices {
    // Into the current port, in the current document's view. The first draws marching ants, shifted by whole pixels,
    // and the handles over them; the second inverts with the current pen pattern, and so erases what it drew before.
    using DrawAnts = void(const OutlineList&, Point offset, const AntsInks&);
    std::function<DrawAnts> draw_outline_list_in_view = [](auto&, auto, auto&) {};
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
