/*
 * Keeps one registered driver and a list of periodic tasks, and decides what drives the tasks.
 * While the driver is open, each sample read from it makes one pass over the tasks; otherwise each
 * call of run_periodic_tasks does. Neither the driver nor the tasks are owned here, so they must
 * outlive their use.
 */
#include "kit/devices.h"

#include <string>
#include <vector>

#include "base/scoped.h"
#include "kit/periodic_tasks.h"

namespace velloro {
namespace {

constexpr int driver_ref_num = 1;

struct Devices {
    std::string name;
    Driver* registered = nullptr;
    Driver* open = nullptr;
    std::vector<VBLTask*> tasks;
    bool running_tasks = false;
};
Devices devices;

void run_due_tasks() {
    const ScopedValue running(devices.running_tasks, true);
    // Walks a copy, since a task may install or remove tasks while it runs.
    for (VBLTask* task : std::vector(devices.tasks)) {
        // A count of 3 fires on the third pass and then rests at 0, so a task that wants to run
        // again has to set its count anew.
        if (task->vblCount > 0 && --task->vblCount == 0) task->vblAddr();
    }
}

bool is_open(int ref_num) { return ref_num == driver_ref_num && devices.open; }

}  // namespace

void register_driver(std::string_view name, Driver& driver) {
    devices.name = name;
    devices.registered = &driver;
}

OSErr OPENDRIVE(std::string_view name, int& ref_num) {
    ref_num = 0;
    if (!devices.registered || name != devices.name) return OSErr::no_such_driver;
    // Opening again closes the open driver first; with none open, the error returned is of no
    // interest.
    CLOSEDRIVE(driver_ref_num);
    devices.open = devices.registered;
    devices.open->open();
    ref_num = driver_ref_num;
    return OSErr::none;
}

OSErr CONTROL(int ref_num, int /*code*/) { return is_open(ref_num) ? OSErr::none : OSErr::bad_unit; }

OSErr STATUS(int ref_num, int code, const void*& answer) {
    if (!is_open(ref_num)) return OSErr::bad_unit;
    answer = devices.open->status(code);
    return answer ? OSErr::none : OSErr::bad_status_code;
}

OSErr CLOSEDRIVE(int ref_num) {
    if (!is_open(ref_num)) return OSErr::bad_unit;
    // The pointer is cleared before close() runs, so anything called from there already finds the
    // driver closed.
    std::exchange(devices.open, nullptr)->close();
    return OSErr::none;
}

void VInstall(VBLTask& task) {
    // Installing a task twice leaves one entry, so it is not counted down twice in a pass.
    std::erase(devices.tasks, &task);
    devices.tasks.push_back(&task);
    if (devices.open) devices.open->start_sampling();
}

void VRemove(VBLTask& task) {
    if (std::erase(devices.tasks, &task) > 0 && devices.open) devices.open->stop_sampling();
}

void hand_on_driver_samples() {
    // A task that looks for input may lead back here; the flag stops it from starting a pass
    // within a pass.
    if (!devices.open || devices.running_tasks) return;
    while (!devices.tasks.empty() && devices.open->read_sample()) run_due_tasks();
}

void run_periodic_tasks() { devices.open ? hand_on_driver_samples() : run_due_tasks(); }

void tell_driver_of_activation(bool in_foreground) {
    if (devices.open) in_foreground ? devices.open->resume() : devices.open->suspend();
}

}  // namespace velloro
