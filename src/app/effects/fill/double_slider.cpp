/*
 * Draws and tracks a slider whose two ends are kept as pixel positions from 0 to length() - 1 and
 * written out as values from 0 to 255. A press is first sorted by grip_at() into the low end, the
 * high end or the whole range, and track() then moves that part until the release. In a range that
 * wraps, inverted_ says that the selected part lies outside the two ends, which changes the grips,
 * the cursors and the drawing.
 */
#include "app/effects/fill/double_slider.h"

#include "app/toolkit/slider.h"
#include "kit/drawing.h"
#include "kit/theme.h"
#include "resources/document/cursors.h"

namespace velloro {
namespace {

constexpr int text_size = 9;

int text_width(std::string_view text) {
    // StringWidth measures in the current port's font, so callers set the port first.
    const FontScope font(Font::monospaced, text_size);
    return StringWidth(text);
}

}  // namespace

int measure_range_label_width(DialogPtr dialog, std::initializer_list<TextId> labels) {
    const PortScope port(dialog);
    int widest = 0;
    for (const TextId label : labels) widest = std::max(widest, text_width(GetIndString(label)));
    return widest;
}

// The label at the left, the low end's percentage, the track, and the high end's.
DoubleSlider::DoubleSlider(DialogPtr dialog, int item, TextId label, int label_width, PictureId picture, Values values)
    : dialog_(dialog), item_(item), label_(GetIndString(label)), picture_(picture), values_(values) {
    const PortScope port(dialog);
    const Rect rect = item_rect(dialog, item);
    // Measured before the track is laid out, since a column of this width stands on either side of
    // it.
    percent_width_ = text_width("100%");
    track_ = {rect.top + 1, rect.left + label_width + percent_width_ + 6, rect.bottom - 1,
              rect.right - percent_width_ - 2};
    low_text_left_ = rect.left + label_width + 3;
    high_ = length() - 1;
    // The drawing callback keeps `this`, so the slider must stay at its address while the dialog
    // can redraw it.
    set_user_item(dialog, item, [this](const Rect&) { draw(); });
}

void DoubleSlider::sync() {
    // Rounding down loses a little: on a track of 128 pixels the value 128 shows at 63, and 63
    // would write back 126. So this only reads the values, and they change only when an end is
    // moved.
    low_ = *values_.low * (length() - 1) / 255;
    high_ = *values_.high * (length() - 1) / 255;
    inverted_ = values_.wraps && *values_.wraps;
    draw();
}

// The middle third of the filled part moves all of it.
DoubleSlider::Grip DoubleSlider::grip_at(int position) const {
    // With ends at 30 and 90, positions below 50 take the low end, 50 to 69 the whole range, and
    // 70 upwards the high end.
    if (!inverted_) {
        if (position < (2 * low_ + high_) / 3) return Grip::low;
        return position >= (low_ + 2 * high_) / 3 ? Grip::high : Grip::both;
    }
    // The selected part now runs from the high end over the edge to the low end. With a length of
    // 128 and ends at 30 and 90 its middle third is what lies below 7 or above 112; the rest goes
    // to the end on its side of 60.
    if (position < (low_ + high_) / 2) {
        const int third = (2 * low_ + high_ - length()) / 3;
        return third >= 1 && position < third ? Grip::both : Grip::low;
    }
    const int third = (low_ + length() + 2 * high_) / 3;
    return third < length() - 1 && position > third ? Grip::both : Grip::high;
}

CursorId DoubleSlider::cursor_at(Point local) const {
    const Grip grip = grip_at(local.h - track_.left);
    if (grip == Grip::both) return Cursor::range_whole;
    // When inverted, the low end is the right edge of the selected part, so the two cursors swap.
    return (grip == Grip::low) != inverted_ ? Cursor::range_left_edge : Cursor::range_right_edge;
}

void DoubleSlider::move_low(int position) {
    low_ = position;
    *values_.low = position * 255 / (length() - 1);
}

void DoubleSlider::move_high(int position) {
    high_ = position;
    *values_.high = position * 255 / (length() - 1);
}

// An end that leaves the track comes in at its other side.
void DoubleSlider::move_both(int low, int high, bool inverted) {
    // One added length is enough, since a shift is always shorter than the track. With a length of
    // 128, ends at 100 and 120 moved by 20 become 120 and 12; they are swapped to keep low below
    // high, and the range turns inverted.
    low = (low + length()) % length();
    high = (high + length()) % length();
    move_low(std::min(low, high));
    move_high(std::max(low, high));
    inverted_ = inverted != (low > high);
}

void DoubleSlider::track(Point local) {
    // Each step is reckoned from these starting positions, not from the last step, so shifts do
    // not add up and an end that wrapped can come back.
    const int start = local.h - track_.left, low = low_, high = high_, last = length() - 1;
    const bool inverted = inverted_;
    const Grip grip = grip_at(start);
    for (bool down = true; down;) {
        down = StillDown();
        const int position = std::clamp(GetMouse().h - track_.left, 0, last);
        if (grip == Grip::low) {
            // The ends may meet but not cross.
            move_low(std::min(position, high));
        } else if (grip == Grip::high) {
            move_high(std::max(position, low));
        } else {
            const int moved = position - std::clamp(start, 0, last);
            // Without wrapping, the range stops at the track's edge and keeps its width.
            const int shift = values_.wraps ? moved : std::clamp(moved, -low, last - high);
            move_both(low + shift, high + shift, inverted);
        }
        draw();
    }
    // Written only after the release, unlike the two ends, which are written at each step.
    if (values_.wraps) *values_.wraps = inverted_;
}

void DoubleSlider::draw() const {
    const PortScope port(dialog_);
    const Rect rect = item_rect(dialog_, item_);
    const auto percent = [this](int position) {
        // Adding half the divisor rounds to the nearest: position 63 of 127 gives 50.
        return format_percent((position * 100 + (length() - 1) / 2) / (length() - 1));
    };
    const auto columns = [&](int left, int right) { return Rect{track_.top, left, track_.bottom, right}; };

    EraseRect(rect);
    RGBForeColor(Theme::text);
    {
        const FontScope font(Font::monospaced, text_size);
        draw_text_in_rect(label_, columns(rect.left, low_text_left_));
        draw_text_in_rect(percent(low_), columns(low_text_left_, low_text_left_ + percent_width_));
        draw_text_in_rect(percent(high_), columns(track_.right + 3, track_.right + 3 + percent_width_));
    }
    FrameRect(track_.inset(-1, -1));

    // The whole track is painted first, then what lies outside the range is erased. When inverted
    // that is the part between the ends, less the end columns, which belong to the range.
    DrawPicture(picture_, track_);
    const Rect between = columns(track_.left + low_, track_.left + high_ + 1);
    if (inverted_) {
        EraseRect(between.inset(1, 0));
    } else {
        EraseRect(columns(track_.left, between.left));
        EraseRect(columns(between.right, track_.right));
    }
    // The ends are marked, since white and a narrow range would hardly show.
    PaintRect(columns(between.left, between.left + 1));
    PaintRect(columns(between.right - 1, between.right));
    RGBForeColor(black_pixel);
}

}  // namespace velloro
