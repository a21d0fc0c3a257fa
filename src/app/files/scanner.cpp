/*
 * Talks to a scanner through TWAIN in nested steps: open the manager, open a source, set it up,
 * show its window, wait, transfer. Opening and enabling each leave a guard behind, so an early
 * return undoes just what was done, in reverse order. One shared state holds the entry point and
 * both identities that the calls need, and a flag that is off while a source works.
 */
#include "app/files/scanner.h"

#include "app/files/acquired_picture.h"
#include "app/files/scanner_transfer.h"
#include "app/toolkit/menu_state.h"
#include "app/toolkit/preferences.h"
#include "app/toolkit/progress_dialog.h"
#include "base/interface_resources.h"
#include "base/scoped.h"
#include "engine/image/tile_pool.h"
#include "resources/files/scanner.h"

namespace velloro {
namespace {

struct TwainState {
    DsmEntry entry = nullptr;
    TW_IDENTITY twain_app_identity;
    TW_IDENTITY twain_source_identity;
    bool available = false;
};
TwainState twain;

bool tell_manager(DAT type, MSG message, void* data = nullptr) {
    // No destination means that the manager itself is addressed; tell_source names the source
    // there.
    return twain.entry(&twain.twain_app_identity, nullptr, DG::control, type, message, data) == TWRC::success;
}

TWRC tell_source(DG group, DAT type, MSG message, void* data) {
    return twain.entry(&twain.twain_app_identity, &twain.twain_source_identity, group, type, message, data);
}

bool twain_open_dsm() { return tell_manager(DAT::parent, MSG::open_dsm); }
void twain_close_dsm() { tell_manager(DAT::parent, MSG::close_dsm); }

void twain_set_busy(bool busy) {
    twain.available = !busy;
    update_menus();
}

// One image, through memory, uncompressed, in colour or grey with 0 as black. A source may ignore any of it.
void set_capabilities() {
    TW_CAPABILITY capabilities[] = {
        {CAP::xfer_count, TWON::one_value, {1}},
        {CAP::xfer_mech, TWON::one_value, {TWSX_MEMORY}},
        {CAP::pixel_type, TWON::enumeration, {TWPT_RGB, TWPT_GRAY}},
        {CAP::pixel_flavor, TWON::one_value, {TWPF_CHOCOLATE}},
        {CAP::compression, TWON::one_value, {TWCP_NONE}},
    };
    // The answers are not looked at, as twain_transfer checks the picture that really comes.
    for (TW_CAPABILITY& capability : capabilities) tell_source(DG::control, DAT::capability, MSG::set, &capability);
}

// Hands input to the source until it has a picture ready, or wants to be closed.
bool wait_for_picture() {
    // There is no time limit. Each pass hands over an event, even an empty one, because the
    // source's own messages come back only in answer to this call.
    for (;; Delay(1)) {
        EventRecord input;
        GetNextEvent(mouse_events | key_events, input);
        TW_EVENT event{&input};
        tell_source(DG::control, DAT::event, MSG::process_event, &event);
        if (event.TWMessage == MSG::xfer_ready) return true;
        if (event.TWMessage == MSG::close_ds_request) return false;
    }
}

// The failure is silent where the source has told the user itself.
Result<ImageDocPtr> twain_acquire_run() {
    if (!twain_open_dsm()) return Failure{};
    const AtScopeEnd close_manager(twain_close_dsm);

    twain.twain_source_identity = {};  // asks for the default source
    if (!tell_manager(DAT::identity, MSG::open_ds, &twain.twain_source_identity)) return Failure{};
    // Guards run last to first, so the source is disabled, then closed, and then the manager is
    // closed, which is the order TWAIN asks for.
    const AtScopeEnd close_source([] {
        tell_manager(DAT::identity, MSG::close_ds, &twain.twain_source_identity);
        twain_set_busy(false);
    });

    // Capabilities are negotiated after a source is opened and before it is enabled.
    set_capabilities();
    twain_set_busy(true);
    TW_USERINTERFACE interface { .ShowUI = true };
    if (tell_source(DG::control, DAT::user_interface, MSG::enable_ds, &interface) != TWRC::success) return Failure{};
    const AtScopeEnd disable_source([&] {
        interface.ShowUI = false;
        tell_source(DG::control, DAT::user_interface, MSG::disable_ds, &interface);
    });

    if (!wait_for_picture()) return Failure{};
    show_wait_cursor();
    // The transfer runs to its end before the guards above take effect, so the source is still
    // enabled meanwhile.
    return twain_transfer(tell_source, immediate_progress_dialog());
}

}  // namespace

void init_twain(DsmEntry entry) {
    twain = {entry,
             {.Info = GetIndString(TwainIdentity::version),
              .Manufacturer = GetIndString(TwainIdentity::manufacturer),
              .ProductFamily = GetIndString(TwainIdentity::family),
              .ProductName = GetIndString(TwainIdentity::product)}};
    // A trial opening, closed at once. The entry has to be in place first, as this calls through
    // it.
    twain.available = twain_open_dsm();
    if (twain.available) twain_close_dsm();
}

bool twain_available() { return twain.available; }

void acquire_from_twain() {
    // Comes before the source opens, so that the memory is free when it starts.
    if (!(prefs().options & PrefsOption::half_tile_pool)) release_half_tile_memory();
    show_wait_cursor();
    acquire_finish(twain_acquire_run());
}

void select_twain_source() {
    show_wait_cursor();
    if (!twain_open_dsm()) return;
    TW_IDENTITY chosen;
    // The present default is the starting point of the choice, and a cancelled choice keeps the
    // identity held before.
    tell_manager(DAT::identity, MSG::get_default, &chosen);
    if (tell_manager(DAT::identity, MSG::user_select, &chosen)) twain.twain_source_identity = chosen;
    twain_close_dsm();
}

}  // namespace velloro
