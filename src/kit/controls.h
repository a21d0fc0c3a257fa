// A window's scroll bars. They draw themselves, and go with their window. The controls of dialogs are in dialogs.h.
#pragma once

#include <functional>

#include "kit/ports.h"

namespace velloro {

struct Control;
using ControlHandle = Control*;

enum class Orientation { horizontal, vertical };
enum class ControlPart { none, up_button, down_button, page_up, page_down, thumb };

ControlHandle NewControl(WindowPtr window, Orientation orientation, const Rect& rect);
void set_control_rect(ControlHandle control, const Rect& rect);
void set_control_shown(ControlHandle control, bool shown);

// The minimum is 0. `page` is how much shows at once, and sizes the thumb.
void SetCtlMax(ControlHandle control, int maximum, int page);
void SetCtlValue(ControlHandle control, int value);
int GetCtlValue(ControlHandle control);

struct ControlHit {
    ControlPart part = ControlPart::none;
    ControlHandle control = nullptr;
};
ControlHit FindControl(WindowPtr window, Point local);

// Follows a press until its release. On an arrow or in the track, the action is called at once and then repeatedly
// while the pointer stays in that part, and sets the value. The thumb sets the value itself, and then calls the action.
void TrackControl(ControlHandle control, Point local, const std::function<void(ControlPart)>& action);

}  // namespace velloro
