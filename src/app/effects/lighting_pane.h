// The lighting dialog's picture of the whole target, with a marker for each light that the user can move and turn.
#pragma once

#include "engine/effects/lighting.h"
#include "kit/dialogs.h"

namespace velloro {

class LightingPane {
public:
    // It takes over the drawing of the item.
    LightingPane(DialogPtr dialog, int item, const EffectTarget& target, Lighting& lighting);
    LightingPane(const LightingPane&) = delete;

    void refresh_lighting_preview();

    // Follows a press. On a marker it moves or turns that light; elsewhere it adds one like `model`, and turns that.
    // Gives the light's place in the list.
    size_t track(Point press, const Light& model);

private:
    Point aim_point(const Light& light) const;
    Point handle_point(const Light& light) const;
    void aim_at(Light& light, Point point) const;
    void move(Light& light, Point press);
    void turn(Light& light, Point press);
    void follow_mouse(Point press, const std::function<void(Point)>& moved);
    void draw_lighting_preview() const;

    DialogPtr dialog_;
    int item_;
    Lighting& lighting_;
    bool masked_;
    Rect rect_;
    PixelImage source_;
    PixelImage lit_;
};

}  // namespace velloro
