/* A filter module: red becomes green, green blue, and blue red. It works in bands of rows. */
#include "velloro_plugin.h"

VELLORO_ENTRY(_8BFM, 1, "Rotate Colours", "Examples");

enum { band_rows = 16 };

/* Below the last row the band is empty, which ends the run. */
static void request_band(FilterRecord* record, int top) {
    VelloroRect band = record->filterRect;
    band.top = (int16_t)top;
    if (top + band_rows < band.bottom) band.bottom = (int16_t)(top + band_rows);
    record->inRect = record->outRect = band;
    record->inLoPlane = record->outLoPlane = 0;
    record->inHiPlane = record->outHiPlane = 2;
}

static void filter_band(FilterRecord* record) {
    const VelloroRect band = record->outRect;
    for (int y = 0; y < band.bottom - band.top; ++y) {
        const uint8_t* in = (const uint8_t*)record->inData + y * record->inRowBytes;
        uint8_t* out = (uint8_t*)record->outData + y * record->outRowBytes;
        for (int x = band.left; x < band.right; ++x, in += 3, out += 3) {
            out[0] = in[2];
            out[1] = in[0];
            out[2] = in[1];
        }
    }
    record->progressProc(band.bottom - record->filterRect.top, record->filterRect.bottom - record->filterRect.top);
    record->abortProc(); /* the program ends the run if the user has asked it to */
    request_band(record, band.bottom);
}

VELLORO_EXPORT void ENTRYPOINT1(int16_t selector, void* record, intptr_t* data, int16_t* result) {
    FilterRecord* filter = record;
    if (selector == velloro_filter_start) request_band(filter, filter->filterRect.top);
    if (selector == velloro_filter_continue) filter_band(filter);
}
