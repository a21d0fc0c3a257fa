/*
 * Shows a reduced, lit copy of the target with a marker for each light, and turns mouse drags into
 * changes to those lights. The target is sampled once, at construction; each refresh lights that
 * sample anew and invalidates the item, whose drawing then paints the result and the markers.
 * Lights hold their positions as fractions of the picture, which are converted to dialog pixels
 * for drawing and hit testing and back again while dragging. The lighting is shared by reference
 * with the owner, who must ask for a refresh after changing it.
 */
#include "app/effects/lighting_pane.h"

#include <cmath>

#include "app/effects/preview_pane.h"
#include "app/toolkit/window_events.h"
#include "kit/drawing.h"

namespace velloro {
namespace {

// Room for a handle that points straight out from the edge: 16 pixels of length and 2 of radius.
constexpr int margin = 18;  // around the picture, for the markers
constexpr float handle_length = 16;
constexpr int aim_radius = 3;
constexpr int handle_radius = 2;

// A preset may hold any numbers.
int to_pixels(float length) {
    return std::clamp(saturate_real(std::floor(length + 0.5)), wide_open_rect.left, wide_open_rect.right);
}

void draw_light(Point aim, Point handle, Pixel colour) {
    const auto line = [&](int width, Pixel ink) {
        // The pen hangs below and to the right of its point, so a width of 3 is moved back by 1 to
        // centre the line.
        const Point hang{width / 2, width / 2};
        RGBForeColor(ink);
        PenSize(width, width);
        MoveTo(aim - hang);
        LineTo(handle - hang);
    };
    // The wide black line goes first, leaving a dark edge on both sides of the coloured one.
    line(3, black_pixel);
    line(1, colour);
    for (const Rect& marker : {Rect::around(aim, aim_radius), Rect::around(handle, handle_radius)}) {
        RGBForeColor(colour);
        PaintOval(marker);
        RGBForeColor(black_pixel);
        FrameOval(marker);
    }
}

}  // namespace

LightingPane::LightingPane(DialogPtr dialog, int item, const EffectTarget& target, Lighting& lighting)
    : dialog_(dialog),
      item_(item),
      lighting_(lighting),
      masked_(target.masked),
      rect_(fit_preview(target.rect, item_rect(dialog, item).inset(margin, margin))),
      source_(sample_target(target, rect_.width(), rect_.height())) {
    set_item_rect(dialog, item, rect_.inset(-margin, -margin));
    set_user_item(dialog, item, [this](const Rect&) { draw_lighting_preview(); });
}

void LightingPane::refresh_lighting_preview() {
    lit_ = light_preview_buffer(lighting_, source_, masked_);
    invalidate_item(dialog_, item_);
}

size_t LightingPane::track(Point press, const Light& model) {
    std::vector<Light>& lights = lighting_.light_list;
    for (size_t i = 0; i < lights.size(); ++i) {
        const bool on_aim = Rect::around(aim_point(lights[i]), aim_radius).contains(press);
        // Where both dots of a light are hit, the aim wins and the light is moved.
        if (!on_aim && !Rect::around(handle_point(lights[i]), handle_radius).contains(press)) continue;
        on_aim ? move(lights[i], press) : turn(lights[i], press);
        return i;
    }
    add_light(lighting_, model);
    // Aim before turning, since turn measures the direction from the aim point.
    aim_at(lights.front(), press);
    turn(lights.front(), press);
    return 0;
}

Point LightingPane::aim_point(const Light& light) const {
    return rect_.top_left() + Point{to_pixels(light.y * static_cast<float>(rect_.height())),
                                    to_pixels(light.x * static_cast<float>(rect_.width()))};
}

Point LightingPane::handle_point(const Light& light) const {
    const auto [x, y] = light.bearing();
    return aim_point(light) + Point{to_pixels(y * handle_length), to_pixels(x * handle_length)};
}

void LightingPane::aim_at(Light& light, Point point) const {
    // With left 30 and width 200, a press at 80 gives 0.25, which aim_point turns back into 30 +
    // 50 = 80.
    light.x = static_cast<float>(point.h - rect_.left) / static_cast<float>(rect_.width());
    light.y = static_cast<float>(point.v - rect_.top) / static_cast<float>(rect_.height());
}

void LightingPane::move(Light& light, Point press) {
    follow_mouse(press, [&](Point mouse) {
        aim_at(light,
               {std::clamp(mouse.v, rect_.top, rect_.bottom - 1), std::clamp(mouse.h, rect_.left, rect_.right - 1)});
    });
}

void LightingPane::turn(Light& light, Point press) {
    const float elevation = light.elevation();
    follow_mouse(press, [&](Point mouse) {
        const Point away = mouse - aim_point(light);
        // On the aim point itself there is no direction, and the length of 0 would be a divisor
        // below.
        if (away == Point{}) return;
        const auto x = static_cast<float>(away.h), y = static_cast<float>(away.v), length = std::hypot(x, y);
        // Scaled to length 1: an offset of (30, 40) has length 50 and gives (0.6, 0.8).
        light.aim_from({x / length, y / length}, elevation);
    });
}

void LightingPane::follow_mouse(Point press, const std::function<void(Point)>& moved) {
    // GetMouse answers in the coordinates of the current port, which must be the dialog's.
    const PortScope port(dialog_);
    // Shows a light that was just added even if the mouse never moves.
    refresh_lighting_preview();
    // Pending updates are handled in each round, because this loop holds up the dialog's own event
    // handling and the invalidated picture would otherwise wait for the release.
    for (Point last = press; StillDown(); update_pending_windows()) {
        if (const Point mouse = GetMouse(); std::exchange(last, mouse) != mouse) {
            moved(mouse);
            refresh_lighting_preview();
        }
    }
}

void LightingPane::draw_lighting_preview() const {
    const ClipScope clip(rect_.inset(-margin, -margin));
    draw_framed(lit_, rect_);
    for (const Light& light : lighting_.light_list) draw_light(aim_point(light), handle_point(light), light.colour);
}

}  // namespace velloro
