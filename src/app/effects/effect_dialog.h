// The one dialog loop of the effects. A dialog binds its items to settings; each change is stored at once and
// previewed.
#pragma once

#include <map>

#include "app/effects/preview_pane.h"
#include "app/toolkit/palette.h"
#include "app/toolkit/slider.h"
#include "app/toolkit/window_events.h"
#include "engine/effects/sources.h"
#include "kit/menus.h"

namespace velloro {

// A slider's initial value, and how a new one gets into the setting.
struct SliderBinding {
    SliderRecord record;  // without `value` and `changed`
    Fixed initial = 0;
    std::function<void(Fixed)> store;
};

SliderBinding bind_fixed(Fixed& setting, SliderRecord record);
SliderBinding bind_percent(int& setting, SliderRecord record);

template <std::floating_point Real>
SliderBinding bind_real(Real& setting, SliderRecord record) {
    return {std::move(record), real_to_fixed(setting),
            [&setting](Fixed value) { setting = static_cast<Real>(fixed_to_real(value)); }};
}

// For a count or a code.
template <class Whole>
SliderBinding bind_whole(Whole& setting, SliderRecord record) {
    record.step = fixed_one;
    record.format = format_fixed_as_whole;
    return {std::move(record), to_fixed(static_cast<int>(setting)),
            [&setting](Fixed value) { setting = static_cast<Whole>(fixed_round(value)); }};
}

class EffectDialog {
public:
    explicit EffectDialog(DialogId id);
    EffectDialog(const EffectDialog&) = delete;

    DialogPtr window() const { return window_.get(); }

    void add_preview(int item, const EffectTarget& target, const Effect& effect);
    void add_preview(int item, const ImageDoc& image, const Rect& source_rect, EffectPreview::Render render);

    // Once for a dialog, so that their bars line up.
    void add_sliders(std::vector<SliderBinding> bindings);
    Slider& slider(int item) { return (*sliders_)[item]; }

    void add_check_box(int item, bool& setting);

    // Of `count` buttons from the first item on, number `chosen` is on. Both they and `store` count from 0.
    void add_radio_group(int first_item, int count, int chosen, std::function<void(int)> store);

    // A click opens the colour picker.
    void add_swatch(int item, Pixel& setting);
    void add_swatch(int item, std::function<Pixel()> colour, std::function<void(Pixel)> store);

    // The setting is the number of the menu's item.
    template <class Code>
    void add_popup(int item, MenuId menu, Code& setting) {
        ROZ_BuildComboBox(window(), item, menu, static_cast<int>(setting));
        on_change_by(item,
                     [this, item, &setting] { setting = static_cast<Code>(ROZ_GetComboBoxSelect(window(), item)); });
    }

    // Sources that cannot be read are disabled. The paper palette stays in use, for the grain.
    template <class Source>
    void add_source_popup(int item, MenuId menu, Source& setting, const ImageDoc& doc) {
        for (int code = 1; code <= CountMItems(menu); ++code) {
            EnableItem({menu, code}, source_available(static_cast<Source>(code), doc));
        }
        add_popup(item, menu, setting);
        serve_palette(PaletteKind::papers);
    }

    // Lets the user work in the palette, and previews what comes of it.
    void serve_palette(PaletteKind kind) { palettes_.push_back(kind); }

    // What a hit on any other item does. After the second kind, `changed` follows.
    void on_hit(int item, std::function<void()> action) { actions_[item] = std::move(action); }
    void on_change_by(int item, std::function<void()> action);

    // Where the last press was, local. By the time of its hit the mouse may have moved on.
    Point press_point() const { return press_point_; }

    // For a dialog that previews in its own way: called at the start, and after each change.
    void on_change(std::function<void()> preview) { own_preview_ = std::move(preview); }
    void changed();

    // Called in the dialog's port: while nothing happens, with the pointer's place; and for the keys typed.
    void on_idle(std::function<void(Point local)> idle) { idle_ = std::move(idle); }
    void on_key(std::function<void(char32_t)> key) { key_ = std::move(key); }

    // True for OK, which `accept` may refuse.
    bool run(const std::function<bool()>& accept = {});

private:
    DialogHooks make_hooks();
    bool is_served(const WindowObject* object) const;

    OwnedWindow window_;
    std::optional<EffectPreview> preview_;
    List<Fixed> slider_values_;
    std::optional<SliderGroup> sliders_;
    std::vector<PaletteKind> palettes_;
    Point press_point_;
    bool palette_pressed_ = false;
    std::map<int, std::function<void()>> actions_;
    std::function<void()> own_preview_;
    std::function<void(Point)> idle_;
    std::function<void(char32_t)> key_;
};

}  // namespace velloro
