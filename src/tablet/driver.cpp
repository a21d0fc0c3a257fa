// The driver: it picks a source when it is opened, and keeps the record.
#include "kit/devices.h"
#include "kit/session.h"
#include "tablet/source.h"

namespace velloro {
namespace {

constexpr int pressure_threshold = 2;

// Clients get the address of record_ through status(), and the source writes its samples into that
// same record, so it has to stay in place while the driver is in use.
class TabletDriver : public Driver {
public:
    // The record is filled before the sources are tried, since the mouse source derives its
    // tablet_rect from screen_rect. The first source that opens is kept; the mouse comes last
    // because it always opens.
    void open() override {
        record_ = {.signature = tablet_signature, .threshold = pressure_threshold, .screen_rect = global_screen_rect()};
        for (const auto open_source :
             {open_vendor_source, open_wintab_source, open_pen_windows_source, open_mouse_source}) {
            source_ = open_source(record_);
            if (source_) break;
        }
    }

    void close() override {
        sampling_ = false;
        source_.reset();
    }

    const void* status(int code) override { return code == tablet_record_status_code ? &record_ : nullptr; }

    void start_sampling() override {
        source_->start_sampling();
        sampling_ = true;
    }

    void stop_sampling() override {
        source_->stop_sampling();
        sampling_ = false;
        // The last position stays in the record, so the status has to say that no pen is there.
        record_.status = TabletStatus::no_pen;
    }

    // The flag is tested first: after close() there is no source to ask.
    bool read_sample() override { return sampling_ && source_->read_sample(); }
    void suspend() override { source_->suspend(); }
    void resume() override { source_->resume(); }

private:
    TabletRecord record_;
    std::unique_ptr<TabletSource> source_;
    bool sampling_ = false;
};

}  // namespace

// With the desk's origin at h 100, v 50, a main screen that starts at 0, 0 gets -100, -50 as its
// corner.
Rect global_screen_rect() { return screen_facts().main_screen.offset(Point{} - desk_origin()); }

void register_tablet_driver() {
    static TabletDriver driver;
    register_driver(tablet_driver_name, driver);
}

TabletState& tablet_state() {
    static TabletState state;
    return state;
}

void open_tablet_driver() {
    register_tablet_driver();
    // Cleared first, so an early return leaves tablet_present false and tablet_record null.
    TabletState& state = tablet_state() = {};
    const void* answer = nullptr;
    if (OPENDRIVE(tablet_driver_name, state.ref_num) != OSErr::none) return;
    if (STATUS(state.ref_num, tablet_record_status_code, answer) != OSErr::none) return;
    state.tablet_record = static_cast<const TabletRecord*>(answer);
    state.tablet_present = state.tablet_record->signature == tablet_signature;
    state.tablet_has_tilt = state.tablet_present && (state.tablet_record->capabilities & tablet_reports_tilt);
}

void close_tablet_driver() {
    if (tablet_state().tablet_present) CLOSEDRIVE(tablet_state().ref_num);
    tablet_state() = {};
}

}  // namespace velloro
