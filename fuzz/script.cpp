/*
 * Reads the input as session info, then again from its start as a script stream whose records
 * drive a playback mapping.
 */
#include "engine/libraries/playback_mapping.h"
#include "engine/libraries/script_stream.h"

using namespace velloro;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    read_session_info({data, size});

    ScriptStream stream({data, size});
    PlaybackMapping mapping;
    while (const std::optional<ScriptRecordHeader> header = stream.read_header()) {
        if (!header->known()) {
            // The payload has to be passed over, or the next header would be read from inside it.
            stream.skip_record_payload(*header);
        } else if (std::optional<ScriptRecord> record = stream.read_record(*header)) {
            // Records of other kinds rescale an empty rectangle. A mapping record's own rectangle
            // goes through the mapping in force before it, and the result then defines the new
            // one.
            const Rect rect = mapping.rescale_short_rect(record->kind == ScriptKind::mapping ? record->rect() : Rect{});
            if (record->kind == ScriptKind::mapping) mapping = PlaybackMapping(rect, Rect::of_size(640, 480));
            mapping.rescale_selected_contours(record->outlines);
            while (record->has_more()) mapping.rescale_stroke_point({record->fixed(), record->fixed()});
        }
    }
    return 0;
}
