// Wave distortion. Its dialog shows the paths of the comb's teeth over a small picture of the target.
#include "app/effects/command_frame.h"
#include "app/effects/effect_commands.h"
#include "app/effects/effect_dialog.h"
#include "kit/drawing.h"
#include "resources/effects/wave_distortion.h"

namespace velloro {
namespace {

namespace Item = WaveDistortionItem;

// With about 60 ticks a second, the pattern moves on some 15 times a second.
constexpr Tick ticks_per_phase = 4;

// In the order of the radio buttons.
constexpr PatternListId drag_patterns[] = {Patterns::comb_right, Patterns::comb_left, Patterns::comb_down,
                                           Patterns::comb_up};

// Turns the axis and the sign of the strength into an index for drag_patterns: horizontal gives 0
// or 1, vertical 2 or 3, and a negative strength the odd one. Vertical with a negative strength is
// 3, comb_up.
int drag_direction(const WaveParameters& wave) { return (wave.horizontal ? 0 : 2) + (wave.strength < 0); }

// The inverse of drag_direction, which leaves the size of the strength alone. The sign is the sole
// record of which way the comb goes along its axis, so a strength of 0 would read back as right or
// down.
void set_drag_direction(WaveParameters& wave, int direction) {
    wave.horizontal = direction < 2;
    wave.strength = direction % 2 == 0 ? std::abs(wave.strength) : -std::abs(wave.strength);
}

// Draws the small picture with the teeth's paths over it. set() has to come before the first
// draw(), because the phase is taken modulo the number of patterns.
class RakeSample {
public:
    // picture_ is sampled at the size of rect_, so rect_ must stay declared before it.
    RakeSample(const EffectTarget& target, const Rect& space)
        : rect_(fit_preview(target.rect, space)), picture_(sample_target(target, rect_.width(), rect_.height())) {}

    void set(const WaveParameters& wave) {
        paths_ = rake_sample_paths(wave, rect_);
        patterns_ = get_pattern_list(drag_patterns[drag_direction(wave)]);
    }

    void draw() {
        draw_framed(picture_, rect_);
        draw_paths();
    }

    void animate() {
        // Idle calls come more often than the phase changes, so it draws just when a new phase is
        // due. draw_paths records the phase, which means a draw for another reason counts too.
        if (TickCount() / ticks_per_phase != phase_) draw();
    }

private:
    void draw_paths() {
        phase_ = TickCount() / ticks_per_phase;
        const ClipScope clip(rect_);
        PenPat(patterns_[phase_ % patterns_.size()]);
        for (const std::vector<Point>& path : paths_) {
            // Each path needs at least one point, since front() is read without a test.
            MoveTo(path.front());
            for (const Point point : path) LineTo(point);
        }
        PenNormal();
    }

    Rect rect_;
    PixelImage picture_;
    std::vector<std::vector<Point>> paths_;
    std::vector<Pattern> patterns_;
    Tick phase_ = 0;
};

std::vector<SliderBinding> wave_sliders(WaveParameters& wave) {
    const auto slider = [](int item, TextId label, Fixed minimum, Fixed maximum, Fixed step = FixRatio(1, 100)) {
        return SliderRecord{item, label, minimum, maximum, nullptr, step, format_fixed_with_decimals(2)};
    };
    // The finest spacing serves both as the lowest value of its slider and as its step.
    constexpr Fixed finest = WaveParameters::min_spacing, most = WaveParameters::max_multiple;
    return {
        bind_fixed(wave.spacing, slider(Item::spacing, Label::wave_spacing, finest, fixed_one, finest)),
        bind_fixed(wave.offset, slider(Item::offset, Label::wave_offset, 0, fixed_one)),
        bind_fixed(wave.amplitude, slider(Item::amplitude, Label::wave_amplitude, 0, most)),
        bind_fixed(wave.wavelength, slider(Item::wavelength, Label::wave_wavelength, 0, fixed_one)),
        bind_fixed(wave.phase, slider(Item::phase, Label::wave_phase, 0, fixed_one)),
        {slider(Item::strength, Label::wave_strength, WaveParameters::min_strength, most), std::abs(wave.strength),
         [&wave](Fixed strength) { wave.strength = wave.strength < 0 ? -strength : strength; }},
        bind_whole(wave.quality, {Item::quality, Label::wave_quality, fixed_one,
                                  to_fixed(static_cast<int>(WaveQuality::supersampled_bilinear))}),
    };
}

bool rake_effect_dialog(WaveParameters& wave, const EffectTarget& target, const Effect&) {
    EffectDialog dialog(Dialog::wave_distortion);
    RakeSample sample(target, item_rect(dialog.window(), Item::sample).inset(1, 1));
    set_user_item(dialog.window(), Item::sample, [&](const Rect&) { sample.draw(); });
    dialog.add_sliders(wave_sliders(wave));
    dialog.add_radio_group(Item::right, std::ssize(drag_patterns), drag_direction(wave),
                           [&](int direction) { set_drag_direction(wave, direction); });
    dialog.on_idle([&](Point) { sample.animate(); });
    // A change to a slider or a direction can alter both the paths and the pattern, so set() works
    // out both before the item is invalidated and drawn again.
    dialog.on_change([&] {
        sample.set(wave);
        invalidate_item(dialog.window(), Item::sample);
    });
    return dialog.run();
}

}  // namespace

void wave_distortion_command(bool replay) {
    effect_command(replay, effect_settings().wave_parameters, rake_effect_dialog, render_rake_effect);
}

}  // namespace velloro
