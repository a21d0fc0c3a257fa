// A slider with two ends, which edits a range of values from 0 to 255.
#pragma once

#include "kit/dialogs.h"

namespace velloro {

// The widest of the labels, in the sliders' font.
int measure_range_label_width(DialogPtr dialog, std::initializer_list<TextId> labels);

class DoubleSlider {
public:
    struct Values {
        int* low;
        int* high;
        bool* wraps = nullptr;  // for a range that may run over the ends of the track and so lie outside its own ends
    };

    // It starts with its ends at those of the track, whatever the values are. The label column is `label_width` wide.
    DoubleSlider(DialogPtr dialog, int item, TextId label, int label_width, PictureId picture, Values values);
    DoubleSlider(const DoubleSlider&) = delete;

    int item() const { return item_; }

    // Shows the values as they are now.
    void sync();

    // Follows a press until its release, writing the values. These two need the dialog's port to be current.
    void track(Point local);
    CursorId cursor_at(Point local) const;

private:
    enum class Grip { low, high, both };

    int length() const { return track_.width(); }
    Grip grip_at(int position) const;
    void move_low(int position);
    void move_high(int position);
    void move_both(int low, int high, bool inverted);
    void draw() const;

    DialogPtr dialog_;
    int item_;
    std::string label_;
    PictureId picture_;
    Values values_;
    Rect track_;
    int percent_width_;
    int low_text_left_;
    int low_ = 0;  // in pixels along the track
    int high_;
    bool inverted_ = false;
};

}  // namespace velloro
