/*
 * Flags an arrived picture's mask for a full rebuild, gives it the paper colour of new documents
 * and opens its window.
 */
#include "app/files/acquired_picture.h"

#include "app/document/documents.h"
#include "app/toolkit/alerts.h"
#include "app/toolkit/preferences.h"

namespace velloro {

void acquire_finish(Result<ImageDocPtr> picture) {
    if (!succeeded(picture)) return;
    (*picture)->mask_full_rebuild = true;
    (*picture)->paper_colour = new_document_settings().paper_colour;
    open_document_window(std::move(*picture));
}

}  // namespace velloro
