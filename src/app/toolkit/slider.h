// The program's slider: a label, a bar with a step arrow at each end, and the value as text, all in one user item.
// An item 18 pixels high suits it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/list.h"
#include "kit/dialogs.h"

namespace velloro {

using SliderFormat = std::function<std::string(Fixed value)>;

std::string format_percent(int percent);
std::string format_fixed_as_percent(Fixed value);  // 1.0 is 100%
std::string format_fixed_as_whole(Fixed value);
std::string format_angle_degrees(Fixed radians);
SliderFormat format_fixed_with_decimals(int decimals);

struct SliderRecord {
    int item = 0;
    TextId label;  // may be none
    Fixed minimum = 0;
    Fixed maximum = fixed_one;
    Fixed* value = nullptr;
    Fixed step = FixRatio(1, 100);
    SliderFormat format = format_fixed_as_percent;  // may be null
    std::function<void()> changed;                  // called after each change that the user makes
    PictureId picture{};                            // shown in place of the filled bar
};

class Slider {
public:
    // The widths are of the columns left and right of the bar. With a `range`, the bar has just that many positions.
    Slider(DialogPtr dialog, SliderRecord record, int label_width, int text_width, int range = 0);
    Slider(const Slider&) = delete;
    ~Slider();

    // The slider in an item of a dialog, or null.
    static Slider* find(DialogPtr dialog, int item);

    int item() const { return record_.item; }
    int range() const { return value_area_.width(); }
    int position() const;  // 0 to range
    Fixed value_at(int position) const;
    std::string text_of(Fixed value) const { return record_.format ? record_.format(value) : ""; }
    Rect knob() const;

    // Limits the value, stores it and shows it, without calling `changed`.
    void set_value(Fixed value);
    void redraw() const;

    // Follows a press until its release. One that misses the bar and the knob does nothing.
    void track(Point local);

private:
    enum class Arrow { left = -1, none = 0, right = 1 };

    int tip() const;
    Rect arrow_rect(Arrow arrow) const;
    void change_to(Fixed value);
    void track_knob(int grip);
    void track_arrow(Arrow arrow);
    void draw() const;
    void draw_arrow(Arrow arrow) const;
    void draw_pointer() const;
    void draw_texts() const;
    int value_text_right() const;

    DialogPtr dialog_;
    SliderRecord record_;
    Rect track_;       // the bar with its arrows
    Rect value_area_;  // the bar between them
    Arrow pressed_ = Arrow::none;
    mutable int text_right_ = 0;  // where the value text last drawn ends
};

// Sliders whose bars line up: the label column fits the widest label, and the text column `widest_text`.
class SliderGroup {
public:
    SliderGroup(DialogPtr dialog, std::vector<SliderRecord> records, std::string_view widest_text = "100%",
                int least_label_width = 0);

    Slider& operator[](int item) { return *Slider::find(dialog_, item); }
    int label_width() const { return label_width_; }

    // Call it on a hit: if the item is one of these sliders it follows the press, and gives true.
    bool track(int item);
    void redraw() const;

private:
    DialogPtr dialog_;
    int label_width_ = 0;
    List<Slider> sliders_;
};

// In the fonts of a slider's label and of its value.
int measure_label_width(DialogPtr dialog, TextId label);
int measure_value_width(DialogPtr dialog, std::string_view text);

}  // namespace velloro
