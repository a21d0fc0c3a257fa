// Device drivers, and the periodic tasks that read them.
#pragma once

#include <functional>
#include <string_view>

namespace velloro {

enum class OSErr { none = 0, bad_status_code = -18, bad_unit = -21, no_such_driver = -26 };

class Driver {
public:
    virtual ~Driver() = default;

    virtual void open() = 0;
    virtual void close() = 0;
    virtual const void* status(int code) = 0;  // null for a code that it does not know

    virtual void start_sampling() = 0;  // a task was installed
    virtual void stop_sampling() = 0;
    virtual bool read_sample() = 0;  // false when there is no new one
    virtual void suspend() = 0;      // the application went to the background
    virtual void resume() = 0;
};

// The kit has room for one driver, whose reference number is 1.
void register_driver(std::string_view name, Driver& driver);

OSErr OPENDRIVE(std::string_view name, int& ref_num);
OSErr CONTROL(int ref_num, int code);
OSErr STATUS(int ref_num, int code, const void*& answer);
OSErr CLOSEDRIVE(int ref_num);

struct VBLTask {
    std::function<void()> vblAddr;
    int vblCount = 1;  // counts down to its next run, which has to set it again
};

// The task must stay where it is until it is removed.
void VInstall(VBLTask& task);
void VRemove(VBLTask& task);

// Takes in input, and runs the tasks once for each new sample of the open driver, or just once without a driver.
// The calls of events.h hand on the driver's samples too, so all of a drag is there before its mouse_up.
void ROZ_VBL_Interrupt();

}  // namespace velloro
