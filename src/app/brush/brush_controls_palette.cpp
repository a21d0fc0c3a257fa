/*
 * Shows the stroke settings of the current variant as sliders and check boxes, and writes changes
 * straight back into its block. Fixed fields are edited in place, while whole numbers and the two
 * shares capped at keep_all go through copies in the palette, which a callback converts back. A
 * hit changes the block, then brings the check boxes into line and posts a redraw of the stroke
 * preview. When a variant is loaded, show_parameters fills the copies again.
 */
#include "app/brush/brush_controls_palette.h"

#include "app/brush/brush_notices.h"
#include "app/toolkit/palette.h"
#include "app/toolkit/slider.h"
#include "engine/brush/variant.h"
#include "engine/brush/wet_layer.h"
#include "kit/drawing.h"
#include "kit/theme.h"
#include "resources/materials/brush_controls.h"

namespace velloro {
namespace {

namespace Item = BrushControlsItem;

constexpr int keep_all = VariantStrokeBlock::keep_all;
constexpr Fixed hundredth = FixRatio(1, 100);

// These are drawn as user items because their left edge depends on the width of the slider labels.
constexpr std::pair<int, TextId> captions[] = {
    {Item::placement_caption, Label::placement_caption},
    {Item::spacing_caption, Label::spacing_caption},
    {Item::mixing_caption, Label::mixing_caption},
    {Item::cloning_caption, Label::cloning_caption},
    {Item::wet_caption, Label::wet_caption},
    {Item::bristles_caption, BrushControlsText::bristles_caption},
};

VariantStrokeBlock& block() { return current_variant_stroke_block(); }

// The record keeps the address of `value`, so what is passed here has to outlive the slider.
SliderRecord slider(int item, TextId label, ParameterRange range, Fixed& value, Fixed step, SliderFormat format,
                    std::function<void()> changed = {}) {
    return {item, label, range.low, range.high, &value, step, std::move(format), std::move(changed)};
}

// Over a copy of a field that is a whole number.
SliderRecord whole_slider(int item, TextId label, ParameterRange range, Fixed& copy, Fixed step, int& field) {
    // The copy keeps its fraction while the field gets the rounded number: 2.4 is stored as 2 and
    // 2.6 as 3. Steps of a half therefore add up, even when one of them leaves the field as it
    // was.
    return slider(item, label, {to_fixed(range.low), to_fixed(range.high)}, copy, step, format_fixed_as_whole,
                  [&copy, &field] { field = fixed_round(copy); });
}

SliderRecord share_slider(int item, TextId label, Fixed& value, std::function<void()> changed) {
    return slider(item, label, BrushRange::unit, value, hundredth, format_fixed_as_percent, std::move(changed));
}

void wet_setting_changed() {
    // The slider moves the shared wet curve setting itself. A variant takes it over only if it
    // paints wet, so a dry one keeps its stored value.
    if (block().wet) block().wet_setting = wet_curve_setting();
}

class BrushControlsPalette : public DialogPalette {
public:
    // The members, sliders included, are built before this body runs, so the copies are still 0
    // until show_parameters reads the block at the end.
    BrushControlsPalette() : DialogPalette(Dialog::brush_controls, PaletteKind::brush_controls, Sizes::brush_controls) {
        for (const auto& caption : captions) {
            set_user_item(window(), caption.first,
                          [this, text = caption.second](const Rect& rect) { draw_caption(text, rect); });
        }
        show_parameters();
    }

    // Needed whenever the block changes from outside: the sliders over copies would otherwise show
    // the old variant, and the next change to one of them would start from its value.
    void show_parameters() {
        // The slider shows the opposite of the field: the more is carried over, the less is
        // resupplied. A carry-over of keep_all shows as 0.
        resupply_ = keep_all - block().carry_over;
        pick_up_ = block().pick_up;
        clone_jitter_ = to_fixed(block().clone_jitter);
        clone_jitter_interval_ = to_fixed(block().clone_jitter_interval);
        bristle_count_ = to_fixed(block().bristle_count);
        // For a dry variant the slider keeps the radius that it showed last.
        if (block().wet) diffusion_radius_ = to_fixed(block().diffusion_radius);
        // InvalRect works on the current port, which need not be this window when a notice brings
        // us here.
        const PortScope port(window());
        InvalRect(port_rect(window()));
        show_check_boxes();
    }

private:
    void item_hit(int item, const EventRecord&) override {
        // Each check box flips its field in the block. The box itself is set afterwards by
        // show_check_boxes, so it can't drift from the field.
        switch (item) {
        case Item::record_then_scatter: block().record_then_scatter ^= true; break;
        case Item::bristles: block().options ^= StrokeOption::bristles; break;
        case Item::width_follows_pressure: block().bristle_width_follows_pressure ^= true; break;
        case Item::contact_shading: block().options ^= StrokeOption::contact_shading; break;
        default:
            // Without a change from a slider there is nothing to show, and the costly preview is
            // not painted again.
            if (!sliders_.track(item)) return;
        }
        // This setting also alters the look of wet paint that is already on the picture, not just
        // of strokes to come.
        if (item == Item::wet_setting) inval_wet_rect();
        show_check_boxes();
        redraw_stroke_preview();
    }

