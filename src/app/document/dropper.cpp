/*
 * Follows a press that picks a colour and passes each colour to colour_pick_target(). The target's
 * begin comes first, then a pick for the pressed pixel, further picks while the press is followed,
 * and on release a last pick and end.
 */
#include "app/document/dropper.h"

#include "engine/brush/colours.h"
#include "engine/view/view_mapping.h"
#include "kit/cursors.h"
#include "resources/document/cursors.h"

namespace velloro {
namespace {

Tracking begin_colour_pick(const ImageDoc& doc, const EventRecord& event) {
    SetCursor(Cursor::dropper);
    // Shared by pointer because `pick` is copied, into `end` and into the Tracking returned; all
    // copies must know the same last point.
    const auto last_point = std::make_shared<std::optional<Point>>();
    const auto pick = [&doc, last_point](const EventRecord& at) {
        // A resting pointer picks only once. The optional starts out empty and equals no point, so
        // the first call always picks.
        if (std::exchange(*last_point, at.where) == at.where) return;
        const Point pixel = point_window_to_doc(doc, at.where);
        colour_pick_target().pick(get_image_pixel(doc, pixel.h, pixel.v) & colour_bits);
    };
    const auto end = [pick](const EventRecord& at) {
        pick(at);
        colour_pick_target().end();
    };
    colour_pick_target().begin();
    pick(event);
    return {pick, end};
}

class Dropper : public Tool {
public:
    std::optional<Tracking> press(ImageDoc& doc, const EventRecord& event) override {
        return begin_colour_pick(doc, event);
    }
    void adjust_cursor(ImageDoc&, const EventRecord&) override { SetCursor(Cursor::dropper); }
};

}  // namespace

ColourPickTarget& colour_pick_target() {
    static ColourPickTarget target{[] {}, [](Pixel colour) { set_primary_colour(colour); }, [] {}};
    return target;
}

bool press_picks_colour(Modifiers modifiers) {
    switch (tool_kind()) {
    case ToolKind::dropper: return true;
    case ToolKind::brush:
    case ToolKind::selection:
    case ToolKind::bucket: return command_only(modifiers);
    default: return false;
    }
}

Tool& dropper_tool() {
    static Dropper tool;
    return tool;
}

}  // namespace velloro
