// Between the program's values and Qt's.
#pragma once

#include <QColor>
#include <QFile>
#include <QImage>
#include <QRect>
#include <QString>

#include "base/files.h"
#include "base/pixel_image.h"
#include "base/text.h"

namespace velloro {

inline QPoint to_qt(Point p) { return {p.h, p.v}; }
inline Point from_qt(QPoint p) { return {p.y(), p.x()}; }

inline QRect to_qt(const Rect& r) { return {r.left, r.top, r.width(), r.height()}; }
inline Rect from_qt(const QRect& r) { return Rect::at(r.x(), r.y(), r.width(), r.height()); }

inline QColor qt_colour(Pixel colour) { return QColor::fromRgb(colour | mask_bits); }
inline QString qt_text(std::string_view text) { return QString::fromStdString(to_unicode(text)); }

// For the titles of buttons and menu items, where & would mark a mnemonic.
inline QString qt_literal(std::string_view text) { return qt_text(text).replace('&', "&&"); }

inline QString qt_path(const Path& path) { return QFile::decodeName(path.c_str()); }
inline Path path_from_qt(const QString& path) { return QFile::encodeName(path).toStdString(); }

QImage qt_image(const PixMap& pixels);    // opaque, whatever the mask bytes are
PixelImage from_qt(const QImage& image);  // on white, with mask bytes of 0

}  // namespace velloro
