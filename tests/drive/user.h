// The user's hands: input as the window system would deliver it. Points are global.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/files.h"
#include "kit/events.h"

namespace velloro::drive {

struct DragPoint {
    double x = 0;
    double y = 0;
    std::optional<double> pressure;  // with one, it is a pen's

    static DragPoint at(Point point) { return {double(point.h), double(point.v)}; }
};

enum class Touch { hover, press, move, release };

// Each of these happens at once.
void touch(Touch touch, const DragPoint& point, Modifiers modifiers = {});
bool press_key(const std::string& name);  // as "D", "Return" or "ctrl+."; false when there is no such key
void type_text(const std::string& text);
void hold_keys(Modifiers modifiers, bool space);
void drop_file(const Path& file);
void close_frame();

}  // namespace velloro::drive
