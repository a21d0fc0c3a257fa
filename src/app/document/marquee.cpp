/*
 * Draws the marching ants and moves them on in idle time. idle_current_document() advances the
 * phase in the shared state and calls redraw_marquee(), which ends in draw_marquee() to frame a
 * rectangle or draw outlines. From the construction of a TrackingMarquee until its end(),
 * draw_marquee() draws nothing and the marquee is inverted onto the picture instead.
 */
#include "app/document/marquee.h"

#include "app/document/ants_cover.h"
#include "app/document/documents.h"
#include "app/document/outline_services.h"
#include "app/document/redraw.h"
#include "app/document/tools.h"
#include "engine/image/selection.h"
#include "engine/view/view_mapping.h"
#include "kit/drawing.h"
#include "resources/document/window.h"

namespace velloro {
namespace {

constexpr int phase_count = 8;
constexpr Tick ticks_between_steps = 4;
constexpr Pixel cut_out_colour = 0xFF0000;

struct MarqueeState {
    int marquee_phase = 0;
    Tick marquee_last_tick = 0;
    bool tracking = false;  // a TrackingMarquee stands in for the ants
};

MarqueeState state;

// Null sends the callers to the plain frame of the selection rectangle.
const OutlineList* floater_outlines(const ImageDoc& doc) {
    return doc.floater && doc.floater_has_outlines && !doc.floater->outlines.empty() ? &doc.floater->outlines : nullptr;
}

bool selection_animates(const ImageDoc& doc) {
    if (doc.rect_selection_on) return true;
    // A mask shown as a tint has no ants. With the outline selection tool any outline is enough
    // for them; other tools need a selection.
    if (!doc.mask_display_on || doc.mask_display_kind) return false;
    return tool_kind() == ToolKind::outline_selection ? !doc.outlines.empty() : has_selection(doc);
}

void step_marquee() {
    state.marquee_phase = (state.marquee_phase + 1) % phase_count;
    state.marquee_last_tick = TickCount();
}

// After a step at tick 100 the next is due from tick 104.
bool step_is_due() { return TickCount() >= state.marquee_last_tick + ticks_between_steps; }

// Sets up the current port, the document's or one that lies as it does, for drawing ants, and puts it back.
class AntsPen {
public:
    AntsPen(const ImageDoc& doc, int phase, TransferMode mode) : clip_(doc_content_rect(doc)) {
        RGBForeColor(black_pixel);
        RGBBackColor(white_pixel);
        PenPat(marquee_pattern(phase));
        PenMode(mode);
    }
    ~AntsPen() { PenNormal(); }

private:
    ClipScope clip_;
};

// Set bits of the pattern take the outline's colour on odd phases, and white on even ones.
AntsInks phase_inks(int phase) {
    const Pattern& pattern = marquee_pattern(phase);
    const auto ink = [&](Pixel colour) {
        return phase % 2 != 0 ? MapInk{pattern, colour, white_pixel} : MapInk{pattern, white_pixel, colour};
    };
    return {.plain = ink(black_pixel), .cut_out = ink(cut_out_colour)};
}

// In an enlarged view most of the frame may lie far outside the window.
void frame_selection(const ImageDoc& doc, const Rect& rect) {
    // Cutting the frame one pixel outside the content puts the cut edges where the clip hides
    // them, so no false side appears at the window's border.
    FrameRect(rect_doc_to_window(doc, rect).intersect(doc_content_rect(doc).inset(-1, -1)));
}

}  // namespace

const Pattern& marquee_pattern(int phase) {
    static const std::vector<Pattern> marquee_patterns = get_pattern_list(Patterns::marquee);
    // Throws for a phase beyond the list.
    return marquee_patterns.at(phase);
}

void redraw_marquee() {
    if (!current_doc()) return;
    const PortScope port(window_of(*current_doc()));
    draw_marquee(state.marquee_phase, AntsDrawing::through_cover);
}

void draw_marquee(int phase, AntsDrawing drawing) {
    const ImageDoc* doc = current_doc();
    if (!doc || state.tracking || !selection_animates(*doc)) return;
    const AntsPen pen(*doc, phase, TransferMode::copy);
    // A rectangular selection uses the floater's outlines, if it has any; a mask uses the
    // document's own.
    const OutlineList* outlines = doc->rect_selection_on ? floater_outlines(*doc) : &doc->outlines;
    if (!outlines) return frame_selection(*doc, doc->selection_rect);
    // The floater's outlines are relative to its corner, so they are shifted to where it lies; the
    // document's need no shift.
    const Point offset = doc->rect_selection_on ? doc->selection_rect.top_left() : Point{};
    if (drawing == AntsDrawing::every_outline) {
        outline_services().draw_outline_list_in_view(*outlines, offset, phase_inks(phase));
    } else {
        paint_ants(*doc, *outlines, offset, phase_inks(phase));
    }
}

Tick idle_current_document() {
    constexpr Tick for_rectangle = 3, for_outlines = 10, for_nothing = 30;
    ImageDoc* doc = current_doc();
    if (!doc) return for_nothing;
    const PortScope port(current_doc_window());
    // The tool gets its idle time even without a selection, and before the test below, so that the
    // test sees what the tool may have changed.
    current_tool().idle(*doc);
    if (!selection_animates(*doc)) return for_nothing;
    if (step_is_due()) {
        step_marquee();
        redraw_marquee();
    }
    // Outlines ask for a call only every 10 ticks and so step more slowly than step_is_due() would
    // allow.
    return doc->rect_selection_on && !floater_outlines(*doc) ? for_rectangle : for_outlines;
}

TrackingMarquee::TrackingMarquee(const ImageDoc& doc) : doc_(doc) {
    // Set before the update, so that the ants are not drawn again with the picture. Inversion then
    // starts from a picture without them.
    state.tracking = true;
    if (doc.rect_selection_on) inval_doc_rect(doc, doc.selection_rect);
    update_doc_window(doc);
}

void TrackingMarquee::draw() {
    if (shown_ == doc_.selection_rect && !step_is_due()) return;
    // Inverting erases only with the same rectangle and phase as before, so this must come before
    // the step and before shown_ changes.
    erase();
    step_marquee();
    shown_ = doc_.selection_rect;
    invert();
}

void TrackingMarquee::erase() {
    if (shown_) invert();
    shown_.reset();
}

// Must be called when the drag is over: there is no destructor to do it, and until then the ants
// stay away.
void TrackingMarquee::end() {
    erase();
    state.tracking = false;
}

void TrackingMarquee::invert() const {
    const PortScope port(window_of(doc_));
    const AntsPen pen(doc_, state.marquee_phase, TransferMode::pat_xor);
    if (const OutlineList* outlines = floater_outlines(doc_)) {
        // Goes by shown_, since selection_rect may already have moved on when the old drawing is
        // erased.
        outline_services().draw_outline_list_offset(*outlines, {to_fixed(shown_->left), to_fixed(shown_->top)});
    } else {
        frame_selection(doc_, *shown_);
    }
}

}  // namespace velloro
