// Levels: a histogram with markers for the black and the white point, and a slider for the midtone.
#include "app/effects/command_frame.h"
#include "app/effects/effect_commands.h"
#include "app/effects/effect_dialog.h"
#include "app/effects/live_tone_preview.h"
#include "app/toolkit/number_fields.h"
#include "app/toolkit/progress_dialog.h"
#include "base/text.h"
#include "kit/cursors.h"
#include "kit/drawing.h"
#include "kit/theme.h"
#include "resources/document/cursors.h"
#include "resources/effects/levels.h"

namespace velloro {
namespace {

constexpr int marker_band_height = 8;
constexpr int headroom = 5;  // above the highest bar

// Works in tenths of a percent: 505 gives 50.5% and 1000 gives 100.0%.
std::string level_percent_text(int tenths) {
    return localise_decimal_point(format_text("%3d.%d%%", tenths / 10, tenths % 10));
}
// One half in fixed point times 1000 rounds to 500, shown as 50.0%.
std::string midtone_percent_text(Fixed value) { return level_percent_text(fixed_round(value * 1000)); }

// True only for a plain rectangle smaller than the picture. A floater, a mask or the whole picture
// leaves nothing to choose between.
bool is_marquee(const EffectTarget& target) {
    return !target.on_floater() && !target.masked && target.rect != target.doc->bounds();
}

EffectTarget levels_target(ImageDoc& doc, bool whole_image) {
    EffectTarget target = find_effect_target(doc);
    // Only a marquee is widened; a floater or a mask remains the target even when the whole image
    // is asked for.
    if (whole_image && is_marquee(target)) target.rect = doc.bounds();
    return target;
}

// A stepped arrow under the level's column.
void draw_marker(const Rect& item, int level, Pixel colour) {
    // Offsets are row first, from the item's bottom edge. The tip is at column 1 because the bars
    // begin one pixel inside the frame.
    constexpr Point outline[] = {{-9, 1}, {-9, 2},  {-7, 2},  {-7, 3}, {-4, 3}, {-4, 4},
                                 {-1, 4}, {-1, -1}, {-4, -1}, {-4, 0}, {-7, 0}, {-7, 1}};
    std::vector<Point> corners;
    for (const Point offset : outline) corners.push_back(Point{item.bottom, item.left + level} + offset);
    RGBForeColor(colour);
    PaintPoly(corners);
    RGBForeColor(black_pixel);
    // Starting at the last corner closes the outline. The black line keeps the white marker
    // visible on a light ground.
    MoveTo(corners.back());
    for (const Point corner : corners) LineTo(corner);
}

// Holds the dialog's state while the levels are chosen. The markers write black and white straight
// into the caller's settings, and the slider's position is copied there at each change; every
// change then goes through levels_rebuild_preview(). The histogram is counted once, over the
// target found at the start.
class LevelsDialog {
public:
    LevelsDialog(ImageDoc& doc, LevelsSettings& settings)
        : doc_(doc),
          settings_(settings),
          counts_(levels_histogram(find_effect_target(doc), progress_dialog())),
          preview_(doc),
          slider_(dialog_.window(),
                  {.item = LevelsItem::midtone,
                   .label = Label::midtone,
                   .value = &levels_midtone_,
                   .step = fixed_one / 256,
                   .format = midtone_percent_text,
                   .changed = [this] { dialog_.changed(); }},
                  measure_label_width(dialog_.window(), Label::midtone), 0, LevelsSettings{}.levels_track_length) {
        // Sets the starting levels from the histogram, before anything is drawn or previewed from
        // them.
        choose_levels(counts_, settings_);
        const EffectTarget target = find_effect_target(doc);
        // Starts out true only when the target is already the whole picture. The box is enabled
        // only for a marquee, so in the other cases the value stays as set here.
        whole_image_ = !is_marquee(target) && !target.on_floater() && !target.masked;
        dialog_.add_check_box(LevelsItem::whole_image, whole_image_);
        HiliteControl(dialog_.window(), LevelsItem::whole_image, is_marquee(target));

        set_user_item(dialog_.window(), LevelsItem::histogram, [this](const Rect&) { draw_histogram(); });
        dialog_.on_hit(LevelsItem::histogram, [this] { drag_marker(); });
        dialog_.on_hit(LevelsItem::midtone, [this] { slider_.track(dialog_.press_point()); });
        dialog_.on_change([this] { levels_rebuild_preview(); });
        dialog_.on_idle(
            [this](Point local) { over_markers_or_slider(local) ? SetCursor(Cursor::cross) : InitCursor(); });
    }

    // For OK, whether the whole picture is to change.
    std::optional<bool> run() { return dialog_.run() ? std::optional(whole_image_) : std::nullopt; }

private:
    Rect marker_band() const {
        // A marker covers nine rows and reaches from one pixel left to four right of the item's
        // left edge plus its level. At level 0 it sticks out of the item, so the band is wider
        // than the item.
        return {item_.bottom - marker_band_height - 1, item_.left - 2, item_.bottom, item_.right + 3};
    }

