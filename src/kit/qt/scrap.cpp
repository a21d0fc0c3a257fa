#include "kit/scrap.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImageReader>
#include <QPointer>

#include "base/memory.h"
#include "kit/qt/convert.h"

namespace velloro {

int InfoScrap() {
    static int changes = 0;
    static QPointer<QClipboard> watched;
    if (!watched) {
        watched = QGuiApplication::clipboard();
        QObject::connect(watched, &QClipboard::dataChanged, [] { ++changes; });
        ++changes;
    }
    return changes;
}

void ZeroScrap() { QGuiApplication::clipboard()->clear(); }

std::optional<PixelImage> GetScrap() {
    // In megabytes. The picture is in memory twice for a moment.
    QImageReader::setAllocationLimit(static_cast<int>(std::max<int64_t>(FreeMem() / 2 >> 20, 1)));
    const QImage image = QGuiApplication::clipboard()->image();
    if (image.isNull()) return {};
    return from_qt(image);
}

}  // namespace velloro
