// What the dialogs of Rotate, Scale and Perspective share: while one is up, a figure with handles in the document's
// window shows where the floater will go, and the handles can be dragged.
#pragma once

#include "app/outlines/outline_view.h"
#include "app/toolkit/window_events.h"
#include "engine/effects/quad.h"

namespace velloro {

class TransformDialog {
public:
    TransformDialog(const TransformDialog&) = delete;

    // True for OK.
    bool run();

protected:
    TransformDialog(OwnedWindow window, const ImageDoc& doc);
    ~TransformDialog() = default;

    // Handles 0 to 3 are the corners; the others follow.
    static constexpr int first_side_handle = 4;
    struct Figure {
        Quad corners;
        std::optional<Quad> side_handles;
    };

    // It is asked for again after each hit and each step of a drag.
    virtual Figure figure() const = 0;
    virtual void item_hit(int item) = 0;
    virtual void drag_handle(int handle, Modifiers modifiers) = 0;
    virtual bool accept() { return true; }  // may refuse OK

    // For drag_handle: until the release, calls move with the press and each new place, in the document's pixels.
    void follow_mouse(const std::function<void(RealPoint press, RealPoint mouse)>& move);

    // Ends the dialog as OK does.
    void finish() { finished_ = true; }

    // What the field holds, if that is a number in the range. There is no alert.
    std::optional<double> typed_number(int item, double minimum, double maximum) const;

    DialogPtr dialog() const { return window_.get(); }

private:
    std::vector<Rect> handle_squares() const;
    void show_figure();
    void repaint_window();
    void take_press(const EventRecord& event);

    OwnedWindow window_;
    const ImageDoc& doc_;
    RubberFigure rubber_;
    Point press_;  // in the document's window
    bool finished_ = false;
};

// The three dialogs, on a document with a floater. They give nothing for Cancel.
std::optional<float> run_rotate_dialog(const ImageDoc& doc);  // degrees

struct ScalePercentages {
    float horizontal;
    float vertical;
};
std::optional<ScalePercentages> run_scale_dialog(const ImageDoc& doc);

struct QuadChoice {
    Quad corners;
    bool quality;
};
std::optional<QuadChoice> run_quad_transform_dialog(const ImageDoc& doc);

}  // namespace velloro
