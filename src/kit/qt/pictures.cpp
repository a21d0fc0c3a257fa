/*
 * Draws pictures into the current port, either SVG text or the format that draw_picture reads,
 * told apart by their first characters. SVG is rendered at the size in device pixels, so it stays
 * sharp when scaled; pictures named by id are also cached.
 */
#include "kit/qt/pictures.h"

#include <QSvgRenderer>
#include <map>

#include "base/picture.h"
#include "kit/qt/convert.h"
#include "kit/qt/port.h"

namespace velloro {
namespace {

QByteArray qt_bytes(ByteSpan bytes) { return {as_text(bytes).data(), static_cast<qsizetype>(bytes.size())}; }

bool is_svg(ByteSpan picture) {
    const std::string_view text = as_text(picture);
    return text.starts_with("<svg") || text.starts_with("<?xml") || text.starts_with("<!--");
}

QImage render_svg(ByteSpan svg, QSize size) {
    QSvgRenderer renderer(qt_bytes(svg));
    // A null image tells callers that nothing could be rendered.
    if (!renderer.isValid() || size.isEmpty()) return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

QSize device_size(const Rect& rect) { return to_qt(current_port().to_device(rect)).size(); }

bool draw_pict(ByteSpan picture, const Rect& rect) {
    GrafPort& port = current_port();
    const Rect area = rect.intersect(port.bounds);
    if (area.empty()) return true;
    const Rect device_area = port.to_device(area);
    // Starts from what the port already shows, so the parts that the picture leaves untouched
    // survive when the pixels are put back. The full rectangle still sets the scale, though only
    // the part inside the port is held.
    PixelImage pixels = from_qt(port.image.copy(to_qt(device_area)));
    const bool sound = draw_picture(picture, port.to_device(rect), pixels, device_area.top_left(), &shape_rasteriser());
    PortPainter(area).drawImage(to_qt(area), qt_image(pixels.pixmap()));
    return sound;
}

}  // namespace

QImage picture_image(PictureId picture, QSize size) {
    static std::map<std::tuple<PictureId, int, int>, QImage> rendered;
    QImage& image = rendered[{picture, size.width(), size.height()}];
    // Kept for each size until the program ends: 32 by 32 and 64 by 64 are two entries. A null
    // result is not remembered, so it is tried again at the next call.
    if (image.isNull()) image = render_svg(GetPicture(picture), size);
    return image;
}

QSize picture_size(PictureId picture) { return QSvgRenderer(qt_bytes(GetPicture(picture))).defaultSize(); }

bool DrawPicture(ByteSpan picture, const Rect& rect) {
    if (!is_svg(picture)) return draw_pict(picture, rect);
    const QImage image = render_svg(picture, device_size(rect));
    PortPainter(rect).drawImage(to_qt(rect), image);
    return !image.isNull();
}

void DrawPicture(PictureId picture, const Rect& rect) {
    PortPainter(rect).drawImage(to_qt(rect), picture_image(picture, device_size(rect)));
}

}  // namespace velloro
