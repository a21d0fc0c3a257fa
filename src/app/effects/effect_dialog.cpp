/*
 * Builds a modal dialog out of items bound to settings, and runs it. Binding an item files an
 * action under its number, and the loop in run looks up each hit there. An action stores the new
 * value first and then calls changed, which has the preview drawn again from the settings.
 * Bindings hold references, so the settings must outlive the dialog, and the items are to be bound
 * before run.
 */
#include "app/effects/effect_dialog.h"

#include "app/toolkit/dialog_helpers.h"
#include "app/toolkit/menu_state.h"
#include "base/scoped.h"
#include "kit/cursors.h"
#include "resources/common.h"

namespace velloro {

SliderBinding bind_fixed(Fixed& setting, SliderRecord record) {
    return {std::move(record), setting, [&setting](Fixed value) { setting = value; }};
}

// 50 becomes half of fixed_one and comes back as 50. Rounding is needed because most hundredths
// are not exact in fixed point: 29 returns as about 28.999, which cutting off would turn into 28.
SliderBinding bind_percent(int& setting, SliderRecord record) {
    return {std::move(record), FixRatio(setting, 100), [&setting](Fixed value) { setting = fixed_round(value * 100); }};
}

EffectDialog::EffectDialog(DialogId id) : window_(new_centred_dialog(id)) {}

void EffectDialog::add_preview(int item, const EffectTarget& target, const Effect& effect) {
    // The closure copies the effect, but one that refers to its settings, as effect_command's
    // does, still sees every change.
    add_preview(item, *target.image, target.rect,
                [=](const Rect& shown, PixelImage& pane) { return preview_effect(target, shown, effect, pane); });
}

void EffectDialog::add_preview(int item, const ImageDoc& image, const Rect& source_rect, EffectPreview::Render render) {
    preview_.emplace(window(), item, image, source_rect, std::move(render));
    // Takes the only idle hook, so a later on_idle would stop the preview from following the
    // pointer.
    on_idle([this](Point local) { preview_->track_preview_cursor(local); });
    on_hit(item, [this] { preview_->drag_preview_pan(press_point_); });
}

void EffectDialog::add_sliders(std::vector<SliderBinding> bindings) {
    std::vector<SliderRecord> records;
    for (SliderBinding& binding : bindings) {
        SliderRecord& record = records.emplace_back(std::move(binding.record));
        // The record keeps a pointer to this element, so the elements must not move while the
        // dialog lives. A setting out of range shows at the nearest end but is not itself changed
        // until the slider is.
        record.value = &slider_values_.emplace_back(std::clamp(binding.initial, record.minimum, record.maximum));
        // Captures the pointer and not the record, which moves when the vector grows and again
        // when the group takes it.
        record.changed = [this, value = record.value, store = std::move(binding.store)] {
            store(*value);
            changed();
        };
        on_hit(record.item, [this, item = record.item] { slider(item).track(press_point_); });
    }
    // There must be at least one binding. The first one's label decides for the whole group.
    const bool bare = records.front().label == TextId{};
    sliders_.emplace(window(), std::move(records), bare ? "" : "99.00");
}

void EffectDialog::add_check_box(int item, bool& setting) {
    SetCtlValue(window(), item, setting);
    on_change_by(item, [this, item, &setting] { setting = toggle_check_box(window(), item); });
}

// The buttons must have consecutive item numbers. With first item 5 and count 2, index 1 switches
// on item 6 within 5 to 6.
void EffectDialog::add_radio_group(int first_item, int count, int chosen, std::function<void(int)> store) {
    const auto show = [=, this](int index) {
        set_radio_group(window(), first_item, first_item + count - 1, first_item + index);
    };
    show(chosen);
    for (int index = 0; index < count; ++index) {
        on_change_by(first_item + index, [=] {
            show(index);
            store(index);
        });
    }
}

void EffectDialog::add_swatch(int item, Pixel& setting) {
    add_swatch(
        item, [&setting] { return setting; }, [&setting](Pixel colour) { setting = colour; });
}

void EffectDialog::add_swatch(int item, std::function<Pixel()> colour, std::function<void(Pixel)> store) {
    // Asks for the colour at each drawing, so invalidating the item after the store is enough to
    // show the new one.
    set_user_item(window(), item, [=](const Rect& rect) { draw_swatch(rect, colour()); });
    on_change_by(item, [=, this] {
        if (const auto picked = GetColor(GetIndString(Message::choose_colour), colour())) store(*picked);
        invalidate_item(window(), item);
    });
}

void EffectDialog::on_change_by(int item, std::function<void()> action) {
    on_hit(item, [this, action = std::move(action)] {
        action();
        changed();
    });
}

void EffectDialog::changed() {
    if (preview_) preview_->invalidate_preview();
    if (own_preview_) own_preview_();
}

// On Cancel the settings keep what the user changed, and restoring them is up to the caller. A
// refused OK goes on with the loop.
bool EffectDialog::run(const std::function<bool()>& accept) {
    const PortScope port;
    disable_all_menus();
    // Covers both ways out of the loop, so the menus come back after OK and Cancel alike.
    const AtScopeEnd enable_menus(update_menus);
    changed();
    const DialogHooks hooks = make_hooks();
    while (true) {
        const int item = handle_modal_dialog_events(window(), hooks);
        if (item == cancel_item) return false;
        if (item == ok_item && (!accept || accept())) return true;
        if (const auto action = actions_.find(item); action != actions_.end()) action->second();
    }
}

DialogHooks EffectDialog::make_hooks() {
    DialogHooks hooks;
    hooks.idle = [this](const EventRecord& event) {
        const PortScope port(window());
        idle_ ? idle_(GlobalToLocal(event.where)) : InitCursor();
    };
    hooks.key = [this](const EventRecord& event) {
        if (key_) key_(event.character);
    };
    // A palette may follow the mouse at once, or until the release reaches it.
    hooks.press = [this](const EventRecord& event, WindowPtr pressed) {
        // Noted for every press, as sliders and preview need it once the hit arrives. A window at
        // h 200 and a press at h 230 give a local h of 30.
        press_point_ = event.where - window_bounds(window()).top_left();
        if (!is_served(find_window_object(pressed))) return false;
        palette_pressed_ = true;
        handle_mouse_down(event);
        // Shows what the palette did within handle_mouse_down. The flag stays set for the release,
        // which refreshes once more for a palette that was still following the mouse.
        changed();
        return true;
    };
    hooks.release = [this](const EventRecord&) {
        if (std::exchange(palette_pressed_, false)) changed();
    };
    return hooks;
}

// A null object is turned down first, so it can never match a palette that find_palette does not
// find.
bool EffectDialog::is_served(const WindowObject* object) const {
    return object && std::ranges::any_of(palettes_, [=](PaletteKind kind) { return find_palette(kind) == object; });
}

}  // namespace velloro
