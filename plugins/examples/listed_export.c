/* An export module. The program lists these in its File menu, but never runs them. */
#include "velloro_plugin.h"

VELLORO_ENTRY(_8BEM, 1, "Example Export", "");

VELLORO_EXPORT void ENTRYPOINT1(int16_t selector, void* record, intptr_t* data, int16_t* result) {
    *result = velloro_export_bad_mode;
}
