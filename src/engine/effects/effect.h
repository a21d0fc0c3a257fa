// The frame that all effects share. It finds the target, saves undo, blends by the mask, reports progress and fills
// the preview, so that an effect only says what becomes of a row of pixels.
#pragma once

#include <functional>
#include <span>

#include "base/luminance.h"
#include "base/pixel_image.h"
#include "base/progress.h"
#include "base/result.h"

namespace velloro {

struct ImageDoc;

// The floater, the marquee, the selected outlines or the whole picture.
struct EffectTarget {
    ImageDoc* doc = nullptr;
    ImageDoc* image = nullptr;  // the document itself, or its floater
    Rect rect;                  // inside the image; empty when the selection lies outside it
    bool masked = false;        // the change is weighted by each pixel's mask byte

    bool on_floater() const { return image != doc; }
};

// Also brings the document's selection rectangle up to date.
EffectTarget find_effect_target(ImageDoc& doc);

// Saves the target for Undo; false when that could not be done.
bool save_undo_target(const EffectTarget& target, Progress& progress);

// Changes the colours of a row of the target in place. Whatever it does to the mask bytes is put right afterwards.
using RowEffect = std::function<void(int y, std::span<Pixel> row)>;

struct RowOptions {
    bool samples_canvas = false;  // the effect reads anywhere in the image, which must stay as it is until the end
    bool weighs_mask = false;     // the effect weights its change by the mask itself
    bool stoppable = false;       // the user may stop it between rows
};

// One run of an effect over a rectangle that is not empty, into the image or into a preview.
class EffectRun {
public:
    EffectRun(const EffectTarget& target, Progress& progress, PixelImage* preview = nullptr)
        : target_(target), progress_(progress), preview_(preview) {}

    ImageDoc& image() const { return *target_.image; }
    const Rect& rect() const { return target_.rect; }
    bool masked() const { return target_.masked; }
    bool is_preview() const { return preview_ != nullptr; }
    Progress& progress() const { return progress_; }

    // Once this has been true, the row in hand is dropped and no more follow.
    bool stop_requested() { return stopped_ = stopped_ || progress_.stop_requested(); }

    // Passes the rows through the effect from the top down.
    Result<> transform_rows(TextId title, const RowEffect& effect, RowOptions options = {});

    template <class PixelEffect>
    Result<> transform_pixels(TextId title, PixelEffect effect) {
        return transform_rows(title, [&](int, std::span<Pixel> row) {
            for (Pixel& p : row) p = effect(p);
        });
    }

private:
    void store_row(int y, std::span<const Pixel> row, RowOptions options);

    EffectTarget target_;
    Progress& progress_;
    PixelImage* preview_;
    bool stopped_ = false;
};

using Effect = std::function<Result<>(EffectRun& run)>;

// After a failure, and for an empty target, the document is as it was.
Result<> apply_effect(const EffectTarget& target, const Effect& effect, Progress& progress = no_progress());

// Shows the effect on a part of the target in the top left of the pane, and white in the rest of it.
Result<> preview_effect(const EffectTarget& target, const Rect& shown, const Effect& effect, PixelImage& pane);

// The target as it is, scaled to a picture of that size by taking the nearest pixels.
PixelImage sample_target(const EffectTarget& target, int width, int height);

// Turns the changed row into the blend of the old one with it, under the old mask bytes.
void blend_change_by_mask(std::span<const Pixel> old_row, std::span<Pixel> changed);

}  // namespace velloro