    // The lowest rows of the histogram, where the markers are, and the midtone slider.
    bool over_markers_or_slider(Point local) const {
        const Rect inner = item_.inset(1, 1);
        const Rect markers{inner.bottom - marker_band_height - 1, inner.left, inner.bottom, inner.right};
        return markers.contains(local) || item_rect(dialog_.window(), LevelsItem::midtone).contains(local);
    }

    void levels_rebuild_preview() {
        // The position means something only together with the slider's range, so both are stored.
        settings_.levels_midtone_position = slider_.position();
        settings_.levels_track_length = slider_.range();
        preview_.show(levels_table_build(settings_), levels_target(doc_, whole_image_));

        // Levels are shown as ink, so dark is high: 0 gives 100.0%, 51 gives 80.0% and 255 gives
        // 0.0%.
        const auto ink = [](int level) { return level_percent_text((255 - level) * 1000 / 255); };
        SetIText(dialog_.window(), LevelsItem::black_text, ink(settings_.levels_black));
        SetIText(dialog_.window(), LevelsItem::white_text, ink(settings_.levels_white));
        const PortScope port(dialog_.window());
        // Only the markers depend on the levels, so the bars above need not be redrawn. InvalRect
        // works on the current port, hence the scope.
        InvalRect(marker_band());
    }

    void drag_marker() {
        const auto level_at = [&](Point point) { return point.h - (item_.left + 1); };
        int& black = settings_.levels_black;
        int& white = settings_.levels_white;
        const int pressed = level_at(dialog_.press_point());
        // The marker is chosen once, at the press, and kept for the whole drag. A tie goes to
        // white: with black at 20 and white at 200, a press at 110 moves white.
        const bool nearer_black = std::abs(pressed - black) < std::abs(pressed - white);
        SetCursor(Cursor::cross);
        do {
            // The limits keep black at least one level below white, so the markers cannot meet or
            // cross.
            const int level = nearer_black ? std::clamp(level_at(GetMouse()), 0, white - 1)
                                           : std::clamp(level_at(GetMouse()), black + 1, 255);
            // An unmoved mouse skips the costly preview; the jump goes to the StillDown() test, so
            // the loop still ends on release.
            if (std::exchange(nearer_black ? black : white, level) == level) continue;
            dialog_.changed();
            // Redraws now, as pending updates would otherwise wait until the drag is over.
            update_pending_windows();
        } while (StillDown());
    }

    void draw_histogram() const {
        const Rect frame{item_.top, item_.left, item_.bottom - marker_band_height, item_.right},
            inner = frame.inset(1, 1);
        RGBForeColor(Theme::field);
        PaintRect(inner);
        RGBForeColor(Theme::border);
        FrameRect(frame);
        RGBForeColor(Theme::text);
        // At least 1, so that an empty histogram does not divide by zero.
        const auto largest = static_cast<Fixed>(std::max(std::ranges::max(counts_), 1u));
        for (int level = 0; level < 256; ++level) {
            // The share of the tallest bar in 16.16 fixed point: 50 out of 200 is 16384, and with
            // 95 usable rows that makes a bar of 23.
            const Fixed share = FixDiv(static_cast<Fixed>(counts_[level]), largest);
            const auto height = static_cast<int>((int64_t{share} * (inner.height() - headroom)) >> 16);
            PaintRect(Rect::at(inner.left + level, inner.bottom - height, 1, height));
        }
        // The markers come after the bars because their tips reach up into the frame's bottom row.
        draw_marker(item_, settings_.levels_black, black_pixel);
        draw_marker(item_, settings_.levels_white, white_pixel);
    }

    ImageDoc& doc_;
    LevelsSettings& settings_;
    Histogram counts_;
    LiveTonePreview preview_;
    EffectDialog dialog_{Dialog::levels};
    Rect item_ = item_rect(dialog_.window(), LevelsItem::histogram);
    Fixed levels_midtone_ = fixed_half;
    Slider slider_;
    bool whole_image_ = false;
};

}  // namespace

void run_levels_dialog() {
    if (!current_doc()) return;
    LevelsSettings settings;
    // The dialog is a temporary, so its window and preview are gone before the levels are applied.
    // An empty result means Cancel; a false one means OK for the target alone.
    const std::optional<bool> whole_image = LevelsDialog(*current_doc(), settings).run();
    if (!whole_image) return;
    // Stored first, because apply_levels() takes its settings from there.
    effect_settings().levels = settings;
    apply_levels(*whole_image);
}

void apply_levels(bool whole_image) {
    LevelsSettings& settings = effect_settings().levels;
    // Settings that fail the check are reset and nothing is applied in that call.
    if (reset_if_invalid(settings) || !current_doc()) return;
    run_effect(levels_target(*current_doc(), whole_image),
               [&](EffectRun& run) { return levels_apply_rows(run, settings); });
}

}  // namespace velloro
