// The Scale dialog: the two percentages are typed, or set by dragging a corner or a side.
#include "app/effects/transform_dialog.h"
#include "app/toolkit/dialog_helpers.h"
#include "app/toolkit/number_fields.h"
#include "resources/effects/transforms.h"

namespace velloro {
namespace {

namespace Item = ScaleItem;

constexpr double least_percent = 0.1;
constexpr double most_percent = 1000;

// Which way each handle lies from the centre. The sides are the top, the bottom, the right and the left.
constexpr Quad corner_directions{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
constexpr Quad side_directions{{{0, -1}, {0, 1}, {1, 0}, {-1, 0}}};

// The check boxes, as the last OK left them.
struct {
    bool keep_proportions = true;
    bool from_centre = true;
} scale_options;

RealPoint times(RealPoint a, RealPoint b) { return {a.x * b.x, a.y * b.y}; }

class ScaleDialog final : public TransformDialog {
public:
    explicit ScaleDialog(const ImageDoc& doc) : TransformDialog(new_centred_dialog(Dialog::scale), doc) {
        const Quad corners = rect_to_quad_corners(doc.selection_rect);
        centre_ = quad_centre(corners);
        span_ = corners[2] - corners[0];
        SetCtlValue(dialog(), Item::keep_proportions, scale_options.keep_proportions);
        SetCtlValue(dialog(), Item::from_centre, scale_options.from_centre);
        show_percentages();
    }

    ScalePercentages percentages() const { return {static_cast<float>(percent_.x), static_cast<float>(percent_.y)}; }

private:
    bool keep_proportions() const { return GetCtlValue(dialog(), Item::keep_proportions); }
    bool from_centre() const { return GetCtlValue(dialog(), Item::from_centre); }

    Figure figure() const override {
        const RealPoint reach = times(span_, percent_) * (0.5 / 100);
        const auto placed = [&](Quad points) {
            for (RealPoint& point : points) point = centre_ + times(point, reach);
            return points;
        };
        return {placed(corner_directions), placed(side_directions)};
    }

    void item_hit(int item) override {
        if (item != Item::horizontal && item != Item::vertical) {
            toggle_check_box(dialog(), item);
            return;
        }
        const std::optional<double> typed = typed_number(item, least_percent, most_percent);
        if (!typed) return;
        if (keep_proportions()) {
            percent_ = {*typed, *typed};
            write_dialog_real1(dialog(), item == Item::horizontal ? Item::vertical : Item::horizontal, *typed);
        } else {
            (item == Item::horizontal ? percent_.x : percent_.y) = *typed;
        }
    }

    bool accept() override {
        const auto read = [this](int item) { return read_dialog_real(dialog(), item, least_percent, most_percent); };
        const std::optional<double> horizontal = read(Item::horizontal);
        const std::optional<double> vertical = horizontal ? read(Item::vertical) : std::nullopt;
        if (!vertical) return false;
        percent_ = {*horizontal, *vertical};
        scale_options = {keep_proportions(), from_centre()};
        return true;
    }

    void drag_handle(int handle, Modifiers) override {
        const RealPoint direction =
            handle < first_side_handle ? corner_directions[handle] : side_directions[handle - first_side_handle];
        follow_mouse([&, percent = percent_, centre = centre_](RealPoint press, RealPoint mouse) {
            const RealPoint gain = percent_gained(direction, times(mouse - press, direction));
            percent_ = percent + gain;
            // Unless both sides give way, the centre goes half as far as the handle.
            if (!from_centre()) centre_ = centre + times(times(span_, gain), direction) * (0.5 / 100);
            show_percentages();
        });
    }

    // For a handle that has been pulled outwards by so many pixels. A floater one pixel thick has no span to measure
    // by.
    RealPoint percent_gained(RealPoint direction, RealPoint pull) const {
        const auto gained = [this](double pixels, double span) {
            return span > 0 ? (from_centre() ? 2 : 1) * 100 * pixels / span : 0;
        };
        const RealPoint gain{gained(pull.x, span_.x), gained(pull.y, span_.y)};
        if (!keep_proportions() || span_.x == 0 || span_.y == 0) return gain;
        // At a corner the longer side leads.
        const bool width_leads = direction.y == 0 || (direction.x != 0 && span_.x > span_.y);
        return width_leads ? RealPoint{gain.x, gain.x} : RealPoint{gain.y, gain.y};
    }

    void show_percentages() {
        write_dialog_real1(dialog(), Item::horizontal, percent_.x);
        write_dialog_real1(dialog(), Item::vertical, percent_.y);
        SelIText(dialog(), Item::horizontal);
    }

    RealPoint span_;  // of the figure at 100 per cent
    RealPoint centre_;
    RealPoint percent_{100, 100};
};

}  // namespace

std::optional<ScalePercentages> run_scale_dialog(const ImageDoc& doc) {
    ScaleDialog dialog(doc);
    if (!dialog.run()) return {};
    return dialog.percentages();
}

}  // namespace velloro
