/*
 * Sets the pointer's shape on the desk's surface, from a small two-colour cursor or from a
 * picture. Each request first compares its name with the one stored on the surface and ends there
 * if they match. Images are enlarged to the screen's scale before Qt gets them.
 */
#include "kit/cursors.h"

#include <QCursor>
#include <QPixmap>
#include <cmath>

#include "kit/qt/convert.h"
#include "kit/qt/desk.h"
#include "kit/qt/pictures.h"

namespace velloro {
namespace {

constexpr int cursor_size = 16;

// The program sets the cursor at every idle moment, and making one is a call to the window system.
bool changes_cursor(const QString& name) {
    QWidget& surface = *desk().surface;
    if (surface.property("cursor_name") == name) return false;
    surface.setProperty("cursor_name", name);
    return true;
}

// Rounded to a whole number, so a ratio of 1.5 gives 2.
int cursor_scale() { return static_cast<int>(std::lround(desk().frame->devicePixelRatioF())); }

// X11 takes the hot spot in the image's pixels.
void show_cursor(const QImage& image, Point hot_spot) {
    const int scale = cursor_scale();
    desk().surface->setCursor(QCursor(QPixmap::fromImage(image), hot_spot.h * scale, hot_spot.v * scale));
}

}  // namespace

void InitCursor() {
    if (changes_cursor("arrow")) desk().surface->unsetCursor();
}

void SetCursor(CursorId id) {
    if (!changes_cursor(QString("cursor %1").arg(static_cast<int>(id)))) return;
    const CursorImage cursor = get_cursor_image(id);
    QImage image(cursor_size, cursor_size, QImage::Format_ARGB32);
    for (int y = 0; y < cursor_size; ++y) {
        for (int x = 0; x < cursor_size; ++x) {
            // The highest of the 16 bits is the leftmost pixel. A data bit makes it black whatever
            // the mask says, a mask bit alone makes it white, and neither leaves it transparent.
            const int bit = 0x8000 >> x;
            image.setPixelColor(x, y,
                                cursor.data[y] & bit   ? Qt::black
                                : cursor.mask[y] & bit ? Qt::white
                                                       : Qt::transparent);
        }
    }
    show_cursor(image.scaled(image.size() * cursor_scale()), cursor.hot_spot);
}

void SetCCursor(PictureId picture, Point hot_spot) {
    if (!changes_cursor(QString("picture %1").arg(static_cast<int>(picture)))) return;
    show_cursor(picture_image(picture, picture_size(picture) * cursor_scale()), hot_spot);
}

}  // namespace velloro
