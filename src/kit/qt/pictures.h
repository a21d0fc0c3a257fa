// The interface's pictures as Qt images.
#pragma once

#include <QImage>

#include "base/resource_ids.h"

namespace velloro {

// Stretched to that many pixels, with its transparency. Null when it is missing.
QImage picture_image(PictureId picture, QSize size);
QSize picture_size(PictureId picture);

}  // namespace velloro
