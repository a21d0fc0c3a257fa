// A frisket of 1000 points across a 4000 x 3000 picture.
#include "engine/image/mask.h"

#include <cmath>
#include <numbers>

#include "measure.h"
#include "support/documents.h"
#include "support/outlines.h"

namespace velloro {
namespace {

ImageDocPtr picture_with_frisket() {
    constexpr int points = 1000;
    std::vector<FixedPoint> vertices;
    for (int i = 0; i < points; ++i) {
        // The reach swings between 0.8 and 1 in 40 waves of 25 points each, so the outline runs
        // from 1600 to 2000 px from the middle across, and stays within the picture.
        const double angle = 2 * std::numbers::pi * i / points, reach = 0.9 + 0.1 * std::sin(40 * angle);
        vertices.push_back(at(2000 + 2000 * reach * std::cos(angle), 1500 + 1500 * reach * std::sin(angle)));
    }
    ImageDocPtr doc = make_doc(4000, 3000);
    doc->outlines = {polygon(vertices)};
    // Gives feather a mask and its rectangle to work on, and lets render start from a mask already
    // there.
    refresh_mask_from_outlines(*doc);
    return doc;
}

void render(benchmark::State& state) {
    const ImageDocPtr doc = picture_with_frisket();
    report(state, best_time([&] { refresh_mask_from_outlines(*doc); }));
}

void feather(benchmark::State& state) {
    const ImageDocPtr doc = picture_with_frisket();
    // Nothing is restored between tries, so each feathers the result of the last.
    report(state, best_time([&] { feather_mask(*doc, doc->mask_rect, to_fixed(20)); }));
}

MEASURED("mask/clear_and_render", render);
MEASURED("mask/feather_20", feather);

}  // namespace
}  // namespace velloro
