/*
 * Edits the dab block of the current variant through type buttons, a check box and sliders, and
 * builds the dab set on request. Changes go to the block or through the engine's setters at once,
 * but the dabs themselves stay stale until the build button is hit. Every change ends in
 * refresh_dab_palette, which reads the values back and has all the items redrawn, the preview and
 * the stale sign among them.
 */
#include "app/brush/dab_palette.h"

#include <cmath>

#include "app/brush/brush_notices.h"
#include "app/toolkit/alerts.h"
#include "app/toolkit/dialog_helpers.h"
#include "app/toolkit/number_fields.h"
#include "app/toolkit/palette.h"
#include "app/toolkit/progress_dialog.h"
#include "app/toolkit/slider.h"
#include "base/text.h"
#include "engine/brush/dab_geometry.h"
#include "engine/brush/dab_image.h"
#include "engine/brush/dab_set.h"
#include "kit/cursors.h"
#include "kit/drawing.h"
#include "kit/theme.h"
#include "resources/materials/dab_palette.h"

namespace velloro {
namespace {

namespace Item = DabPaletteItem;

// Angles are in radians: 65536 * pi / 180 is 1143.8, cut to a whole number.
constexpr Fixed one_degree = 1143;

// The button of a dab type is the item of its number.
constexpr std::array type_pictures{Picture::pointed_dab, Picture::soft_dab,        Picture::linear_dab,
                                   Picture::dome_dab,    Picture::watercolour_dab, Picture::flat_dab};

// The slider runs over the natural logarithm of half the size shown, so equal distances multiply
// the size by equal factors. A value of 0 shows as 2.0, and 1 as 5.4.
std::string format_log_size(Fixed value) {
    return localise_decimal_point(format_text("%3.1f", 2 * std::exp(fixed_to_real(value))));
}

std::string format_log_spread(Fixed value) {
    return localise_decimal_point(format_text("%4.2f", std::exp(fixed_to_real(value))));
}

// Shows only the growth from one size to the next: a ratio of 1.25 reads as 25%.
std::string format_step_ratio(Fixed value) { return format_fixed_as_percent(value - fixed_one); }

void draw_dab_type_button(int type, const Rect& rect) {
    const bool chosen = static_cast<DabType>(type) == current_variant_dab_block().dab_type;
    RGBForeColor(chosen ? Theme::pale_accent : Theme::field);
    PaintRect(rect);
    // Types count from 1 and the array from 0.
    DrawPicture(type_pictures[type - 1], rect.inset(1, 1));
    RGBForeColor(chosen ? Theme::accent : Theme::border);
    if (chosen) PenSize(2, 2);
    FrameRect(rect);
}

void draw_dab_preview(const Rect& rect) {
    const Rect inside = rect.inset(1, 1);
    // The image is computed at the size of the item within its frame, each time that the item is
    // drawn.
    CopyBits(compute_dab_image(current_variant_dab_block(), inside.width(), inside.height()).pixmap(), inside);
    RGBForeColor(Theme::border);
    FrameRect(rect);
}

void draw_stale_sign(const Rect& rect) {
    if (dab_set_is_stale()) DrawPicture(Picture::stale_sign, rect);
}

class DabPalette : public DialogPalette {
public:
    DabPalette() : DialogPalette(Dialog::dab_palette, PaletteKind::dab_shape, Sizes::dab_palette) {
        for (int type = Item::first_type; type <= Item::last_type; ++type) {
            // `type` is captured by value, since the drawing happens long after the loop has
            // ended.
            set_user_item(window(), type, [type](const Rect& rect) { draw_dab_type_button(type, rect); });
        }
        set_user_item(window(), Item::preview, draw_dab_preview);
        set_user_item(window(), Item::stale_sign, draw_stale_sign);
        refresh_dab_palette();
    }

    // Size and spread are read back from the engine rather than kept, so a value that it adjusted
    // shows as it now stands.
    void refresh_dab_palette() {
        log_size_ = dab_log_size();
        log_spread_ = dab_log_spread();
        // Dialog items count from 1. All are redrawn because one setting can change several of
        // them, such as the preview, the stale sign and the frame of the chosen type.
        for (int item = 1; item <= CountDItems(window()); ++item) invalidate_item(window(), item);
        SetCtlValue(window(), Item::one_pixel, current_variant_dab_block().one_pixel());
        HiliteControl(window(), Item::build, dab_set_is_stale());
    }

private:
    // The type buttons are told by a range of item numbers, so the build button and the check box
    // are tested before it, and whatever is left is offered to the sliders.
    void item_hit(int item, const EventRecord&) override {
        if (item == Item::build) {
            show_wait_cursor();
            // Whether or not the build worked, the refresh below asks the engine again if the dabs
            // are stale.
            succeeded(build_dab_set());
            InitCursor();
        } else if (item == Item::one_pixel) {
            current_variant_dab_block().dab_flags ^= DabFlag::one_pixel;
        } else if (item <= Item::last_type) {
            select_dab_type(static_cast<DabType>(item));
        } else if (!sliders_.track(item)) {
            return;
        }
        refresh_dab_palette();
        redraw_stroke_preview();
    }

    std::vector<SliderRecord> slider_records() {
        // The sliders keep addresses inside this block, so a newly loaded variant has to arrive in
        // the same block.
        VariantDabBlock& block = current_variant_dab_block();
        const auto slider = [this](int item, TextId label, ParameterRange range, Fixed& value, Fixed step,
                                   SliderFormat format, std::function<void()> apply = {}) {
            const auto changed = [this, apply] {
                // The setter has to come before the refresh, which overwrites log_size_ and
                // log_spread_ with the engine's values. The other way round, the slider would jump
                // back and the user's change would be lost.
                if (apply) apply();
                refresh_dab_palette();
            };
            return SliderRecord{item, label, range.low, range.high, &value, step, std::move(format), changed};
        };
        // The reference captures are good only until this function returns. What outlives it is
        // the `changed` made by `slider`, which holds copies.
        const auto angle = [&](int item, TextId label, Fixed& value) {
            return slider(item, label, BrushRange::angle, value, one_degree, format_angle_degrees, dab_angle_changed);
        };
        return {
            slider(Item::size, Label::dab_size, BrushRange::log_size, log_size_, FixRatio(1, 20), format_log_size,
                   [this] { set_dab_log_size(log_size_); }),
            slider(Item::spread, Label::dab_spread, BrushRange::log_spread, log_spread_, FixRatio(1, 50),
                   format_log_spread, [this] { set_dab_log_spread(log_spread_); }),
            slider(Item::size_step, Label::dab_size_step, BrushRange::size_step_ratio, block.size_step_ratio,
                   FixRatio(1, 100), format_step_ratio),
            angle(Item::angle, Label::dab_angle, block.start_angle),
            angle(Item::angle_range, Label::dab_angle_range, block.angle_range),
            angle(Item::angle_step, Label::dab_angle_step, block.angle_step),
            slider(Item::squeeze, Label::dab_squeeze, BrushRange::squeeze, block.squeeze, FixRatio(1, 100),
                   format_fixed_as_percent, dab_angle_changed),
        };
    }

    Fixed log_size_ = 0;
    Fixed log_spread_ = 0;
    // Comes after the two logarithms because its records point at them.
    SliderGroup sliders_{window(), slider_records(), "299.0"};
};

}  // namespace

void create_dab_palette() {
    DabPalette& palette = create_palette<DabPalette>();
    // Here a refresh is enough: the sliders point into the block, and the two logarithms are read
    // anew.
    notice::variant_loaded.subscribe([&palette] { palette.refresh_dab_palette(); });
}

}  // namespace velloro
