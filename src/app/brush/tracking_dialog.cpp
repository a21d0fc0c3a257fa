/*
 * Runs a modal dialog with four sliders for the speed and pressure responses and a pad to draw on.
 * A press on the pad is followed to its release by sample_stroke, which gathers speeds and
 * pressures into two fits, and propose moves the sliders to the fitted curves. The sliders work on
 * local copies, which reach the shared responses only when the dialog is accepted.
 */
#include "app/brush/tracking_dialog.h"

#include "app/brush/pen_spool.h"
#include "app/brush/tracking_fit.h"
#include "app/toolkit/dialog_helpers.h"
#include "app/toolkit/slider.h"
#include "base/scoped.h"
#include "engine/brush/expression.h"
#include "kit/drawing.h"
#include "kit/theme.h"
#include "resources/materials/tracking.h"

namespace velloro {
namespace {

namespace Item = TrackingItem;

struct MeasuredStroke {
    ResponseFit speed;
    ResponseFit pressure;
};

void clear_pad(const Rect& pad) {
    RGBForeColor(Theme::field);
    PaintRect(pad);
    RGBForeColor(Theme::border);
    FrameRect(pad);
    RGBForeColor(black_pixel);
}

void draw_pad(const Rect& pad) {
    clear_pad(pad);
    RGBForeColor(Theme::dim_text);
    draw_text_in_rect(GetIndString(Message::draw_sample_stroke), pad, Alignment::centre);
    RGBForeColor(black_pixel);
}

// Its size shows the pressure, and its hue the speed.
void draw_dot(const StrokePoint& point, Fixed speed) {
    constexpr int full_radius = 5;
    constexpr Fixed speed_of_last_hue = to_fixed(75);
    // A ratio of 1.0 is 65536, and 65536 / 257 = 255, so speed 75 gets the last hue and 37.5 gets
    // 127. Speeds further above 75 would pass 255 and get hue 0 instead.
    const int hue = FixDiv(speed, speed_of_last_hue) / 257;
    const Fixed radius = full_radius * point.pressure;
    RGBForeColor(hsl_to_rgb(make_hsl(hue < 256 ? hue : 0, 255, 128)));
    // The added pixel keeps a dot visible at zero pressure, where both corners round to the same
    // point.
    PaintOval(Rect::spanning(nearest_pixel(moved_by(point.position(), -radius, -radius)),
                             nearest_pixel(moved_by(point.position(), radius, radius)) + Point{1, 1}));
    RGBForeColor(black_pixel);
}

// Follows the press until its release.
MeasuredStroke sample_stroke(const Rect& pad) {
    // Pressures must be measured on a straight line, or the fit would be made on top of the curve
    // now in force. The previous response returns when this function ends.
    const ScopedValue linear_pressure(pressure_response(), {fixed_one, fixed_one});
    clear_pad(pad);
    const ClipScope clip(pad.inset(1, 1));

    MeasuredStroke stroke;
    std::optional<StrokePoint> last;
    start_pen_spool();
    while (StillDown()) {
        for (auto point = pump_and_pop_pen_sample(); point; point = pop_pen_sample()) {
            // The first point thus has 0 ticks and is only a starting place for the next.
            if (!last) last = point;
            const auto ticks = static_cast<Tick>(point->ticks - last->ticks);
            // Also avoids a division by zero. `last` stays put, so the distance is not lost: 30
            // pixels covered over the next 2 ticks give a speed of 15.
            if (ticks <= 0) continue;
            const Fixed speed = length_of(offset_between(last->position(), point->position())) / ticks;
            stroke.speed.add(speed);
            stroke.pressure.add(point->pressure);
            // Points outside the pad are not drawn, but they have already counted in both fits.
            if (pad.contains(nearest_pixel(point->position()))) draw_dot(*point, speed);
            last = point;
        }
    }
    disable_pen_spool();
    stop_pen_spool();
    return stroke;
}

void propose(const ResponseFit& fit, Slider& scale, Slider& exponent) {
    // A mere click, or a stroke of constant values, yields no curve and leaves the sliders as they
    // were.
    if (const std::optional<ResponseCurve> curve = fit.curve()) {
        scale.set_value(curve->scale);
        exponent.set_value(curve->exponent);
    }
}

}  // namespace

void run_tracking_dialog() {
    // The exponent sliders share their limit with the fit, so a proposed exponent is always within
    // their range.
    constexpr Fixed tenth = real_to_fixed(0.1), hundredth = real_to_fixed(0.01), most = largest_response_exponent;
    const OwnedWindow dialog = new_centred_dialog(Dialog::tracking);
    SpeedResponse speed = speed_response();
    PressureResponse pressure = pressure_response();

    const SliderFormat format = format_fixed_with_decimals(2);
    SliderGroup sliders(
        dialog.get(),
        {{Item::speed_scale, Label::speed_scale, tenth, to_fixed(100), &speed.speed_scale, fixed_one, format},
         {Item::speed_exponent, Label::speed_exponent, -most, most, &speed.speed_exponent, tenth, format},
         {Item::pressure_scale, Label::pressure_scale, hundredth, fixed_one, &pressure.pressure_scale, hundredth,
          format},
         {Item::pressure_exponent, Label::pressure_exponent, -most, most, &pressure.pressure_exponent, tenth, format}},
        "99.00");
    set_user_item(dialog.get(), Item::pad, draw_pad);

    const bool accepted = run_modal_dialog(dialog.get(), [&](int item) {
        // Runs for every item hit, the pad included; only the pad goes on to take a stroke.
        sliders.track(item);
        if (item != Item::pad) return;
        const MeasuredStroke stroke = sample_stroke(item_rect(dialog.get(), Item::pad));
        propose(stroke.speed, sliders[Item::speed_scale], sliders[Item::speed_exponent]);
        propose(stroke.pressure, sliders[Item::pressure_scale], sliders[Item::pressure_exponent]);
    });
    if (!accepted) return;
    speed_response() = speed;
    pressure_response() = pressure;
}

}  // namespace velloro
