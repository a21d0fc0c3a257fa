/*
 * Turns typed characters into selected outlines of a document and blinks a caret where the next
 * one will go. A press ends the old run and starts a new one at the snapped point; each key then
 * sets a glyph at the run's pen, moves the pen on by the glyph's advance and appends its outlines
 * to the document's list. The run keeps a snapshot of the outline bounds, and a key or an idle
 * call first compares it with the list and ends the run if they differ. The caret is drawn by
 * inversion, so it is hidden before the pen moves.
 */
#include "app/outlines/text_tool.h"

#include "app/document/documents.h"
#include "app/document/mask_modes.h"
#include "app/document/redraw.h"
#include "app/outlines/outline_commands.h"
#include "app/outlines/outline_view.h"
#include "app/outlines/text_font.h"
#include "app/toolkit/menu_state.h"
#include "engine/image/mask.h"
#include "engine/view/view_mapping.h"
#include "kit/cursors.h"
#include "kit/session.h"
#include "resources/document/cursors.h"

namespace velloro {
namespace {

constexpr size_t max_run_glyphs = 80;
constexpr Tick caret_period = ticks_per_second / 2;

struct TypedGlyph {
    FixedPoint pen;  // where it was set
    // May be zero: backspace then takes no outlines and only moves the pen back.
    size_t outline_count;
};

// The text typed since the last press.
struct TextRun {
    FixedPoint text_pen;
    std::vector<TypedGlyph> glyphs;
    std::vector<LongRect> outline_bounds;  // of the document's outlines as the run left them
};

std::vector<LongRect> bounds_of_each(const OutlineList& list) {
    std::vector<LongRect> bounds;
    for (const Outline& outline : list) bounds.push_back(outline.bounds);
    return bounds;
}

// Renders only the new outlines, so that a key costs the same however long the line is.
void add_glyph_outlines(ImageDoc& doc, OutlineList outlines) {
    // Without a mask the old rectangle means nothing, and uniting with it would make the new one
    // too large.
    if (!doc.mask_state) doc.mask_rect = {};
    doc.mask_state = true;
    for (Outline& outline : outlines) {
        outline.selected = true;
        doc.mask_rect = doc.mask_rect.unite(rasterize_outline(doc, outline));
        inval_window_rect(
            doc, outline_window_rect(doc, outline.bounds).inset(-view_magnification(doc), -view_magnification(doc)));
    }
    // The splice empties the local list, so it has to follow the loop. It puts the glyph last,
    // where delete_last_glyph looks for it.
    doc.outlines.splice(doc.outlines.end(), outlines);
    update_menus();
}

class TextTool : public Tool {
public:
    std::optional<Tracking> press(ImageDoc& doc, const EventRecord& event) override {
        if (!font_is_loaded()) {
            SysBeep();
            return std::nullopt;
        }
        end_mode(doc);
        doc.feather_on = false;
        doc.feather_radius = 0;
        deselect_all_outlines(doc);
        enable_mask_modes();
        run_ = {.text_pen = snapped_doc_point(doc, event.where), .outline_bounds = bounds_of_each(doc.outlines)};
        show_caret(doc);
        return std::nullopt;
    }

    void adjust_cursor(ImageDoc&, const EventRecord&) override { SetCursor(Cursor::text); }

    bool key(ImageDoc& doc, const EventRecord& event) override {
        const bool deletes = Key::deletes(event.character);
        if (!deletes && event.character < ' ') return true;
        end_disturbed_run(doc);
        hide_caret(doc);
        deletes ? delete_last_glyph(doc) : type_text_char(doc, event.character);
        // The snapshot is taken again after the key's own change; otherwise the next idle call
        // would take that change for a disturbance and end the run.
        if (run_) {
            run_->outline_bounds = bounds_of_each(doc.outlines);
            show_caret(doc);
        }
        return true;
    }

    void redraw(ImageDoc& doc) override { invert_caret(doc); }

    void idle(ImageDoc& doc) override {
        end_disturbed_run(doc);
        if (run_ && TickCount() >= caret_toggle_tick_ + caret_period) caret_ ? hide_caret(doc) : show_caret(doc);
    }

    void end_mode(ImageDoc& doc) override {
        hide_caret(doc);
        run_.reset();
    }

    void double_click() override { run_font_dialog(); }

private:
    // Backspace takes the last outlines of the list, which are the run's only while nothing else has changed it.
    void end_disturbed_run(ImageDoc& doc) {
        if (run_ && run_->outline_bounds != bounds_of_each(doc.outlines)) end_mode(doc);
    }

    void type_text_char(ImageDoc& doc, char32_t character) {
        if (!font_is_loaded() || !run_ || run_->glyphs.size() == max_run_glyphs) return SysBeep();
        FixedPoint& pen = run_->text_pen;
        std::optional<Glyph> glyph = make_glyph(character, pen, text_height(doc.resolution));
        if (!glyph) return;
        if (glyph->damaged) SysBeep();
        // The pen is stored before it advances, and the outlines are counted before they are moved
        // into the document.
        run_->glyphs.push_back({pen, glyph->outlines.size()});
        pen = {add_saturated(pen.x, glyph->metrics.advance.x), add_saturated(pen.y, glyph->metrics.advance.y)};
        add_glyph_outlines(doc, std::move(glyph->outlines));
    }

    void delete_last_glyph(ImageDoc& doc) {
        if (!run_ || run_->glyphs.empty()) return;
        const TypedGlyph last = run_->glyphs.back();
        run_->glyphs.pop_back();
        run_->text_pen = last.pen;
        doc.changed = true;
        // With 7 outlines in the list and 2 in the last glyph, 5 stay. The check in key has just
        // confirmed that the list still ends with the run's outlines.
        change_outlines(doc, [&](OutlineList& list) { list.resize(list.size() - last.outline_count); });
    }

    // It reaches from an em above the baseline to a quarter of one below.
    void show_caret(const ImageDoc& doc) {
        const FixedPoint pen = run_->text_pen;
        const Fixed height = text_height(doc.resolution);
        // Vertical positions grow downwards: a pen at 100 with a height of 40 gives a line from 60
        // to 110.
        caret_ = {{{pen.x, subtract_saturated(pen.y, height)}, {pen.x, add_saturated(pen.y, height / 4)}}};
        invert_caret(doc);
        caret_toggle_tick_ = TickCount();
    }

    void hide_caret(const ImageDoc& doc) {
        invert_caret(doc);
        caret_.reset();
        caret_toggle_tick_ = TickCount();
    }

    // Inverting twice restores the picture, so one call both draws and erases. Erasing needs the
    // very ends that were drawn, which is why they are kept instead of being worked out from the
    // pen.
    void invert_caret(const ImageDoc& doc) const {
        if (!caret_) return;
        const MarkPen pen(doc, TransferMode::pat_xor, black_pattern);
        draw_path(doc, *caret_);
    }

    std::optional<TextRun> run_;
    std::optional<std::array<FixedPoint, 2>> caret_;  // its ends, while it shows
    Tick caret_toggle_tick_ = 0;
};

}  // namespace

std::unique_ptr<Tool> make_text_tool() { return std::make_unique<TextTool>(); }

}  // namespace velloro
