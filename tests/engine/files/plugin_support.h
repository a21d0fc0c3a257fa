#pragma once

#include "reading.h"

namespace velloro {

struct RecordedProgress : Progress {
    void begin(TextId) override { showing = true; }
    void update(int value) override { values.push_back(value); }
    void end() override { showing = false; }
    bool stop_requested() override { return stop; }

    bool showing = false;
    bool stop = false;
    std::vector<int> values;
};

// A selection with those bounds, of which only `inside` has mask bytes of 0.
inline void select_by_mask(ImageDoc& doc, const Rect& bounds, const Rect& inside) {
    doc.outlines.emplace_back().selected = true;
    doc.mask_display_on = true;
    doc.mask_rect = bounds;
    edit_runs(doc.canvas, inside, [](std::span<Pixel> run, int, int) {
        for (Pixel& pixel : run) pixel = with_mask(pixel, 0);
    });
}

}  // namespace velloro
