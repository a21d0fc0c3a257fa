/*
 * Runs a filter module over an image. The module and the program share one FilterRecord: the
 * module writes there which rectangles and planes it wants next, and the program answers with
 * pointers to filled buffers. After the parameters, prepare and start calls, FilterCycles repeats
 * check, fill, continue and write back until the module asks for nothing more. The edit is
 * committed only if all of that succeeds, and rolled back otherwise.
 */
#include "engine/files/planes.h"
#include "engine/files/plugins/modules.h"
#include "engine/files/plugins/plugin_edit.h"
#include "engine/image/tile_pool.h"
#include "engine/image/undo.h"
#include "resources/common.h"
#include "resources/files/plugins.h"

namespace velloro {
namespace {

// Pixels that a module has asked for, with the planes of a pixel side by side.
struct Request {
    // The rectangle excludes its bottom and right edges, but high_plane is included. Planes 0 to 2
    // of a rectangle 10 wide and 4 high make 3 planes, 30 bytes a row and 120 bytes in all.
    Rect rect;
    int low_plane = 0;
    int high_plane = 0;

    int planes() const { return high_plane - low_plane + 1; }
    int64_t size() const { return rect.area() * planes(); }
    int32_t row_bytes() const { return rect.empty() ? 0 : rect.width() * planes(); }

    friend bool operator==(const Request&, const Request&) = default;
};

// Accepts an empty rectangle whatever its planes, a single plane up to mask_plane, or exactly
// planes 0 to 2. A reversed range such as 2 to 0 counts as -1 planes and is refused by the last
// test.
Result<void> check_request(const Request& request, const Rect& image) {
    if (request.rect.empty()) return {};
    const bool one_plane = request.planes() == 1;
    if (!image.contains(request.rect) || (one_plane && (request.low_plane < 0 || request.low_plane > mask_plane))) {
        return report_plugin_error(velloro_bad_request);
    }
    if (!one_plane && (request.low_plane != 0 || request.high_plane != 2)) return Message::plugin_bad_planes;
    return {};
}

struct Buffer {
    Request holds;
    Bytes bytes;

    // read_row(y, x, pixels) gives the pixels.
    template <class ReadRow>
    void fill(const Request& request, ReadRow read_row) {
        // Set for an empty request too, so that write_back does not take the previous rectangle
        // for the current one.
        holds = request;
        if (request.rect.empty()) return;
        // The buffer only grows. Growing may move it, so pointers into it must be fetched after
        // filling.
        bytes.resize(std::max<size_t>(bytes.size(), request.size()));
        std::vector<Pixel> row(request.rect.width());
        uint8_t* sample = bytes.data();
        for (int y = request.rect.top; y < request.rect.bottom; ++y) {
            read_row(y, request.rect.left, row);
            for (const Pixel pixel : row) {
                for (int plane = request.low_plane; plane <= request.high_plane; ++plane)
                    *sample++ = plane_of(pixel, plane);
            }
        }
    }
};

VelloroPoint module_point(Point p) { return {static_cast<int16_t>(p.v), static_cast<int16_t>(p.h)}; }

void set_colour(Pixel colour, VelloroColour& words, std::span<uint8_t> bytes) {
    // Multiplying by 257 stretches 8 bits over the full 16-bit range: 255 becomes 65535 and 128
    // becomes 32896.
    const auto word = [&](int plane) { return static_cast<uint16_t>(plane_of(colour, plane) * 257); };
    words = {word(0), word(1), word(2)};
    for (int plane = 0; plane < 3; ++plane) bytes[plane] = plane_of(colour, plane);
}

FilterRecord make_filter_record(const PluginEdit& edit, const PluginHost& host) {
    const ImageDoc& doc = edit.doc();
    const VelloroPoint top_left = module_point(edit.rect().top_left());
    const VelloroPoint bottom_right = module_point(edit.rect().bottom_right());
    // Zeroes every field first, so whatever is not set below starts as 0.
    FilterRecord record{};
    ModuleRun::introduce_host(record);
    record.imageSize = module_point(edit.pixels().bounds().bottom_right());
    record.planes = 3;
    record.filterRect = {top_left.v, top_left.h, bottom_right.v, bottom_right.h};
    set_colour(host.background, record.background, record.backColor);
    set_colour(host.foreground, record.foreground, record.foreColor);
    record.maxSpace = memory_for_modules();
    record.isFloating = edit.extent().on_floater;
    record.haveMask = !edit.extent().rectangular;
    record.autoMask = edit.extent().is_mask();
    record.imageMode = velloro_mode_rgb;
    record.imageHRes = record.imageVRes = real_to_fixed(doc.resolution);
    record.floatCoord = module_point(doc.selection_rect.top_left());
    record.wholeSize = module_point(doc.bounds().bottom_right());
    return record;
}

// The cycles of request, continue and writing back.
class FilterCycles {
public:
    // The limit is copied here, so maxSpace must have its final value before construction; what
    // the module does to the field later has no effect on the checks.
    FilterCycles(ModuleRun& run, FilterRecord& record, PluginEdit& edit)
        : run_(run), record_(record), edit_(edit), max_space_(record.maxSpace) {}

