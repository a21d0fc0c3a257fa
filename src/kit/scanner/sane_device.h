// The machine's scanners, through SANE.
#pragma once

#include <optional>
#include <sane/sane.h>
#include <span>
#include <string>
#include <vector>

namespace velloro {

struct ScannerName {
    std::string device;
    std::string description;  // its maker and model
};

// SANE's drivers stay loaded for as long as this lives. Both loading them and looking for devices can take seconds.
class SaneLibrary {
public:
    SaneLibrary();
    SaneLibrary(const SaneLibrary&) = delete;
    ~SaneLibrary() { sane_exit(); }

    std::vector<ScannerName> find_scanners() const;
};

class SaneDevice {
public:
    SaneDevice(const SaneLibrary&, const std::string& device) : status_(sane_open(device.c_str(), &handle_)) {}
    SaneDevice(const SaneDevice&) = delete;
    ~SaneDevice();

    // Of opening it, and later of the last call that said false.
    SANE_Status status() const { return status_; }

    // The driver's name for its mode of colour, or of grey; empty when it has none.
    std::string mode_name(bool colour) const;
    void set_mode(const std::string& name);  // with 8 bits a sample

    // In dots per inch. There are none to choose from when the resolution is fixed.
    std::vector<int> resolutions() const;
    double resolution() const;
    void set_resolution(int dots);

    // A picture is one frame, or one for each colour. Before the start the parameters are the driver's estimate.
    bool expected_frame(SANE_Parameters& parameters);
    bool start_frame(SANE_Parameters& parameters);
    bool read(std::span<uint8_t> bytes);
    void finish_frame();  // a driver that has not yet said "end" takes stop() for a cancelled scan
    void stop() { sane_cancel(handle_); }

private:
    struct Option {
        int number;
        const SANE_Option_Descriptor& descriptor;
    };
    std::optional<Option> find_option(std::string_view name) const;
    std::optional<Option> find_number(std::string_view name) const;
    void set_number(std::string_view name, int value);

    SANE_Handle handle_ = nullptr;
    SANE_Status status_;
    bool open_ = status_ == SANE_STATUS_GOOD;
};

}  // namespace velloro
