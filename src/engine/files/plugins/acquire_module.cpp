/*
 * Runs an acquisition module and builds a new document from the blocks that it delivers. One
 * AcquireRecord is the shared state: the host fills it, the module changes it during the calls,
 * and the host reads it again after each one. The calls go prepare, start, continue until no data
 * comes, and finish. make_document uses what the module states at the start, and BlockStore then
 * puts each block into the canvas.
 */
#include "base/interface_resources.h"
#include "engine/files/planes.h"
#include "engine/files/plugins/modules.h"
#include "engine/image/tile_pool.h"
#include "engine/image/undo.h"
#include "resources/common.h"
#include "resources/files/plugins.h"

namespace velloro {
namespace {

constexpr int32_t plenty_of_memory = 5 << 20;

AcquireRecord make_acquire_record() {
    const int32_t available = memory_for_modules();
    AcquireRecord record{};
    ModuleRun::introduce_host(record);
    // The offer is half of a large memory and three quarters of a small one: 8 MB gives 4 MB, and
    // 4 MB gives 3 MB. The module may change it during prepare.
    record.maxData = available > plenty_of_memory ? available / 2 : available * 3 / 4;
    record.imageHRes = record.imageVRes = to_fixed(72);
    record.dirty = 1;
    record.hostModes = 1 << velloro_mode_grey | 1 << velloro_mode_rgb;
    // Starts as the identity; store_block later compares it with the orders that it knows.
    for (int16_t plane = 0; plane <= mask_plane; ++plane) record.planeMap[plane] = plane;
    record.canTranspose = 1;
    record.diskSpace = -1;
    return record;
}

// Call it after start has succeeded, when the module has filled in the mode, depth and size.
Result<ImageDocPtr> make_document(const AcquireRecord& record, const PluginHost& host) {
    if (record.depth != 8 || (record.imageMode != velloro_mode_grey && record.imageMode != velloro_mode_rgb)) {
        return Message::unsupported_acquisition;
    }
    // Extra planes bring a warning and no refusal; store_plane drops them when they come singly.
    if (record.planes > mask_plane + 1) host.warn({Message::plugin_extra_planes});
    const VelloroPoint size = record.imageSize;
    if (size.v < 1 || size.h < 1) return report_plugin_error(velloro_bad_request);

    std::string name = ByteReader(record.filename).pstring();
    if (name.empty()) name = GetIndString(Message::untitled);
    // A transposed module delivers columns as its rows, so the sides change places: 100 rows of
    // 300 make a document 300 high and 100 wide.
    ImageDocPtr doc = record.needTranspose ? new_image_doc(size.h, size.v, name) : new_image_doc(size.v, size.h, name);
    if (!doc) return Message::no_room_for_picture;
    return doc;
}

// Puts the module's blocks into the canvas. Rectangles are the module's: when transposed, its rows are columns.
class BlockStore {
public:
    BlockStore(ImageDoc& doc, const AcquireRecord& record)
        : canvas_(doc.canvas),
          record_(record),
          bounds_(Rect::of_size(record.imageSize.h, record.imageSize.v)),
          transposed_(record.needTranspose) {}

    Result<void> store_block() {
        const Rect rect = rect_of(record_.theRect);
        if (rect.empty()) return {};
        // Checked in the module's own coordinates, before the sides are exchanged, since bounds_
        // is not transposed either.
        if (!bounds_.contains(rect)) return report_plugin_error(velloro_bad_request);

        const int low = record_.loPlane, high = record_.hiPlane;
        const bool bytes_in_a_row = record_.planeBytes == 1;
        if (record_.imageMode == velloro_mode_grey) {
            store_rows(rect, false,
                       [](const uint8_t* sample, Pixel& pixel) { pixel = mask_bits | grey_pixel(*sample); });
        } else if (low == high) {
            // A block of one plane changes that byte of the pixels and leaves the others: planes 1
            // to 1 set green alone.
            store_plane(rect, low);
        } else if (low == 0 && high == 2) {
            store_pixels(rect, false, bytes_in_a_row && plane_map_begins({2, 1, 0}));
        } else if (low == 0 && high > 2 && bytes_in_a_row) {
            store_pixels(rect, true, plane_map_begins({3, 0, 1, 2}));
        } else {
            return Message::plugin_bad_planes;
        }
        return {};
    }

private:
    bool plane_map_begins(std::initializer_list<int16_t> planes) const {
        return std::equal(planes.begin(), planes.end(), record_.planeMap);
    }

