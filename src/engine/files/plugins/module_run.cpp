/*
 * Calls a module's entry point and serves the callbacks that the module makes meanwhile. The
 * callbacks are static and are not told which run they belong to, so they find it through
 * current_run, which a ModuleRun sets when it is constructed. A stop that ps_test_abort notices is
 * stored in the run, and call_unless_stopped turns it into a failure once the module has returned.
 */
#include "engine/files/plugins/module_run.h"

#include "engine/image/tile_pool.h"
#include "resources/common.h"
#include "resources/files/plugins.h"

namespace velloro {
namespace {

constexpr int64_t kept_free = 128 * 1024;
constexpr int64_t most_module_memory = int64_t{1} << 30;
constexpr int newest_host_version = 9;

ModuleRun* current_run = nullptr;

}  // namespace

Failure report_plugin_error(int result) {
    switch (result) {
    case velloro_out_of_memory: return {Message::out_of_memory};
    case velloro_acquire_bad_parameters:
    case velloro_filter_bad_parameters:
    case velloro_export_bad_parameters: return {Message::plugin_bad_parameters};
    case velloro_no_scanner: return {Message::plugin_no_scanner};
    case velloro_scanner_problem: return {Message::plugin_scanner_problem};
    case velloro_export_bad_mode: return {Message::plugin_bad_mode};
    // An unlisted positive code gives a failure without a message; a negative one is reported with
    // its number.
    default: return result > 0 ? Failure{} : Failure{Message::plugin_failed, std::to_string(result)};
    }
}

int32_t memory_for_modules() {
    return static_cast<int32_t>(
        std::clamp<int64_t>(FreeMem() + tile_memory_available() - kept_free, 0, most_module_memory));
}

ModuleRun::ModuleRun(VelloroEntryPoint* entry, ModuleState& state, const PluginHost& host, TextId progress_title)
    : entry_(entry), state_(state), host_(host), progress_title_(progress_title), as_current_(current_run, this) {}

Result<void> ModuleRun::call(int selector, void* record) {
    const PluginFolderScope folder(host_);
    // A module that never touches its result therefore counts as having succeeded.
    int16_t result = 0;
    entry_(static_cast<int16_t>(selector), record, &state_.data, &result);
    if (result != 0) return report_plugin_error(result);
    return {};
}

Result<void> ModuleRun::call_unless_stopped(int selector, void* record) {
    const Result<void> result = call(selector, record);
    // A stop outranks whatever the module returned, be it success or an error code.
    return aborted_ ? Failure{} : result;
}

int32_t ModuleRun::ps_test_abort() {
    if (!current_run || !current_run->host_.progress->stop_requested()) return 0;
    current_run->aborted_ = true;
    return 255;
}

void ModuleRun::ps_progress(int32_t done, int32_t total) {
    if (!current_run) return;
    Progress& progress = *current_run->host_.progress;
    // Progress begins with the module's first report, so a module that never reports does not
    // begin any.
    if (!current_run->progress_) current_run->progress_.emplace(progress, current_run->progress_title_);
    progress.step(done, total);
}

// The word behind data carries the question in and the answer out.
void ModuleRun::myhostcallback(int16_t selector, intptr_t* data) {
    switch (selector) {
    case velloro_host_version: *data = *data >= 0 && *data <= newest_host_version; break;
    case velloro_host_recognition: *data = static_cast<int32_t>(*data) ^ VELLORO_HOST_CODE; break;
    case velloro_host_query: *data = 2; break;
    case velloro_host_display_pixels: {
        // Here the word holds the address of a request, which the result then replaces.
        const auto* request = reinterpret_cast<const VelloroDisplayRequest*>(*data);
        *data = myDisplayProc(request->source, &request->srcRect, request->dstRow, request->dstCol, request->context);
        break;
    }
    default: *data = velloro_unsupported;
    }
}

// What lies outside the map or the surface is left out.
int16_t ModuleRun::myDisplayProc(const PSPixelMap* source, const VelloroLongRect* rect, int32_t row, int32_t column,
                                 VelloroSurface* surface) {
    if (source->imageMode != velloro_mode_rgb || !surface) return velloro_unsupported;
    const VelloroLongRect& bounds = source->bounds;
    const int64_t down = int64_t{row} - rect->top, across = int64_t{column} - rect->left;
    // The last term keeps y + down from going below 0, as the height does at the other end. If
    // nothing is left, top is not below bottom and the loop does not run.
    const int64_t top = std::max<int64_t>({rect->top, bounds.top, -down});
    const int64_t bottom = std::min<int64_t>({rect->bottom, bounds.bottom, surface->height - down});
    const int64_t left = std::max<int64_t>({rect->left, bounds.left, -across});
    const int64_t right = std::min<int64_t>({rect->right, bounds.right, surface->width - across});
    const int64_t plane = source->planeBytes;
    for (int64_t y = top; y < bottom; ++y) {
        for (int64_t x = left; x < right; ++x) {
            const uint8_t* red = static_cast<const uint8_t*>(source->baseAddr) + (y - bounds.top) * source->rowBytes +
                                 (x - bounds.left) * source->colBytes;
            // The three colours of a pixel lie planeBytes apart, which covers both interleaved and
            // separate planes.
            surface->pixels[(y + down) * surface->rowPixels + x + across] =
                make_pixel(red[0], red[plane], red[2 * plane], 255);
        }
    }
    return 0;
}

}  // namespace velloro
