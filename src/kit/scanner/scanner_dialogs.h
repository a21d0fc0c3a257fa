// What the source manager and its sources ask and tell the user.
#pragma once

#include "base/resource_ids.h"
#include "kit/scanner/sane_device.h"

namespace velloro {

// The device that the user has chosen; nothing when cancelled.
std::optional<std::string> ask_scanner(const std::vector<ScannerName>& scanners, const std::string& current_device);

// Asks for colour or grey and for the resolution, and sets the device to them. False when cancelled.
bool ask_scan_settings(SaneDevice& device, const std::string& description);

void report_scanner_problem(SANE_Status status);

}  // namespace velloro
