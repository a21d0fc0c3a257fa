// Telling the user what went wrong.
#pragma once

#include "base/result.h"

namespace velloro {

// The detail takes the place of ^1 in the message.
void error_alert(TextId message, std::string_view detail = {});

// Shows nothing for a silent failure.
void error_alert(const Failure& failure);

// Whether it succeeded; if not, the user has been told.
template <class T>
bool succeeded(const Result<T>& result) {
    if (!result) error_alert(result.failure());
    return static_cast<bool>(result);
}

// Each gives the number of the button pressed.
int stop_alert_centred(AlertId alert);
int caution_alert_centred(AlertId alert);

// The message that the error alert is showing, if it is; the test driver prints its number.
TextId shown_error();

}  // namespace velloro
