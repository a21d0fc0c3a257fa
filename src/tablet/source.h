// Where the driver's samples come from.
#pragma once

#include <memory>

#include "tablet/tablet.h"

namespace velloro {

// It writes into the record that it was opened with, and closes when it goes.
class TabletSource {
public:
    explicit TabletSource(TabletRecord& record) : record(record) {}
    TabletSource(const TabletSource&) = delete;
    virtual ~TabletSource() = default;

    virtual bool read_sample() = 0;
    virtual void start_sampling() {}
    virtual void stop_sampling() {}
    virtual void suspend() {}
    virtual void resume() {}

protected:
    TabletRecord& record;
};

// Each gives null, and leaves the record alone, when the machine has no such source.
std::unique_ptr<TabletSource> open_vendor_source(TabletRecord& record);
std::unique_ptr<TabletSource> open_wintab_source(TabletRecord& record);
std::unique_ptr<TabletSource> open_pen_windows_source(TabletRecord& record);
std::unique_ptr<TabletSource> open_mouse_source(TabletRecord& record);

// The main screen, in global coordinates: they move with the frame.
Rect global_screen_rect();

inline constexpr uint8_t valid_screen_status = TabletStatus::valid | TabletStatus::screen_coordinates;

inline int limit_pressure(int pressure, int levels) { return std::clamp(pressure, 0, std::max(levels - 1, 0)); }

}  // namespace velloro
