/*
 * Resamples a source picture through the inverse of a projection: a place in the target is turned
 * back into a place in the source, and the colour is read there. ProjectedSource derives the
 * inverse once. resample_floater_quad then reads the target row by row, recolours the pixels that
 * the mask selects and writes the row back. As each selected pixel looks up its own colour, no
 * gaps open where the picture is enlarged.
 */
#include "engine/effects/perspective.h"

#include "engine/effects/colour_mean.h"
#include "engine/image/tile_pool.h"
#include "resources/effects/transforms.h"

namespace velloro {
namespace {

// Reads the source at places of the target.
class ProjectedSource {
public:
    // The inverse is the adjugate, scaled from the unit square to the source's pixels.
    ProjectedSource(const ImageDoc& source, const QuadProjection& forward) : source_(source) {
        // The adjugate is the inverse times the determinant. That factor is the same in all three
        // planes and cancels when sample divides by the depth, so it need not be worked out.
        const auto& [a, b, c, d, e, f, g, h] = forward;
        const double width = source.width, height = source.height;
        x_ = {(e - f * h) * width, (c * h - b) * width, (f * b - c * e) * width};
        y_ = {(f * g - d) * height, (a - c * g) * height, (c * d - f * a) * height};
        depth_ = {d * h - g * e, g * b - a * h, a * e - d * b};
    }

    Pixel sample(double x, double y) const {
        const double depth = depth_(x, y);
        const FixedPoint place = RealPoint{x_(x, y) / depth, y_(x, y) / depth}.fixed();
        return sample_image_bilinear(source_, place.x, place.y);
    }

    Pixel mean_of_nine(double x, double y) const {
        // The nine places are the centres of a three by three division of the pixel, so they cover
        // it evenly.
        constexpr double thirds[] = {-1.0 / 3, 0, 1.0 / 3};
        ColourMean mean;
        for (const double down : thirds) {
            for (const double across : thirds) mean.add(sample(x + across, y + down));
        }
        return mean.colour();
    }

private:
    struct Plane {
        double per_x = 0, per_y = 0, constant = 0;

        double operator()(double x, double y) const { return constant + y * per_y + x * per_x; }
    };

    const ImageDoc& source_;
    Plane x_, y_, depth_;
};

}  // namespace

bool resample_floater_quad(const ImageDoc& source, const QuadProjection& forward, ImageDoc& target, bool quality,
                           Progress& progress) {
    // The row's memory is claimed before any pixel is written, so a false result leaves the target
    // as it was.
    const auto claim = claim_memory(target.width * sizeof(Pixel));
    if (!claim) return false;
    std::vector<Pixel> row(target.width);

    const ProgressScope display(progress, Message::projecting);
    const ProjectedSource projected(source, forward);
    for (int y = 0; y < target.height; ++y) {
        read_pixel_row(target.canvas, y, 0, row);
        for (int x = 0; x < target.width; ++x) {
            // Unselected pixels take the colour of the edge. Left black, a later blur or turn would draw them in.
            const bool smooth = quality && mask_of(row[x]) != 255;
            row[x] = keep_mask(smooth ? projected.mean_of_nine(x, y) : projected.sample(x, y), row[x]);
        }
        write_pixel_row(target.canvas, y, 0, row);
        progress.step(y, target.height);
    }
    return true;
}

}  // namespace velloro
