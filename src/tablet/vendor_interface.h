// What a vendor's tablet module exports. It is a shared object in the program's folder, named *.so or *.drv.
#pragma once

#include <cstdint>

namespace velloro {

// In screen pixels, or in tablet units.
struct TabletVendorRect {
    int16_t left, top, right, bottom;
};

struct TabletVendorInfo {
    TabletVendorRect tablet_rect;
    TabletVendorRect screen_rect;
    int16_t levels;
};

struct TabletVendorSample {
    int16_t x, y;
    int16_t counter;
    int16_t pressure;
    int16_t extra[2];
    int8_t state;  // -1 near, in screen pixels; 0 no pen; otherwise near
    int8_t button;
};

enum class TabletVendorMode : int16_t { opened, closed, sampling_starts, sampling_stops };

inline constexpr int vendor_ident_size = 256;

extern "C" {
void VelloroIdent(char* text);  // writes "VELLORO", in any letter case
void VelloroMode(TabletVendorMode mode);
void GetVelloroInfo(TabletVendorInfo* info);
int16_t GetVelloroData(TabletVendorSample* sample);  // below 0 when there is no new sample
}

}  // namespace velloro