    Result<void> run_all() {
        for (;;) {
            const Request in{rect_of(record_.inRect), record_.inLoPlane, record_.inHiPlane};
            const Request out{rect_of(record_.outRect), record_.outLoPlane, record_.outHiPlane};
            const Request mask{record_.haveMask ? rect_of(record_.maskRect) : Rect{}, mask_plane, mask_plane};
            // Three empty rectangles are how the module says that it is done. If the start call
            // leaves them so, there is no continue call at all.
            if (in.rect.empty() && out.rect.empty() && mask.rect.empty()) return {};
            // Must come before supply, which reads the image and sizes the buffers without any
            // checks of its own.
            if (Result<void> room = make_room({in, out, mask}); !room) return room;
            supply(in, out, mask);
            // After a failure or a stop, the output of this cycle is not written back.
            if (Result<void> next = run_.call_unless_stopped(velloro_filter_continue, &record_); !next) return next;
            write_back();
        }
    }

private:
    Result<void> make_room(std::initializer_list<Request> requests) {
        int64_t size = 0;
        for (const Request& request : requests) {
            if (Result<void> checked = check_request(request, edit_.pixels().bounds()); !checked) return checked;
            size += request.size();
        }
        if (size > max_space_) return report_plugin_error(velloro_bad_request);
        // Asks only for the shortfall: with 5 MB needed, 1 MB claimed and 3 MB free, that is 1 MB.
        // The figure is negative when there is enough already.
        release_tile_memory(size - claim_.bytes() - FreeMem());
        // The claim grows to the largest cycle so far and is never reduced between cycles.
        if (size > claim_.bytes() && !claim_.resize(size)) return Message::out_of_memory;
        return {};
    }

    void supply(const Request& in, const Request& out, const Request& mask) {
        const auto read_earlier = [&](int y, int x, std::span<Pixel> row) {
            read_pixel_row_preferring_undo(edit_.doc(), y, x, row);
        };
        // The mask and the input are read again only when the request differs from the one their
        // buffer holds.
        if (mask != mask_.holds) mask_.fill(mask, read_earlier);
        if (in != in_.holds) in_.fill(in, read_earlier);
        // Filled anew in each cycle, from the pixels being edited. The whole rectangle is written
        // back later, so samples that the module leaves alone must hold the current values.
        out_.fill(out, [&](int y, int x, std::span<Pixel> row) { read_pixel_row(edit_.pixels(), y, x, row); });
        record_.maskData = mask_.bytes.data();
        record_.maskRowBytes = mask.row_bytes();
        record_.inData = in_.bytes.data();
        record_.inRowBytes = in.row_bytes();
        record_.outData = out_.bytes.data();
        record_.outRowBytes = out.row_bytes();
    }

    // By now the record holds the next request, so the buffer says what was filled.
    void write_back() {
        const Request& out = out_.holds;
        if (out.rect.empty()) return;
        std::vector<Pixel> row(out.rect.width());
        const uint8_t* sample = out_.bytes.data();
        for (int y = out.rect.top; y < out.rect.bottom; ++y) {
            // The pixels are read first so that planes outside the request survive; a request for
            // plane 1 alone replaces just that one.
            read_pixel_row(edit_.pixels(), y, out.rect.left, row);
            for (Pixel& pixel : row) {
                for (int plane = out.low_plane; plane <= out.high_plane; ++plane) set_plane(pixel, plane, *sample++);
            }
            edit_.write_row(y, out.rect.left, row);
        }
        if (out.low_plane == mask_plane) edit_.doc().mask_full_rebuild = true;
    }

    ModuleRun& run_;
    FilterRecord& record_;
    PluginEdit& edit_;
    int64_t max_space_;
    MemoryClaim claim_;
    Buffer in_, out_, mask_;
};

Result<void> filter(ModuleRun& run, FilterRecord& record, PluginEdit& edit) {
    // A failure in either of these calls returns before the start call, and so without a finish
    // call.
    for (const int selector : {velloro_filter_parameters, velloro_filter_prepare}) {
        if (Result<void> called = run.call(selector, &record); !called) return called;
    }
    const int32_t buffer_space = std::max(record.bufferSpace, 0);
    const std::optional<MemoryClaim> module_memory = claim_memory(buffer_space);
    // What the module wants for itself comes off what the buffers may use: 100 MB with a
    // bufferSpace of 30 MB leaves 70 MB. A negative bufferSpace counts as 0.
    record.maxSpace = subtract_saturated(record.maxSpace, buffer_space);
    FilterCycles cycles(run, record, edit);  // its buffers outlast the last call
    if (Result<void> started = run.call(velloro_filter_start, &record); !started) return started;

    // Set up only once the start call has succeeded. It runs on success and failure alike, after
    // the commit, and its own result is ignored.
    const AtScopeEnd finish([&] { (void)run.call(velloro_filter_finish, &record); });
    const Result<void> result = cycles.run_all();
    if (result) edit.commit(record.autoMask);
    return result;
}

}  // namespace

Result<void> run_filter_plugin(ImageDoc& doc, VelloroEntryPoint* entry, ModuleState& state, const PluginHost& host) {
    Result<PluginEdit> edit = PluginEdit::begin(doc, *host.progress);
    if (!edit) return edit.failure();

    ModuleRun run(entry, state, host, Message::filtering);
    FilterRecord record = make_filter_record(*edit, host);
    record.parameters = state.parameters;
    const Result<void> result = filter(run, record, *edit);
    if (!result) edit->roll_back();
    // Kept after a failure too, so that the next run gets the parameters as the module last left
    // them.
    state.parameters = record.parameters;
    return result;
}

}  // namespace velloro
