// A vendor's tablet module that has three samples each time sampling starts.
#include <cstring>

#include "tablet/vendor_interface.h"

namespace velloro {

static int next_sample = 0;

void VelloroIdent(char* text) { std::strcpy(text, "velloro"); }
void VelloroMode(TabletVendorMode mode) { next_sample = mode == TabletVendorMode::sampling_starts ? 0 : 3; }
void GetVelloroInfo(TabletVendorInfo* info) { *info = {{0, 0, 5000, 4000}, {0, 0, 1280, 800}, 256}; }

#ifndef INCOMPLETE
int16_t GetVelloroData(TabletVendorSample* sample) {
    const TabletVendorSample samples[] = {
        {100, 200, 1, 999, {}, 1, 1}, {30, 50, 2, -5, {}, -1, 1}, {0, 0, 3, 0, {}, 0, 0}};
    if (next_sample == 3) return -1;
    *sample = samples[next_sample++];
    return 0;
}
#endif

}  // namespace velloro
