/*
 * Runs the two scanner dialogs and turns a SANE status into an alert. Both dialogs are placed by
 * the same helper and change nothing until the user confirms. The scan dialog reads the modes and
 * resolutions from the device, starts from the settings last confirmed, and writes the new ones
 * both to the device and to last_settings, which serves whichever scanner is opened next.
 */
#include "kit/scanner/scanner_dialogs.h"

#include "base/text.h"
#include "kit/cursors.h"
#include "kit/dialogs.h"
#include "kit/list_dialog.h"
#include "kit/menus.h"
#include "resources/files/scanner.h"

namespace velloro {
namespace {

// As they were last confirmed.
struct ScanSettings {
    bool colour = true;
    int resolution = 0;  // 0 for the scanner's own
};
ScanSettings last_settings;

OwnedWindow open_dialog(DialogId id) {
    OwnedWindow dialog(GetNewDialog(id));
    const Rect desk = desk_rect(), size = port_rect(dialog.get());
    // A third of the spare height goes above the dialog: 300 high on a desk of 900, it starts 200
    // down.
    MoveWindow(dialog.get(), {desk.top + (desk.height() - size.height()) / 3, desk.centre().h - size.width() / 2});
    InitCursor();
    return dialog;
}

void offer_resolutions(DialogPtr dialog, const std::vector<int>& choices, double wanted) {
    NewMenu(Menu::scan_resolutions);
    for (const int dots : choices)
        AppendMenu(Menu::scan_resolutions, format_text(GetIndString(ScannerText::dots).c_str(), dots));
    // Choices ascend, so a tie goes to the lower one. For 240 among 100, 150, 200 and 300 the
    // nearest is 200, which is item 3, as menu items count from 1. With no choices the result is
    // item 1 and the control is disabled below.
    const auto nearest = std::ranges::min_element(choices, {}, [&](int dots) { return std::abs(dots - wanted); });
    ROZ_BuildComboBox(dialog, Scan::resolution, Menu::scan_resolutions,
                      static_cast<int>(nearest - choices.begin()) + 1);
    HiliteControl(dialog, Scan::resolution, !choices.empty());
}

TextId advice_for(SANE_Status status) {
    switch (status) {
    case SANE_STATUS_DEVICE_BUSY: return ScannerText::busy;
    case SANE_STATUS_JAMMED: return ScannerText::jammed;
    case SANE_STATUS_NO_DOCS: return ScannerText::no_paper;
    case SANE_STATUS_COVER_OPEN: return ScannerText::cover_open;
    case SANE_STATUS_ACCESS_DENIED: return ScannerText::access_denied;
    default: return ScannerText::no_answer;
    }
}

}  // namespace

std::optional<std::string> ask_scanner(const std::vector<ScannerName>& scanners, const std::string& current_device) {
    const OwnedWindow owned = open_dialog(Dialog::select_source);
    const DialogPtr dialog = owned.get();
    Rect view = item_rect(dialog, SelectSource::list).inset(1, 1);
    view.right -= list_scroll_bar_size;
    const ListHandle list = LNew(dialog, {view});
    std::vector<std::string> lines;
    for (const ScannerName& scanner : scanners) lines.push_back(scanner.description + " (" + scanner.device + ")");
    LSetCells(list, lines);
    // The list must not be empty, or this divides by zero. A device that is not found has the
    // index one past the end, which the remainder turns into the first row: 3 % 3 is 0.
    LSetSelect(
        list, (std::ranges::find(scanners, current_device, &ScannerName::device) - scanners.begin()) % scanners.size());
    LAutoScroll(list);
    const std::optional<int> cell = run_list_dialog(dialog, SelectSource::list, list);
    // Rows were added in the order of `scanners`, so the cell is also the index there.
    return cell ? std::optional(scanners[*cell].device) : std::nullopt;
}

bool ask_scan_settings(SaneDevice& device, const std::string& description) {
    const OwnedWindow owned = open_dialog(Dialog::scan);
    const DialogPtr dialog = owned.get();
    const std::string colour_mode = device.mode_name(true), grey_mode = device.mode_name(false);
    const std::vector<int> resolutions = device.resolutions();
    SetIText(dialog, Scan::scanner, description);
    HiliteControl(dialog, Scan::colour, !colour_mode.empty());
    HiliteControl(dialog, Scan::grey, !grey_mode.empty());
    offer_resolutions(dialog, resolutions,
                      last_settings.resolution > 0 ? last_settings.resolution : device.resolution());

    // Grey is preset only if the scanner has it, and then when it was the last choice or there is
    // no colour mode.
    bool colour = grey_mode.empty() || (last_settings.colour && !colour_mode.empty());
    for (int item = 0; item != ok_item;) {
        SetCtlValue(dialog, Scan::colour, colour);
        SetCtlValue(dialog, Scan::grey, !colour);
        item = ModalDialog(dialog);
        // Leaves before the device or last_settings has been touched.
        if (item == cancel_item) return false;
        if (item == Scan::colour || item == Scan::grey) colour = item == Scan::colour;
    }
    last_settings.colour = colour;
    device.set_mode(colour ? colour_mode : grey_mode);
    // A scanner with a fixed resolution leaves the remembered one as it was, for the next scanner
    // that can use it.
    if (resolutions.empty()) return true;
    last_settings.resolution = resolutions.at(ROZ_GetComboBoxSelect(dialog, Scan::resolution) - 1);
    device.set_resolution(last_settings.resolution);
    return true;
}

void report_scanner_problem(SANE_Status status) {
    // The user ended this scan and needs no alert about it.
    if (status == SANE_STATUS_CANCELLED) return;  // with the scanner's own button
    ParamText(GetIndString(advice_for(status)));
    StopAlert(AlertBox::scanner_problem);
}

}  // namespace velloro
