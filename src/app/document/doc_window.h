// The window of one document, which it owns.
#pragma once

#include "app/document/tools.h"
#include "app/toolkit/window_object.h"
#include "kit/controls.h"

namespace velloro {

// The bands at the right and at the bottom, which hold the scroll bars and the frame's icons.
inline constexpr int scroll_band = 15;

class DocWindowObject : public WindowObject {
public:
    // Hidden, at the top left of the desk, and as large as the picture if there is room.
    explicit DocWindowObject(ImageDocPtr doc);

    ImageDoc& doc() const { return *doc_; }

    // Fits the scroll bars and the view to the window's size and the zoom level, and invalidates everything.
    void layout();
    void update_scrollbars();

    // Resizes the window so that it shows that many window pixels of the picture, as far as the desk allows.
    void resize_content(Point size);

    void update() override;
    void drag(const EventRecord& event) override;
    void grow(const EventRecord& event) override;
    void zoom(bool zoom_out) override;
    void close() override;

    void content_click(const EventRecord& event) override;
    Tick idle(const EventRecord& event) override;
    void mouse_up(const EventRecord& event) override;
    void adjust_cursor(const EventRecord& event) override;
    MouseRegion mouse_region(Point local, bool over_window) override;

private:
    bool is_current() const;
    Rect best_zoom_rect() const;
    void track_scrollbar(const ControlHit& hit, Point press);
    void send_to_tracking(const std::function<void(const EventRecord&)>& step, EventRecord event) const;

    ImageDocPtr doc_;
    ControlHandle vertical_bar_;
    ControlHandle horizontal_bar_;
    Tracking tracking_;
};

// Null for a document without a window.
DocWindowObject* window_object_of(const ImageDoc& doc);

}  // namespace velloro
