/*
 * Replaces a document's floater with a rotated, scaled or projected one. Each public function
 * first saves undo through begin_transform, then makes a new image, carries the outlines over with
 * the same geometry as the pixels, and at last moves the image into the document. The old floater
 * stays in place until that last step, so an early return for lack of memory leaves it there.
 */
#include "engine/effects/transforms.h"

#include <cmath>
#include <numbers>

#include "engine/effects/perspective.h"
#include "engine/effects/resize.h"
#include "engine/effects/shear_rotation.h"
#include "engine/image/mask.h"
#include "engine/image/undo.h"
#include "resources/common.h"
#include "resources/effects/transforms.h"

namespace velloro {
namespace {

// Gives the floater, which has outlines from here on.
const ImageDoc& begin_transform(ImageDoc& doc, Progress& progress) {
    // The frame outline is added first, so that undo is saved with it in place.
    add_floater_frame_outline(doc);
    save_undo_floater(doc, progress);
    save_undo_outlines(doc);
    if (undo_state().owner_doc == &doc) undo_state().saved_selection_rect = doc.selection_rect;
    return *doc.floater;
}

void render_transformed_outlines(ImageDoc& image, const OutlineList& outlines, const PointFunction& transform) {
    image.outlines = outlines;
    for (Outline& outline : image.outlines) for_each_outline_point(outline, transform);
    image.mask_rect = image.bounds();
    image.mask_state = true;
    if (!outlines.empty()) refresh_mask_from_outlines(image);
}

void replace_floater(ImageDoc& doc, ImageDocPtr image, Point top_left) {
    // The bounds are read before the move empties the pointer. References to the old floater end
    // here, so callers must be done with them.
    doc.selection_rect = image->bounds().offset(top_left);
    doc.floater = std::move(image);
}

FixedPoint centre_of(const ImageDoc& image) { return {image.width * fixed_half, image.height * fixed_half}; }

// The matrix is what has been done to the pixels, about their centre.
void replace_floater_centred(ImageDoc& doc, ImageDocPtr image, OutlineTransform matrix) {
    const ImageDoc& old = *doc.floater;
    matrix.source = centre_of(old);
    matrix.destination = centre_of(*image);
    render_transformed_outlines(*image, old.outlines, matrix);
    // Half of the growth goes to each side: a floater 10 pixels wide at left 20 that becomes 14
    // wide moves to left 18. An odd difference is cut toward zero.
    const Point growth{(image->height - old.height) / 2, (image->width - old.width) / 2};
    replace_floater(doc, std::move(image), doc.selection_rect.top_left() - growth);
}

}  // namespace

Result<> rotate_floater(ImageDoc& doc, double degrees, Progress& progress) {
    // Brings the angle within half a turn either way, so 270 degrees becomes -90.
    const double angle = std::remainder(degrees, 360) * std::numbers::pi / 180;
    ImageDocPtr image = rotate_floater_image(begin_transform(doc, progress), angle, progress);
    if (!image) return Message::out_of_memory;
    const Fixed sine = real_to_fixed(std::sin(angle)), cosine = real_to_fixed(std::cos(angle));
    replace_floater_centred(doc, std::move(image), {.m00 = cosine, .m01 = sine, .m10 = -sine, .m11 = cosine});
    return {};
}

Result<> scale_floater(ImageDoc& doc, double horizontal, double vertical, Progress& progress) {
    const ImageDoc& old = begin_transform(doc, progress);
    ImageDocPtr image = new_bare_image_doc(std::max(resized_length(old.height, vertical), 1),
                                           std::max(resized_length(old.width, horizontal), 1));
    if (!image || !resample_store(old.canvas, image->canvas, Message::scaling, progress)) return Message::out_of_memory;
    replace_floater_centred(doc, std::move(image), {.m00 = real_to_fixed(horizontal), .m11 = real_to_fixed(vertical)});
    return {};
}

Result<> project_floater(ImageDoc& doc, const Quad& corners, bool quality, Progress& progress) {
    const ImageDoc& old = begin_transform(doc, progress);
    const Rect bounds = quad_bounds(corners);
    ImageDocPtr image = new_bare_image_doc(bounds.height(), bounds.width());
    if (!image) return Message::out_of_memory;

    Quad local = corners;
    // The new image starts at the top left of the bounds, so the corners are made relative to
    // that.
    for (RealPoint& corner : local) corner = {corner.x - bounds.left, corner.y - bounds.top};
    const QuadProjection forward = compute_quad_projection(local);
    render_transformed_outlines(*image, old.outlines, [&](FixedPoint point) {
        // The projection takes the unit square to the corners, so a point at x 50 of a floater 200
        // wide goes in as 0.25.
        return forward(fixed_to_real(point.x) / old.width, fixed_to_real(point.y) / old.height).fixed();
    });
    if (!resample_floater_quad(old, forward, *image, quality, progress)) return Message::out_of_memory;
    replace_floater(doc, std::move(image), bounds.top_left());
    return {};
}

}  // namespace velloro
