#include "drive/slider_line.h"

#include <cmath>
#include <cstdlib>

#include "app/toolkit/slider.h"
#include "drive/gestures.h"

namespace velloro::drive {
namespace {

// The first number in the text, with either decimal sign.
std::optional<double> number_in(std::string text) {
    std::ranges::replace(text, ',', '.');
    const size_t start = text.find_first_of("-.0123456789");
    return start == text.npos ? std::nullopt : std::optional(std::atof(text.c_str() + start));
}

// A slider without a text goes by its value.
double shown_at(const Slider& slider, int position) {
    const Fixed value = slider.value_at(position);
    return number_in(slider.text_of(value)).value_or(fixed_to_real(value));
}

}  // namespace

void slide_line(const Line& line) {
    const DialogPtr dialog = front_dialog();
    usable_item(dialog, line.number(1));
    const Slider* const slider = Slider::find(dialog, line.number(1));
    const std::optional<double> wanted = number_in(line.word(2));
    if (!slider) fail("the item is no slider");
    if (!wanted) fail("that is not a number");

    // Of the positions that come nearest, the ends of the bar are exact; otherwise the middle one is the best.
    std::vector<int> nearest;
    const auto miss = [&](int position) { return std::abs(shown_at(*slider, position) - *wanted); };
    for (int position = 0; position <= slider->range(); ++position) {
        if (!nearest.empty() && miss(position) < miss(nearest.front())) nearest.clear();
        if (nearest.empty() || miss(position) == miss(nearest.front())) nearest.push_back(position);
    }
    const int target = nearest.front() == 0                ? 0
                       : nearest.back() == slider->range() ? nearest.back()
                                                           : nearest[nearest.size() / 2];
    const auto [lowest, highest] = std::minmax({shown_at(*slider, 0), shown_at(*slider, slider->range())});
    if (*wanted < lowest || *wanted > highest) fail("the slider does not go that far");

    // By way of a neighbour, so that the value is the position's even when the knob is there already.
    const Point knob = slider->knob().centre() + window_bounds(dialog).top_left();
    const auto at = [&](int position) { return DragPoint::at(knob + Point{0, position - slider->position()}); };
    Drag gesture{.points = {DragPoint::at(knob), at(target)}};
    if (target == slider->position())
        gesture.points.insert(gesture.points.begin() + 1, at(target == 0 ? 1 : target - 1));
    drag(gesture);
}

}  // namespace velloro::drive
