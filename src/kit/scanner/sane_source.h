// A SANE device as a data source.
#pragma once

#include "base/bytes.h"
#include "kit/scanner/sane_device.h"
#include "kit/twain.h"

namespace velloro {

class SaneSource {
public:
    SaneSource(const SaneLibrary& library, const ScannerName& name)
        : device_(library, name.device), description_(name.description) {}

    SANE_Status status() const { return device_.status(); }
    TWRC handle(DAT type, MSG message, void* data);

private:
    TWRC start_scan(TW_IMAGEINFO& info);
    TWRC deliver_rows(TW_IMAGEMEMXFER& block);
    bool gather_colour_frames();
    TWRC fail();

    SaneDevice device_;
    std::string description_;
    MSG pending_message_ = MSG::null;
    SANE_Parameters frame_{};
    int next_row_ = 0;
    Bytes gathered_;  // the whole picture, from a scanner that makes a pass for each colour
};

}  // namespace velloro
