// What the kit's event calls do for the driver and the periodic tasks.
#pragma once

namespace velloro {

// Runs the installed tasks once for each new sample of the open driver.
void hand_on_driver_samples();

// The same, or just once when no driver is open.
void run_periodic_tasks();

void tell_driver_of_activation(bool in_foreground);

}  // namespace velloro