    void show_check_boxes() {
        SetCtlValue(window(), Item::record_then_scatter, block().record_then_scatter);
        SetCtlValue(window(), Item::bristles, block().has_option(StrokeOption::bristles));
        SetCtlValue(window(), Item::width_follows_pressure, block().bristle_width_follows_pressure);
        SetCtlValue(window(), Item::contact_shading, block().has_option(StrokeOption::contact_shading));
    }

    // It starts where the sliders' bars do.
    void draw_caption(TextId text, Rect rect) const {
        constexpr int bar_inset = 3;
        rect.left += sliders_.label_width() + bar_inset;
        const FontScope font(Font::application, 9);
        RGBForeColor(Theme::accent);
        draw_text_in_rect(GetIndString(text), rect);
    }

    std::vector<SliderRecord> slider_records() {
        namespace Range = BrushRange;
        // The records keep addresses inside this block and are made once, so another variant has
        // to be loaded into the same block for the sliders to follow it.
        VariantStrokeBlock& b = block();
        const SliderFormat two_decimals = format_fixed_with_decimals(2), percent = format_fixed_as_percent;
        // A resupply of a quarter is stored as a carry-over of three quarters, and 100% as 0. Both
        // shares are capped at keep_all on their way into the block.
        return {
            slider(Item::scatter, Label::dab_scatter, Range::scatter, b.scatter, FixRatio(1, 50), two_decimals),
            slider(Item::spacing, Label::dab_spacing, Range::spacing, b.spacing, hundredth, percent),
            slider(Item::min_spacing, Label::min_spacing, Range::min_spacing, b.min_spacing, FixRatio(1, 10),
                   format_fixed_with_decimals(1)),
            share_slider(Item::resupply, Label::resupply, resupply_,
                         [this] { block().carry_over = std::min(fixed_one - resupply_, keep_all); }),
            share_slider(Item::pick_up, Label::pick_up, pick_up_,
                         [this] { block().pick_up = std::min(pick_up_, keep_all); }),
            whole_slider(Item::clone_jitter, Label::clone_jitter, Range::clone_jitter, clone_jitter_, fixed_half,
                         b.clone_jitter),
            whole_slider(Item::clone_jitter_interval, Label::clone_jitter_interval, Range::clone_jitter_interval,
                         clone_jitter_interval_, fixed_one, b.clone_jitter_interval),
            share_slider(Item::wet_setting, Label::wet_setting, wet_curve_setting(), wet_setting_changed),
            whole_slider(Item::diffusion, Label::diffusion, Range::diffusion_radius, diffusion_radius_, fixed_half,
                         b.diffusion_radius),
            whole_slider(Item::bristle_count, Label::bristle_count, Range::bristle_count, bristle_count_, fixed_one,
                         b.bristle_count),
            slider(Item::contact, Label::bristle_contact, Range::angle, b.bristle_contact_angle, hundredth,
                   two_decimals),
            slider(Item::spread, Label::bristle_spread, Range::bristle_spread, b.bristle_spread, FixRatio(1, 20),
                   percent),
            slider(Item::rotation, Label::bristle_rotation, Range::bristle_rotation, b.bristle_rotation, hundredth,
                   percent),
        };
    }

    // What the sliders show of the fields that are not Fixed.
    Fixed resupply_ = 0;  // the share that is not carried over
    Fixed pick_up_ = 0;
    Fixed clone_jitter_ = 0;
    Fixed clone_jitter_interval_ = 0;
    Fixed bristle_count_ = 0;
    Fixed diffusion_radius_ = 0;
    // Declared after the copies because its records point at them. Those pointers, and the `this`
    // in the callbacks, also mean that the palette can't be moved once it is built.
    SliderGroup sliders_{window(), slider_records(), "2500%"};
};

}  // namespace

void create_brush_controls_palette() {
    BrushControlsPalette& palette = create_palette<BrushControlsPalette>();
    // The subscription holds a reference, so the palette has to live as long as notices may be
    // posted.
    notice::variant_loaded.subscribe([&palette] { palette.show_parameters(); });
}

}  // namespace velloro