    void store_pixels(const Rect& rect, bool with_mask, bool blue_first) {
        // The distance from one plane's sample to the next within a pixel. It is 1 for interleaved
        // samples, and may be the size of a whole plane when planes lie apart.
        const ptrdiff_t step = record_.planeBytes;
        store_rows(rect, false, [=](const uint8_t* samples, Pixel& pixel) {
            pixel = make_pixel(samples[blue_first ? 2 * step : 0], samples[step], samples[blue_first ? 0 : 2 * step],
                               with_mask ? samples[3 * step] : 255);
        });
    }

    // While the first plane comes in blocks at the left edge, there is nothing in the canvas to keep.
    void store_plane(const Rect& rect, int plane) {
        if (plane_blocks_++ == 0) first_plane_ = plane;
        // Once false, it stays false. From then on the canvas is read before it is written, or the
        // planes already stored would be lost.
        fresh_ = fresh_ && rect.left == 0 && rect.right < bounds_.right - 1 && plane == first_plane_;
        // Comes after the update of fresh_, so a plane that is dropped still counts as a change of
        // plane.
        if (plane < 0 || plane > mask_plane) return;
        store_rows(rect, !fresh_, [plane](const uint8_t* sample, Pixel& pixel) { set_plane(pixel, plane, *sample); });
    }

    template <class Convert>
    void store_rows(const Rect& rect, bool over_canvas, Convert convert) {
        // Without a read from the canvas, the pixels start with a full mask and black, and the
        // conversion fills in its part.
        std::vector<Pixel> row(rect.width(), mask_bits);
        for (int y = rect.top; y < rect.bottom; ++y) {
            if (over_canvas) {
                // When transposed, row y of the module is column y of the canvas, and rect.left is
                // the canvas row where it begins.
                transposed_ ? read_pixel_column(canvas_, rect.left, y, row)
                            : read_pixel_row(canvas_, y, rect.left, row);
            }
            const auto* samples =
                static_cast<const uint8_t*>(record_.data) + ptrdiff_t{y - rect.top} * record_.rowBytes;
            for (int x = 0; x < rect.width(); ++x) convert(samples + x * record_.colBytes, row[x]);
            transposed_ ? write_pixel_column(canvas_, rect.left, y, row) : write_pixel_row(canvas_, y, rect.left, row);
        }
    }

    TiledStore& canvas_;
    const AcquireRecord& record_;
    Rect bounds_;
    bool transposed_;
    bool fresh_ = true;
    int64_t plane_blocks_ = 0;
    int first_plane_ = 0;
};

Result<ImageDocPtr> receive_picture(ModuleRun& run, AcquireRecord& record, const PluginHost& host) {
    Result<ImageDocPtr> doc = make_document(record, host);
    if (!doc) return doc;
    BlockStore blocks(**doc, record);
    for (;;) {
        if (const Result<void> next = run.call_unless_stopped(velloro_acquire_continue, &record); !next)
            return next.failure();
        // A null pointer is the module's sign that the picture is complete. It is tested before
        // store_block, which would read through it.
        if (!record.data) break;
        if (const Result<void> stored = blocks.store_block(); !stored) return stored.failure();
    }
    // A value below 1 is not taken as a resolution, and the document keeps its own.
    if (record.imageHRes >= fixed_one) (*doc)->resolution = static_cast<float>(fixed_to_real(record.imageHRes));
    return doc;
}

}  // namespace

Result<ImageDocPtr> run_acquire_plugin(VelloroEntryPoint* entry, ModuleState& state, const PluginHost& host) {
    clear_undo();
    ModuleRun run(entry, state, host, Message::acquiring);
    AcquireRecord record = make_acquire_record();
    if (const Result<void> prepared = run.call(velloro_acquire_prepare, &record); !prepared) return prepared.failure();
    // Claimed after prepare, when maxData is final, and held until the function returns. A
    // negative value counts as 0, and a failed claim does not stop the run.
    const std::optional<MemoryClaim> module_memory = claim_memory(std::max(record.maxData, 0));
    if (const Result<void> started = run.call(velloro_acquire_start, &record); !started) return started.failure();

    // Set up once start has succeeded, so a module that failed to start gets no finish. It runs on
    // success, failure and stop alike, after the result is made and before the memory claim is
    // released. Its own error is ignored, so a received picture is kept.
    const AtScopeEnd finish([&] { (void)run.call(velloro_acquire_finish, &record); });
    return receive_picture(run, record, host);
}

}  // namespace velloro
