// One run of an entry of an acquire or filter module: the calls into it, and its callbacks.
#pragma once

#include <cstring>

#include "base/scoped.h"
#include "engine/files/plugins/host.h"

namespace velloro {

// What an entry keeps from run to run.
struct ModuleState {
    intptr_t data = 0;
    void* parameters = nullptr;
};

// What to tell the user of a module's result; nothing for one above 0.
Failure report_plugin_error(int result);

// The bytes that a module may use: the free memory and what the tile pool could give back, at most 1 GB.
int32_t memory_for_modules();

inline Rect rect_of(const VelloroRect& r) { return {r.top, r.left, r.bottom, r.right}; }

// Only one runs at a time, since the callbacks carry no context.
class ModuleRun {
public:
    ModuleRun(VelloroEntryPoint* entry, ModuleState& state, const PluginHost& host, TextId progress_title);

    // Fills the fields that both kinds of record have.
    template <class Record>
    static void introduce_host(Record& record) {
        static const VelloroPlatformData platform{&plugin_frame_window()};
        record.serialNumber = 1;
        record.abortProc = ps_test_abort;
        record.progressProc = ps_progress;
        std::memcpy(record.hostSig, "QVPS", sizeof record.hostSig);
        record.hostProc = myhostcallback;
        record.platformData = &platform;
        record.displayPixels = myDisplayProc;
    }

    Result<void> call(int selector, void* record);
    // The same, but it fails silently once the module has been told that the user wants to stop.
    Result<void> call_unless_stopped(int selector, void* record);

private:
    static int32_t ps_test_abort();
    static void ps_progress(int32_t done, int32_t total);
    static void myhostcallback(int16_t selector, intptr_t* data);
    static int16_t myDisplayProc(const PSPixelMap* source, const VelloroLongRect* rect, int32_t row, int32_t column,
                                 VelloroSurface* surface);

    VelloroEntryPoint* entry_;
    ModuleState& state_;
    const PluginHost& host_;
    TextId progress_title_;
    std::optional<ProgressScope> progress_;  // from the module's first report on
    bool aborted_ = false;
    ScopedValue<ModuleRun*> as_current_;
};

}  // namespace velloro
