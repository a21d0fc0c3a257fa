/*
 * Keeps the shared record of the clone source: choosing a source arms the offset, the next dab
 * fixes it, and closing that source clears the record so that no pointer to it remains.
 */
#include "engine/brush/clone_source.h"

namespace velloro {

void set_clone_point(ImageDoc& source, Point point) {
    CloneState& clone = clone_state();
    clone.clone_source_doc = &source;
    clone.clone_point = point;
    clone.clone_offset_armed = true;
    clone.clone_aligned = false;
    clone.tracing_paper_shown = false;
}

void set_aligned_clone_source(ImageDoc& source) {
    CloneState& clone = clone_state();
    clone.clone_source_doc = &source;
    clone.clone_offset = {};
    clone.clone_offset_armed = true;
    clone.clone_aligned = true;
}

void forget_clone_source(const ImageDoc& closing) {
    if (clone_state().clone_source_doc == &closing) clone_state() = {};
}

void fix_clone_offset(Point dab_centre) {
    CloneState& clone = clone_state();
    if (!clone.clone_offset_armed) return;
    // With the clone point at h = 100 and the first dab at 30 the offset is 70, so a dab at 40
    // reads from 110.
    clone.clone_offset = clone.clone_base_offset = clone.clone_aligned ? Point{} : clone.clone_point - dab_centre;
    clone.clone_offset_armed = false;
}

}  // namespace velloro
