/*
 * Draws the input as a picture into a 40 by 12 band. A stub rasteriser answers with flat coverage,
 * so the drawing code runs without real shapes or fonts.
 */
#include "base/picture.h"

using namespace velloro;

namespace {

class CoverEverything : public ShapeRasteriser {
    // One byte for each pixel of the area: 255 for shapes here, 128 for text below.
    Bytes cover(const PictureShape&, const Rect& area) override { return Bytes(area.area(), 255); }
    Bytes cover(const PictureText&, const Rect& area) override { return Bytes(area.area(), 128); }
};

}  // namespace

// One small band of a larger destination.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PixelImage band(40, 12);
    CoverEverything rasteriser;
    draw_picture(ByteSpan(data, size), Rect::at(-3, 2, 50, 30), band, {8, 0}, &rasteriser);
    return 0;
}
