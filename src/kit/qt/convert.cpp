/*
 * Copies images row by row between the program's pixels and Qt's, setting the mask byte on the way
 * out and clearing it on the way back.
 */
#include "kit/qt/convert.h"

namespace velloro {

QImage qt_image(const PixMap& pixels) {
    QImage image(pixels.bounds.width(), pixels.bounds.height(), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        std::ranges::transform(pixels.row(pixels.bounds.top + y), reinterpret_cast<Pixel*>(image.scanLine(y)),
                               [](Pixel p) { return p | mask_bits; });
    }
    return image;
}

PixelImage from_qt(const QImage& image) {
    const QImage source = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    PixelImage result(source.width(), source.height());
    for (int y = 0; y < result.height(); ++y) {
        const auto* row = reinterpret_cast<const Pixel*>(source.constScanLine(y));
        // Premultiplied channels never exceed alpha, so adding 255 - alpha cannot overflow them:
        // black at alpha 128 becomes 127.
        std::transform(row, row + result.width(), result.row(y).begin(),
                       [](Pixel p) { return (p + grey_pixel(255 - qAlpha(p))) & colour_bits; });
    }
    return result;
}

}  // namespace velloro
