/*
 * Reaches the system clipboard through Qt, with a count by which a caller can notice new contents
 * and a limit on the size of images taken from it.
 */
#include "kit/scrap.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImageReader>
#include <QMimeData>
#include <QPointer>

#include "kit/qt/convert.h"

namespace velloro {

int InfoScrap() {
    static int changes = 0;
    static QPointer<QClipboard> watched;
    // The first call starts the watch and returns 1. If the clipboard object goes away with its
    // application, the next call watches the new one and counts that as a change.
    if (!watched) {
        watched = QGuiApplication::clipboard();
        QObject::connect(watched, &QClipboard::dataChanged, [] { ++changes; });
        ++changes;
    }
    return changes;
}

void ZeroScrap() { QGuiApplication::clipboard()->clear(); }

std::optional<PixelImage> GetScrap(int64_t most_pixels) {
    const QMimeData* contents = QGuiApplication::clipboard()->mimeData();
    if (!contents || !contents->hasImage()) return std::nullopt;

    constexpr int deepest_pixel_bytes = 8;
    // A limit of 1000000 pixels gives 8000000 bytes, which shifts down to 7, plus 1 is 8. The
    // extra one also avoids 0, which Qt takes as no limit.
    QImageReader::setAllocationLimit(static_cast<int>(most_pixels * deepest_pixel_bytes >> 20) + 1);  // megabytes
    const QImage image = qvariant_cast<QImage>(contents->imageData());
    // An empty image means there was one that could not be read or was too large, while nullopt
    // means there was none.
    if (image.isNull() || int64_t{image.width()} * image.height() > most_pixels) return PixelImage();
    return from_qt(image);
}

}  // namespace velloro
