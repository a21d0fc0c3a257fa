/* An acquire module: a chart that grows redder to the right and greener downwards.
   Entry 1 hands it over row by row. Entry 2 hands it over column by column, as a drum scanner would. */
#include <string.h>

#include "velloro_plugin.h"

VELLORO_ENTRY(_8BAM, 1, "Colour Chart", "");
VELLORO_ENTRY(_8BAM, 2, "Colour Chart, by Columns", "");

enum { width = 256, height = 160 };

static void start(AcquireRecord* record, int by_columns) {
    /* \14 is octal for 12, the length byte for the name's twelve characters. The closing zero is
       copied too, 14 bytes in all. */
    static const char name[] = "\14Colour Chart";
    memcpy(record->filename, name, sizeof name);
    record->imageMode = velloro_mode_rgb;
    record->depth = 8;
    record->planes = 3;
    record->needTranspose = (uint8_t)by_columns;
    /* VelloroPoint holds v before h, and v counts the lines to deliver: 160 lines of 256 samples
       by rows, or 256 lines of 160 by columns. */
    record->imageSize = by_columns ? (VelloroPoint){width, height} : (VelloroPoint){height, width};
}

/* Each call hands over one line. theRect.bottom carries the position between calls: it must be 0
   at the first, and each block's bottom is the number of the next line. */
static void deliver_line(AcquireRecord* record) {
    /* Static because record->data still points here after the return. The width of 256 is the
       longer side, so it holds a line of either kind. */
    static uint8_t samples[width][3];
    const int16_t line = record->theRect.bottom;
    record->progressProc(line, record->imageSize.v);
    if (line == record->imageSize.v || record->abortProc()) {
        record->data = NULL;
        return;
    }
    for (int i = 0; i < record->imageSize.h; ++i) {
        /* In a transposed run the line number is the picture's column, so line and i change places
           and both entries give the same chart. */
        samples[i][0] = (uint8_t)(record->needTranspose ? line : i);
        samples[i][1] = (uint8_t)(record->needTranspose ? i : line);
        samples[i][2] = 128;
    }
    record->data = samples;
    record->theRect = (VelloroRect){line, 0, (int16_t)(line + 1), record->imageSize.h};
    record->loPlane = 0;
    record->hiPlane = 2;
    /* The three samples of a pixel lie together, so plane p of pixel i is at byte 3 * i + p. */
    record->colBytes = 3;
    record->planeBytes = 1;
}

static void run(int16_t selector, AcquireRecord* record, int by_columns) {
    if (selector == velloro_acquire_start) start(record, by_columns);
    if (selector == velloro_acquire_continue) deliver_line(record);
}

VELLORO_EXPORT void ENTRYPOINT1(int16_t selector, void* record, intptr_t* data, int16_t* result) {
    run(selector, record, 0);
}
VELLORO_EXPORT void ENTRYPOINT2(int16_t selector, void* record, intptr_t* data, int16_t* result) {
    run(selector, record, 1);
}
