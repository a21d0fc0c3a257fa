// The tablet driver as the program sees it: a record that holds the newest sample of the pen.
#pragma once

#include <string_view>

#include "base/geometry.h"
#include "base/resource_ids.h"

namespace velloro {

inline constexpr std::string_view tablet_driver_name = ".Wacom";
inline constexpr int tablet_record_status_code = 20;
inline constexpr OSType tablet_signature = os_type("TBLT");

inline constexpr uint8_t tablet_reports_tilt = 2;  // a capability

namespace TabletStatus {
inline constexpr uint8_t no_pen = 0;
inline constexpr uint8_t valid = 0x80;
inline constexpr uint8_t validity_bits = 0xC0;
inline constexpr uint8_t screen_coordinates = 0x20;  // x and y are global already, and there is no pressure
}  // namespace TabletStatus

struct TabletRecord {
    OSType signature = 0;
    uint8_t capabilities = 0;
    int levels = 0;  // of pressure
    uint8_t status = TabletStatus::no_pen;
    int threshold = 0;  // pressures up to this count as none
    bool button = false;
    int pressure = 0;               // 0 to levels - 1
    int32_t counter = 0;            // the sample's time, in ticks
    uint16_t counter_fraction = 0;  // of the tick, in 65536ths, from a source that knows it
    int32_t x = 0;                  // in tablet units
    int32_t y = 0;
    int extra[2] = {};  // a vendor module's own values
    Rect tablet_rect;
    Rect screen_rect;  // the global coordinates onto which tablet_rect maps
};

// Makes the driver known to the kit's device calls.
void register_tablet_driver();

// What the program found when it opened the driver.
struct TabletState {
    bool tablet_present = false;
    bool tablet_has_tilt = false;
    const TabletRecord* tablet_record = nullptr;
    int ref_num = 0;
};
TabletState& tablet_state();

// Registers and opens the driver, and fills tablet_state().
void open_tablet_driver();
void close_tablet_driver();

}  // namespace velloro
