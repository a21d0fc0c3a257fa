/*
 * Answers the program's TWAIN requests through a single entry point. A parent request makes or
 * drops the manager, identity requests without a destination choose, open and close a source, and
 * requests with a destination go to the open source. The manager must be opened before anything
 * else, and a source before the requests meant for it. The chosen device is kept in a file, so it
 * outlasts the manager.
 */
#include "kit/dialogs.h"
#include "kit/program_folder.h"
#include "kit/scanner/sane_source.h"
#include "kit/scanner/scanner_dialogs.h"
#include "resources/files/scanner.h"

namespace velloro {
namespace {

// The file in the program's folder that names the chosen device.
constexpr std::string_view choice_file = "SCANNER.TXT";

std::string remembered_device() {
    // A file that is missing or cannot be read gives an empty name, which open_source treats like
    // a device that has gone.
    return std::string(as_text(read_file(ROZ_MakeAppPathName(choice_file), 4096).value_or(Bytes{})));
}

class SourceManager {
public:
    TWRC handle_identity(MSG message, TW_IDENTITY& identity) {
        switch (message) {
        case MSG::get_default: identity.ProductName = remembered_device(); return TWRC::success;
        case MSG::user_select: return select_source(identity);
        case MSG::open_ds: return open_source(identity);
        case MSG::close_ds: source_.reset(); return TWRC::success;
        default: return TWRC::failure;
        }
    }

    SaneSource* source() { return source_ ? &*source_ : nullptr; }

private:
    // Tells the user when there are none.
    std::vector<ScannerName> find_scanners() {
        if (!library_) library_.emplace();
        const std::vector<ScannerName> scanners = library_->find_scanners();
        if (scanners.empty()) StopAlert(AlertBox::no_scanner);
        return scanners;
    }

    TWRC select_source(TW_IDENTITY& identity) {
        const std::vector<ScannerName> scanners = find_scanners();
        if (scanners.empty()) return TWRC::failure;
        const std::optional<std::string> device = ask_scanner(scanners, identity.ProductName);
        if (!device) return TWRC::cancel;
        // The file is written first, so that identity changes only when the choice has been kept.
        if (!replace_file(ROZ_MakeAppPathName(choice_file), as_bytes(*device))) {
            StopAlert(AlertBox::scanner_not_remembered);
            return TWRC::failure;
        }
        identity.ProductName = *device;
        return TWRC::success;
    }

    // A device's name changes with the socket it is plugged into, so the first one stands in for one that has gone.
    TWRC open_source(TW_IDENTITY& identity) {
        const std::vector<ScannerName> scanners = find_scanners();
        if (scanners.empty()) return TWRC::failure;
        const std::string wanted = identity.ProductName.empty() ? remembered_device() : identity.ProductName;
        const auto found = std::ranges::find(scanners, wanted, &ScannerName::device);
        const ScannerName& scanner = found != scanners.end() ? *found : scanners.front();

        // emplace destroys a source that is still open before it opens the new one.
        if (const SANE_Status status = source_.emplace(*library_, scanner).status(); status != SANE_STATUS_GOOD) {
            // Without this, source() would hand requests to a device that never opened.
            source_.reset();
            report_scanner_problem(status);
            return TWRC::failure;
        }
        identity = {.Id = 1, .ProductName = scanner.device};
        return TWRC::success;
    }

    // Must stay declared before source_: members are destroyed in reverse, and the device has to
    // be closed before sane_exit.
    std::optional<SaneLibrary> library_;  // from the first need on, so that opening the manager is quick
    std::optional<SaneSource> source_;
};

std::unique_ptr<SourceManager> manager;

}  // namespace

TWRC DSM_ENTRY(const TW_IDENTITY*, const TW_IDENTITY* destination, DG, DAT type, MSG message, void* data) {
    if (type == DAT::parent) {
        // Any message but open_dsm drops the manager, and with it the open source and the drivers.
        manager = message == MSG::open_dsm ? std::make_unique<SourceManager>() : nullptr;
        return TWRC::success;
    }
    if (!manager) return TWRC::failure;
    // Only whether there is a destination counts, not what it names, since one source at most is
    // open.
    if (destination) return manager->source() ? manager->source()->handle(type, message, data) : TWRC::failure;
    return type == DAT::identity ? manager->handle_identity(message, *static_cast<TW_IDENTITY*>(data)) : TWRC::failure;
}

}  // namespace velloro
