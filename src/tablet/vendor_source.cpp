// A pen behind a vendor's module.
#include <vector>

#include "base/clock.h"
#include "base/text.h"
#include "kit/program_folder.h"
#include "kit/session.h"
#include "kit/shared_object.h"
#include "tablet/source.h"
#include "tablet/vendor_interface.h"

namespace velloro {
namespace {

// The functions lie in the loaded object, so `code` is kept beside the pointers to them.
struct VendorModule {
    SharedObject code;
    decltype(VelloroMode)* mode;
    decltype(GetVelloroInfo)* get_info;
    decltype(GetVelloroData)* get_data;
};

// The one named MOUSE first, then the others by name.
std::vector<Path> module_files() {
    std::vector<Path> files;
    for (const Path& entry : files_in_folder(program_folder())) {
        const std::string extension = entry.extension();
        if (equal_ignoring_case(extension, ".so") || equal_ignoring_case(extension, ".drv")) files.push_back(entry);
    }
    // Stable, so each group keeps its order: a.so, mouse.drv, z.so becomes mouse.drv, a.so, z.so.
    std::ranges::stable_partition(files,
                                  [](const Path& file) { return equal_ignoring_case(file.stem().string(), "MOUSE"); });
    return files;
}

// Gives nothing unless the file loads, has all four functions and identifies itself as expected;
// the caller then goes on to the next file. No function is called before all four are found.
std::optional<VendorModule> probe(const Path& file) {
    const std::optional<SharedObject> code = SharedObject::load(file);
    if (!code) return {};
    const auto ident = code->symbol<decltype(VelloroIdent)>("VelloroIdent");
    const VendorModule vendor{*code, code->symbol<decltype(VelloroMode)>("VelloroMode"),
                              code->symbol<decltype(GetVelloroInfo)>("GetVelloroInfo"),
                              code->symbol<decltype(GetVelloroData)>("GetVelloroData")};
    if (!ident || !vendor.mode || !vendor.get_info || !vendor.get_data) return {};
    // Zeroed, with one byte more than the text may take, so even a text of 256 characters ends in
    // a zero.
    char text[vendor_ident_size + 1] = {};
    ident(text);
    return equal_ignoring_case(text, "VELLORO") ? std::optional(vendor) : std::nullopt;
}

// The vendor's rectangle starts with left, Rect with top.
Rect to_rect(const TabletVendorRect& r) { return {r.top, r.left, r.bottom, r.right}; }

class VendorSource : public TabletSource {
public:
    VendorSource(TabletRecord& record, VendorModule vendor) : TabletSource(record), vendor_(std::move(vendor)) {
        // The module hears `opened` before its first question, and `closed` from the destructor
        // after its last.
        vendor_.mode(TabletVendorMode::opened);
        read_info();
        record.status = TabletStatus::valid;
    }

    ~VendorSource() override { vendor_.mode(TabletVendorMode::closed); }

    void start_sampling() override {
        vendor_.mode(TabletVendorMode::sampling_starts);
        // Asked again, because the frame, and with it the desk's origin, may have moved since the
        // module was opened.
        read_info();
    }

    void stop_sampling() override { vendor_.mode(TabletVendorMode::sampling_stops); }

    bool read_sample() override {
        TabletVendorSample sample{};
        if (vendor_.get_data(&sample) < 0) return false;
        const bool on_screen = sample.state == -1;
        // State 0 still gives true and fills the record, so the caller learns that the pen has
        // gone.
        record.status = on_screen           ? valid_screen_status
                        : sample.state == 0 ? TabletStatus::no_pen
                                            : TabletStatus::valid;
        record.button = sample.button;
        record.pressure = limit_pressure(sample.pressure, record.levels);
        record.counter = TickCount();  // the module only numbers its samples
        // Screen pixels become global: with the origin at h 100, a sample at 500 gives 400. Tablet
        // units are left as they are.
        record.x = sample.x - (on_screen ? desk_origin_.h : 0);
        record.y = sample.y - (on_screen ? desk_origin_.v : 0);
        std::ranges::copy(sample.extra, record.extra);
        return true;
    }

private:
    void read_info() {
        TabletVendorInfo info{};
        vendor_.get_info(&info);
        // Kept for read_sample(), so that positions and screen_rect are shifted by the same
        // origin.
        desk_origin_ = desk_origin();
        record.tablet_rect = to_rect(info.tablet_rect);
        record.screen_rect = to_rect(info.screen_rect).offset(Point{} - desk_origin_);
        record.levels = std::max<int>(info.levels, 0);
    }

    VendorModule vendor_;
    Point desk_origin_;
};

}  // namespace

std::unique_ptr<TabletSource> open_vendor_source(TabletRecord& record) {
    for (const Path& file : module_files()) {
        if (std::optional<VendorModule> vendor = probe(file))
            return std::make_unique<VendorSource>(record, std::move(*vendor));
    }
    return nullptr;
}

}  // namespace velloro
