// The note that asks for patience with a slow flood.
#pragma once

#include "app/toolkit/dialog_helpers.h"
#include "app/toolkit/window_events.h"
#include "base/progress.h"
#include "resources/fill/bucket.h"

namespace velloro {

// Appears once it is two seconds old, and stays for as long as it lives.
class FloodNotice : public Progress {
public:
    void update(int) override {
        if (++calls_ % calls_between_looks != 0 || dialog_ || TickCount() - start_ <= 2 * ticks_per_second) return;
        dialog_ = new_centred_dialog(Dialog::flood_notice);
        ShowWindow(dialog_.get());
        force_window_update(dialog_.get());
        EventAvail(every_event);  // puts it on the screen
    }

private:
    static constexpr unsigned calls_between_looks = 64;  // at the clock

    Tick start_ = TickCount();
    unsigned calls_ = 0;
    OwnedWindow dialog_;
};

}  // namespace velloro
