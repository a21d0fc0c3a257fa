// The Perspective dialog: corners and sides are dragged, as far as the figure stays convex.
#include <cmath>

#include "app/effects/transform_dialog.h"
#include "app/toolkit/dialog_helpers.h"
#include "resources/effects/transforms.h"

namespace velloro {
namespace {

// Keeps the four corners as the only state and works out the side handles from them, so the two
// cannot disagree. Handles below first_side_handle are corners.
class PerspectiveDialog final : public TransformDialog {
public:
    explicit PerspectiveDialog(const ImageDoc& doc)
        : TransformDialog(new_centred_dialog(Dialog::perspective), doc),
          corners_(rect_to_quad_corners(doc.selection_rect)) {}

    QuadChoice choice() const { return {corners_, GetCtlValue(dialog(), PerspectiveItem::quality) != 0}; }

private:
    Figure figure() const override { return {corners_, compute_quad_midpoints(corners_)}; }

    void item_hit(int item) override { toggle_check_box(dialog(), item); }

    void drag_handle(int handle, Modifiers modifiers) override {
        // Command turns the whole figure, but only from a corner; on a side it changes nothing.
        const bool turning = handle < first_side_handle && modifiers.command;
        // Every position is worked out from the corners at the start of the drag, so rounding does
        // not build up. A position that is refused leaves the last good figure, and the drag picks
        // up again once the mouse is back in range.
        follow_mouse([&, start = corners_](RealPoint press, RealPoint mouse) {
            const Quad moved = turning ? turned(start, press, mouse) : pulled(start, handle, press, mouse);
            if (is_projectable(moved)) corners_ = moved;
        });
        if (turning) finish();
    }

    static Quad turned(const Quad& quad, RealPoint press, RealPoint mouse) {
        const RealPoint centre = quad_centre(quad);
        return rotate_quad_corners(quad, angle_about(centre, press, mouse), centre);
    }

    static Quad pulled(Quad quad, int handle, RealPoint press, RealPoint mouse) {
        if (handle < first_side_handle) {
            // A corner jumps to the whole pixel under the mouse.
            quad[handle] = {std::floor(mouse.x), std::floor(mouse.y)};
        } else {
            const int side = handle - first_side_handle;
            // A side takes both its ends along: side 3 moves corners 3 and 0.
            for (const int corner : {side, (side + 1) % 4}) quad[corner] = quad[corner] + (mouse - press);
        }
        return quad;
    }

    Quad corners_;
};

}  // namespace

std::optional<QuadChoice> run_quad_transform_dialog(const ImageDoc& doc) {
    PerspectiveDialog dialog(doc);
    if (!dialog.run()) return {};
    return dialog.choice();
}

}  // namespace velloro
