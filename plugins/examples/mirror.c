/* A menu plug-in: it turns the selection from left to right. */
#include <string.h>

#include "velloro_plugin.h"

VELLORO_EXPORT const VelloroBlock* PI_QueryMenu(const VelloroWindow* frame) {
    static const struct {
        VelloroMenuHead head;
        VelloroMenuItem items[1];
    } menu = {{.count = 1}, {{.present = 1, .text = "Mirror", .ordinal = 1}}};
    /* Both structures are static because the caller receives their addresses and reads them after
       the return. */
    static const VelloroBlock block = {sizeof menu, &menu};
    return &block;
}

VELLORO_EXPORT uint16_t ORDINAL1(const VelloroWindow* frame, uint16_t command, uint32_t slots, uint32_t foreground,
                                 uint32_t background) {
    /* Slots of 0x00050002 mean source 2 and destination 5. */
    const intptr_t source = slots & 0xFFFF, destination = slots >> 16;
    SlotDescriptor size;
    if (!frame->send_message(velloro_describe_slot, source, (intptr_t)&size)) return 0;

    frame->send_message(velloro_begin_progress, (intptr_t) "Mirroring…", size.height);
    /* Both slots start at row 0 and move on by one with each velloro_next_row, so the loop must
       ask each of them once per pass to keep the rows paired. */
    frame->send_message(velloro_open_rows, source, 0);
    frame->send_message(velloro_open_rows, destination, 0);
    int stopped = 0;
    for (int y = 0; y < size.height && !stopped; ++y) {
        const uint8_t* in = (const uint8_t*)frame->send_message(velloro_next_row, source, 0);
        uint8_t* out = (uint8_t*)frame->send_message(velloro_next_row, destination, 0);
        /* Whole pixels of three bytes are moved, which keeps red, green and blue in order. At a
           width of 4, pixel 0 comes from pixel 3. */
        for (int x = 0; x < size.width; ++x) memcpy(out + 3 * x, in + 3 * (size.width - 1 - x), 3);
        stopped = frame->send_message(velloro_step_progress, 0, y + 1) != 0;
    }
    /* A stopped run comes through here as well, so the rows are closed and the progress display
       ended either way. */
    frame->send_message(velloro_close_rows, source, 0);
    frame->send_message(velloro_close_rows, destination, 0);
    frame->send_message(velloro_end_progress, 0, 0);
    /* Stopping gives 0, which makes the program take back the rows already written. */
    return !stopped;
}
