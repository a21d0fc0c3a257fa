/*
 * Shows error and caution alerts, and remembers which error message is on show for as long as its
 * alert is up.
 */
#include "app/toolkit/alerts.h"

#include "base/scoped.h"
#include "kit/dialogs.h"
#include "resources/toolkit/dialogs.h"

namespace velloro {
namespace {

TextId error_on_show;

}  // namespace

void error_alert(TextId message, std::string_view detail) {
    std::string text = GetIndString(message);
    if (const size_t place = text.find("^1"); place != text.npos) text.replace(place, 2, detail);
    // An empty detail can leave a space at the end: "Cannot open ^1" becomes "Cannot open".
    text.erase(text.find_last_not_of(' ') + 1);

    // Put back on return, so shown_error gives this message only while its alert runs.
    const ScopedValue showing(error_on_show, message);
    ParamText(text);
    stop_alert_centred(AlertBox::error);
}

void error_alert(const Failure& failure) {
    if (!failure.silent()) error_alert(failure.message, failure.detail);
}

int stop_alert_centred(AlertId alert) {
    const PortScope port;
    return StopAlert(alert);
}

int caution_alert_centred(AlertId alert) {
    const PortScope port;
    return CautionAlert(alert);
}

TextId shown_error() { return error_on_show; }

}  // namespace velloro
