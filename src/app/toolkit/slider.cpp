/*
 * Draws sliders in dialog items and follows the mouse on them, each editing a Fixed that its
 * caller owns. Positions are pixels along the bar and are worked out afresh from that value, so
 * the slider keeps no copy of it. A press goes through track to the knob or arrow loop, and both
 * change the value through change_to, which stores, redraws, notifies and then updates the
 * windows. Live sliders are listed by address, which is how find gets from a dialog and an item to
 * the object.
 */
#include "app/toolkit/slider.h"

#include "app/toolkit/number_fields.h"
#include "app/toolkit/window_events.h"
#include "base/text.h"
#include "kit/cursors.h"
#include "kit/drawing.h"

namespace velloro {
namespace {

constexpr int text_size = 9;
constexpr Tick first_repeat = 30;
constexpr Tick next_repeat = 5;

constexpr Pixel light_grey = 0xDDDDDD;
constexpr Pixel medium_grey = 0xAAAAAA;
constexpr Pixel dark_grey = 0x777777;
constexpr Pixel arrow_blue = 0x333366;
constexpr Pixel pale_blue = 0xCCCCFF;

// Never destroyed: a slider may outlive any other static.
std::vector<Slider*>& live_sliders() {
    static auto& sliders = *new std::vector<Slider*>;
    return sliders;
}

// Offsets are (h, v) from the origin.
void draw_lines(Pixel colour, Point origin, std::initializer_list<std::pair<int, int>> offsets) {
    RGBForeColor(colour);
    // The list must not be empty. The loop starts at the first point again, which adds only a line
    // of no length.
    MoveTo(origin.h + offsets.begin()->first, origin.v + offsets.begin()->second);
    for (const auto& [h, v] : offsets) LineTo(origin.h + h, origin.v + v);
}

int measure_string_in_font(DialogPtr dialog, std::string_view text, Font font) {
    // The port is set first because the font belongs to the current port. The scopes end in
    // reverse, so the dialog gets its font back before the old port returns.
    const PortScope port(dialog);
    const FontScope scope(font, text_size);
    return StringWidth(text);
}

}  // namespace

std::string format_percent(int percent) { return format_text("%3d%%", percent); }
// A value of 0.5 becomes 50 and is shown as \" 50%\", padded to three digits so that the text
// keeps its width.
std::string format_fixed_as_percent(Fixed value) { return format_percent(fixed_round(FixMul(value, to_fixed(100)))); }
std::string format_fixed_as_whole(Fixed value) { return std::to_string(fixed_round(value)); }

std::string format_angle_degrees(Fixed radians) {
    constexpr Fixed degrees_a_radian = FixDiv(to_fixed(180), real_to_fixed(3.1416015625));
    return format_text("%3d°", fixed_round(FixMul(radians, degrees_a_radian)));
}

SliderFormat format_fixed_with_decimals(int decimals) {
    return
        [decimals](Fixed value) { return localise_decimal_point(format_text("%.*f", decimals, fixed_to_real(value))); };
}

int measure_label_width(DialogPtr dialog, TextId label) {
    return label == TextId{} ? 0 : measure_string_in_font(dialog, GetIndString(label), Font::application);
}

int measure_value_width(DialogPtr dialog, std::string_view text) {
    return measure_string_in_font(dialog, text, Font::monospaced);
}

Slider::Slider(DialogPtr dialog, SliderRecord record, int label_width, int text_width, int range)
    : dialog_(dialog), record_(std::move(record)) {
    // The label column and a gap of 3, the text column and a gap of 4, and a pixel of frame all round.
    const Rect rect = item_rect(dialog, item());
    track_ = {rect.top + 2, rect.left + label_width + 4, rect.bottom - 4, rect.right - text_width - 5};
    // One more than the height, because arrow_rect gives up a pixel to the frame of the value
    // area: a track 12 high has arrows 12 by 12 in places 13 wide.
    const int arrow_width = track_.height() + 1;
    // With a range of 100 and arrow places 13 wide the track is 126 wide, and the inset below
    // leaves exactly 100.
    if (range > 0) track_.right = track_.left + range + 2 * arrow_width;
    value_area_ = track_.inset(arrow_width, 0);

    // The list and the item's drawing procedure both keep this address, so the slider has to stay
    // where it was built.
    live_sliders().push_back(this);
    set_user_item(dialog, item(), [this](const Rect&) { draw(); });
    invalidate_item(dialog, item());
}

Slider::~Slider() { std::erase(live_sliders(), this); }

Slider* Slider::find(DialogPtr dialog, int item) {
    for (Slider* slider : live_sliders()) {
        if (slider->dialog_ == dialog && slider->item() == item) return slider;
    }
    return nullptr;
}

// With limits 0 and 1, a value of 0.25 and a range of 100 this gives 25. The caller may have
// stored a value beyond the limits; the saturated difference and the clamp then put the knob at
// the nearer end.
int Slider::position() const {
    const Fixed share = FixDiv(subtract_saturated(*record_.value, record_.minimum), record_.maximum - record_.minimum);
    return std::clamp(fixed_round(FixMul(share, to_fixed(range()))), 0, range());
}

// The inverse of position: 25 of 100 between 0 and 1 gives 0.25, and the last position gives the
// maximum itself.
Fixed Slider::value_at(int position) const {
    return record_.minimum + FixMul(record_.maximum - record_.minimum, FixRatio(position, range()));
}

// Positions 0 and 1 share the first pixel, so that the last position, 100 in a range of 100, falls
// on pixel 99, still inside the bar.
int Slider::tip() const { return value_area_.left + std::max(position() - 1, 0); }
Rect Slider::knob() const { return Rect::at(tip() - 3, track_.bottom - 4, 7, 7); }

Rect Slider::arrow_rect(Arrow arrow) const {
    if (arrow == Arrow::left) return {track_.top, track_.left, track_.bottom, value_area_.left - 1};
    return {track_.top, value_area_.right + 1, track_.bottom, track_.right};
}

void Slider::set_value(Fixed value) {
    *record_.value = std::clamp(value, record_.minimum, record_.maximum);
    redraw();
}

void Slider::change_to(Fixed value) {
    set_value(value);
    // The new value is stored before the call, so `changed` can read it. The mouse loops take no
    // update events, so pending windows are drawn here, and the port is set again because GetMouse
    // answers in the coordinates of the current one.
    if (record_.changed) record_.changed();
    update_pending_windows();
    SetPort(dialog_);
}

void Slider::track(Point local) {
    const PortScope port(dialog_);
    InitCursor();
    // The knob is tested before the track because it hangs 3 pixels below it. Pressed at 152 in
    // position 40, it gets a grip of 112, so it does not jump, and a move to 160 gives position
    // 48.
    if (knob().contains(local)) return track_knob(local.h - position());
    if (!track_.contains(local)) return;
    if (!value_area_.contains(local)) return track_arrow(local.h < value_area_.left ? Arrow::left : Arrow::right);

    // A press on the bar brings the knob to the mouse at once and then drags it from there.
    if (local.h - value_area_.left != position()) change_to(value_at(local.h - value_area_.left));
    track_knob(value_area_.left);
}

// `grip` is where the mouse would be at position 0.
void Slider::track_knob(int grip) {
    int last = position();
    while (StillDown()) {
        const int now = std::clamp(GetMouse().h - grip, 0, range());
        // A mouse that rests, or moves on beyond an end of the bar, gives the same position again
        // and causes no call.
        if (std::exchange(last, now) != now) change_to(value_at(now));
    }
}

void Slider::track_arrow(Arrow arrow) {
    // The sum saturates so that it cannot wrap round and be clamped to the opposite limit. The
    // arrow's value, -1 or 1, gives the direction.
    const auto step = [&] { change_to(add_saturated(*record_.value, static_cast<int>(arrow) * record_.step)); };
    pressed_ = arrow;
    step();
    Tick next_step = TickCount() + first_repeat;
    while (StillDown()) {
        // One pixel of slack around the face. Off it the arrow is drawn released and stepping
        // pauses, but next_step stands, so coming back after it has passed steps at once.
        const Arrow under_mouse = arrow_rect(arrow).inset(-1, -1).contains(GetMouse()) ? arrow : Arrow::none;
        if (std::exchange(pressed_, under_mouse) != under_mouse) redraw();
        if (pressed_ == Arrow::none || TickCount() < next_step) continue;
        step();
        next_step = TickCount() + next_repeat;
    }
    pressed_ = Arrow::none;
    redraw();
}

// A value text wider than its column runs on past the item, so that it is never cut.
void Slider::redraw() const {
    const PortScope port(dialog_);
    Rect area = item_rect(dialog_, item());
    // Takes in the end of the old text as well as the new: if the old one ended at 210 and the new
    // one ends at 204, pixels up to 210 must be erased.
    area.right = std::max({area.right, text_right_, value_text_right()});
    const ClipScope clip(area);
    PenNormal();
    EraseRect(area);
    draw();
}

void Slider::draw() const {
    RGBForeColor(light_grey);
    PaintRect(track_);
    if (record_.picture != PictureId{}) {
        DrawPicture(record_.picture, value_area_);
    } else {
        RGBForeColor(dark_grey);
        PaintRect({value_area_.top, value_area_.left, value_area_.bottom, tip()});
    }
    RGBForeColor(black_pixel);
    FrameRect(track_.inset(-1, -1));
    FrameRect(value_area_.inset(-1, -1));
    draw_arrow(Arrow::left);
    draw_arrow(Arrow::right);
    // Drawn after the frames, because it overlaps the lower one.
    draw_pointer();
    draw_texts();
}

void Slider::draw_arrow(Arrow arrow) const {
    const Rect face = arrow_rect(arrow);
    const int right = face.width() - 1, bottom = face.height() - 1;
    draw_lines(dark_grey, face.top_left(), {{0, bottom}, {right, bottom}, {right, 0}});
    draw_lines(white_pixel, face.top_left(), {{0, bottom - 1}, {0, 0}, {right - 1, 0}});

    RGBForeColor(arrow_blue);
    const int outward = static_cast<int>(arrow);
    Rect column = Rect::at(arrow == Arrow::left ? face.right - 2 : face.left + 1, face.top + 1, 1, face.height() - 2);
    // The arrow head is built from columns a pixel wide, each 2 shorter than the last and one
    // further out: a face 12 high gets columns of 10, 8, 6, 4 and 2.
    for (; !column.empty(); column = column.offset(outward, 0).inset(0, 1)) PaintRect(column);
    if (pressed_ == arrow) InvertRect(face);
}

void Slider::draw_pointer() const {
    // Point takes v first, while the offsets given to draw_lines are h first.
    const Point foot{value_area_.bottom, tip()};
    draw_lines(white_pixel, foot, {{0, -5}, {-3, -2}, {-3, 0}});
    draw_lines(pale_blue, foot, {{0, -4}, {-2, -2}});
    draw_lines(black_pixel, foot, {{-3, 1}, {3, 1}, {3, -2}, {1, -4}});
    draw_lines(arrow_blue, foot, {{1, -3}, {2, -2}});
    draw_lines(medium_grey, foot,
               {{0, -3}, {0, -2}, {-1, -2}, {-1, -1}, {-2, -1}, {-2, 0}, {2, 0}, {2, -1}, {1, -1}, {1, -2}, {0, -1}});
    RGBForeColor(black_pixel);
}

// Both texts stand on the line below the bar: the label ends 3 pixels left of it, the value starts 5 right of it.
void Slider::draw_texts() const {
    const int baseline = track_.bottom + 1;
    if (record_.label != TextId{}) {
        const FontScope font(Font::application, text_size);
        const std::string label = GetIndString(record_.label);
        MoveTo(track_.left - 3 - StringWidth(label), baseline);
        DrawString(label);
    }
    const FontScope font(Font::monospaced, text_size);
    MoveTo(track_.right + 5, baseline);
    DrawString(text_of(*record_.value));
    text_right_ = value_text_right();
}

int Slider::value_text_right() const {
    // The 5 has to match the start of the value in draw_texts, or redraw would clip or erase at
    // the wrong place.
    return track_.right + 5 + measure_value_width(dialog_, text_of(*record_.value));
}

SliderGroup::SliderGroup(DialogPtr dialog, std::vector<SliderRecord> records, std::string_view widest_text,
                         int least_label_width)
    : dialog_(dialog), label_width_(least_label_width) {
    // A slider fixes its bar when it is built, so all the labels are measured before the first one
    // is made. The loop below moves the records away and must come second.
    for (const SliderRecord& record : records) {
        label_width_ = std::max(label_width_, measure_label_width(dialog, record.label));
    }
    const int text_width = measure_value_width(dialog, widest_text);
    for (SliderRecord& record : records) sliders_.emplace_back(dialog, std::move(record), label_width_, text_width);
}

bool SliderGroup::track(int item) {
    for (Slider& slider : sliders_) {
        if (slider.item() != item) continue;
        // GetMouse reads in the current port, and the slider expects a point in the dialog's
        // coordinates.
        const PortScope port(dialog_);
        slider.track(GetMouse());
        return true;
    }
    return false;
}

void SliderGroup::redraw() const {
    for (const Slider& slider : sliders_) slider.redraw();
}

}  // namespace velloro
