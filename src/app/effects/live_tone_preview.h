// Previews a tone table in the document's own window, for as long as it lives.
#pragma once

#include "app/document/redraw.h"
#include "engine/effects/effect.h"
#include "engine/effects/tone_table.h"
#include "engine/view/view_mapping.h"

namespace velloro {

class LiveTonePreview {
public:
    explicit LiveTonePreview(const ImageDoc& doc) : doc_(doc) {}
    LiveTonePreview(const LiveTonePreview&) = delete;
    ~LiveTonePreview() { withdraw(); }

    // The renderer maps whatever it draws, so only the target is drawn again.
    void show(const ToneTable& table, const EffectTarget& target) {
        const Rect rect = target.on_floater() ? doc_.selection_rect : target.rect;
        if (!rect.contains(shown_)) {
            withdraw();
            update_doc_window(doc_);
        }
        shown_ = rect;
        tone_preview() = {table, table == identity_tone_table()};
        inval_window_rect(doc_, rect_doc_to_window(doc_, rect));
    }

private:
    void withdraw() {
        reset_tone_table();
        inval_doc_window(doc_);
    }

    const ImageDoc& doc_;
    Rect shown_;
};

}  // namespace velloro
