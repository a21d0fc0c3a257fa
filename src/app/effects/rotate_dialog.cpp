// The Rotate dialog: the angle is typed, or set by dragging a corner.
#include <cmath>
#include <numbers>

#include "app/effects/transform_dialog.h"
#include "app/toolkit/number_fields.h"
#include "resources/effects/transforms.h"

namespace velloro {
namespace {

constexpr double full_turn = 360;
constexpr double radians_per_degree = std::numbers::pi / 180;

// Keeps the angle in degrees_, which typing and dragging both set through take_angle. The figure
// is turned afresh from upright_ each time, so rounding does not build up over a drag.
class RotateDialog final : public TransformDialog {
public:
    explicit RotateDialog(const ImageDoc& doc)
        : TransformDialog(OwnedWindow(GetNewDialog(Dialog::rotate)), doc),
          upright_(rect_to_quad_corners(doc.selection_rect)),
          centre_(quad_centre(upright_)) {
        show_angle();
    }

    float degrees() const { return degrees_; }

private:
    Figure figure() const override { return {rotate_quad_corners(upright_, -degrees_ * radians_per_degree, centre_)}; }

    // The field is not rewritten here, so typing goes on undisturbed: 270 stays in the field while
    // degrees_ holds -90.
    void item_hit(int) override { take_angle(typed_number(RotateItem::angle, -full_turn, full_turn)); }

    bool accept() override { return take_angle(read_dialog_real(dialog(), RotateItem::angle, -full_turn, full_turn)); }

    void drag_handle(int, Modifiers) override {
        follow_mouse([this, start = degrees_](RealPoint press, RealPoint mouse) {
            // follow_mouse gives the press and the present place, so this is the whole turn since
            // the press and is taken from the angle at the start, not from the last step.
            take_angle(start - angle_about(centre_, press, mouse) / radians_per_degree);
            show_angle();
        });
    }

    bool take_angle(std::optional<double> degrees) {
        // The remainder brings the angle to the nearest equivalent: 270 becomes -90 and 360
        // becomes 0. Without a value degrees_ keeps what it had.
        if (degrees) degrees_ = static_cast<float>(std::remainder(*degrees, full_turn));
        return degrees.has_value();
    }

    void show_angle() {
        write_dialog_real1(dialog(), RotateItem::angle, degrees_);
        SelIText(dialog(), RotateItem::angle);
    }

    Quad upright_;
    RealPoint centre_;
    float degrees_ = 0;  // anticlockwise, -180 to 180
};

}  // namespace

std::optional<float> run_rotate_dialog(const ImageDoc& doc) {
    RotateDialog dialog(doc);
    if (!dialog.run()) return {};
    return dialog.degrees();
}

}  // namespace velloro
