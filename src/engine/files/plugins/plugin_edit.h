// The frame around a plug-in's work on a picture: what it acts on, undo, and keeping to the selection.
#pragma once

#include "engine/effects/effect.h"
#include "engine/image/selection.h"

namespace velloro {

class PluginEdit {
public:
    // Saves undo. A plug-in reads the earlier pixels from there, so without undo it cannot run.
    static Result<PluginEdit> begin(ImageDoc& doc, Progress& progress);

    ImageDoc& doc() const { return *target_.doc; }
    SelectionExtent extent() const { return extent_; }
    TiledStore& pixels() const { return target_.image->canvas; }
    Rect rect() const { return target_.rect; }

    void write_row(int y, int x, std::span<const Pixel> row);

    // With `keep_to_mask`, what was written outside a mask selection is taken back.
    void commit(bool keep_to_mask);
    void roll_back();

private:
    PluginEdit(const EffectTarget& target, SelectionExtent extent) : target_(target), extent_(extent) {}

    EffectTarget target_;
    SelectionExtent extent_;
    Rect written_;
};

}  // namespace velloro
