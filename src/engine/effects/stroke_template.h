// Repainting the clone source with dabs that lie along its contours.
#pragma once

#include <vector>

#include "base/progress.h"
#include "base/resource_file.h"
#include "base/result.h"
#include "engine/image/image_doc.h"

namespace velloro {

// A count, and then for each sample its x and its y in 2^32nds, and a third long word that is not used.
inline constexpr OSType stroke_template_type = os_type("PST2");
inline constexpr int stroke_template_id = 1;

// Where dabs go within a unit square, which is repeated to cover the selection.
struct TemplateSample {
    double x;
    double y;
};
using StrokeTemplate = std::vector<TemplateSample>;

// The application's own. Empty when it is missing or damaged.
StrokeTemplate load_stroke_template();

struct StrokeTemplateSettings {
    double density = 2;  // the dabs' area, in selections
    double blur_radius = 4;
    int blur_passes = 4;
};

// It takes a clone source, a dry brush, and a rectangular selection that does not float, or none.
Result<> check_stroke_template_effect(const ImageDoc& doc);

// After that check, and with a brush without obstacles. Gives what was painted, also when it was stopped part way.
// The mask bytes hold the source's blurred luminance meanwhile, and are then put back from the undo store.
Result<Rect> run_stroke_template_effect(ImageDoc& doc, const StrokeTemplate& samples,
                                        const StrokeTemplateSettings& settings, Progress& progress = no_progress());

}  // namespace velloro
