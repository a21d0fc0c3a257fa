// The paint bucket flooding all of a 4000 x 3000 picture, undo included.
#include "engine/effects/fill/bucket_fill.h"
#include "engine/effects/fill/colour_range.h"
#include "measure.h"
#include "support/documents.h"

namespace velloro {
namespace {

void flood(benchmark::State& state, const PixelImage& image, FillSource source) {
    // The full range for each pair. The tables are built from it, so they have to follow any
    // change to it.
    colour_range() = {0, 255, 0, 255, 0, 255};
    build_colour_range_tables();
    const ImageDocPtr doc = make_doc(image);
    const FillSettings settings{FillKind::flood, source, GradientType::top_right};
    // The second function puts the image back before each try, outside the time. Without it, the
    // second to fifth tries would flood a picture that the first had already filled, and the best
    // time could come from one of those.
    report(state, best_time(
                      [&] {
                          (void)bucket_fill(*doc, {1500, 2000}, settings);
                      },
                      [&] { write_pixel_rect(doc->canvas, {}, image.pixmap()); }));
}

void blank(benchmark::State& state) { flood(state, PixelImage(4000, 3000, white_pixel), FillSource::colour); }
void photo(benchmark::State& state) { flood(state, photograph(), FillSource::colour); }
void gradient(benchmark::State& state) { flood(state, photograph(), FillSource::gradient); }

MEASURED("bucket/blank_paper", blank);
MEASURED("bucket/photograph", photo);
MEASURED("bucket/photograph_gradient", gradient);

}  // namespace
}  // namespace velloro
