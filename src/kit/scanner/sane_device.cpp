/*
 * Wraps the SANE C library: one class starts it and lists the devices, the other holds a handle to
 * one of them. Every setting goes through a lookup by option name, so an option that the driver
 * lacks or has made inactive is passed over. For a scan the caller sets the options, calls
 * start_frame, reads the rows, and calls finish_frame before it starts another frame. The methods
 * that return false leave the reason in status_, which the setters do not touch.
 */
#include "kit/scanner/sane_device.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <pthread.h>
#include <sane/saneopts.h>
#include <set>
#include <unistd.h>

namespace velloro {
namespace {

constexpr int usual_resolutions[] = {50, 75, 100, 150, 200, 300, 400, 600, 1200, 2400, 4800};

double number_of(const SANE_Option_Descriptor& option, SANE_Word word) {
    // A fixed-point word has 16 bits of fraction: 19660800 gives 300.0. An integer word is already
    // the number.
    return option.type == SANE_TYPE_FIXED ? SANE_UNFIX(word) : word;
}

bool mentions(const char* text, const char* word) { return strcasestr(text, word) != nullptr; }

// A driver may cancel its reader thread just as the thread ends for the first time, while the C library is loading
// the unwinder for it. The thread then dies holding the loader's lock, and unloading the drivers waits for ever.
// Cancelling a thread of our own first has the library load the unwinder now, in this thread.
void load_thread_unwinder() {
    // The static makes this run once in the process. The join returns only when the cancelled
    // thread has unwound, so the unwinder is in memory by then.
    static const bool loaded = [] {
        pthread_t thread;
        if (pthread_create(&thread, nullptr, [](void*) -> void* { for (;;) pause(); }, nullptr) != 0) return false;
        pthread_cancel(thread);
        return pthread_join(thread, nullptr) == 0;
    }();
    (void)loaded;
}

}  // namespace

SaneLibrary::SaneLibrary() {
    // Comes first, before a driver is there to start threads of its own.
    load_thread_unwinder();
    sane_init(nullptr, nullptr);
}

std::vector<ScannerName> SaneLibrary::find_scanners() const {
    std::vector<ScannerName> names;
    const SANE_Device** devices = nullptr;
    // SANE_FALSE asks for devices on the network too, not just the local ones.
    if (sane_get_devices(&devices, SANE_FALSE) != SANE_STATUS_GOOD) return names;
    for (; *devices; ++devices) {
        // SANE owns the list and its strings and may drop them at the next search, hence the
        // copies.
        names.push_back({(*devices)->name, std::string((*devices)->vendor) + " " + (*devices)->model});
    }
    return names;
}

SaneDevice::~SaneDevice() {
    // After a failed sane_open the handle means nothing and must not be closed.
    if (open_) sane_close(handle_);
}

std::optional<SaneDevice::Option> SaneDevice::find_option(std::string_view name) const {
    // Counting starts at 1 because option 0 holds the number of options. A null descriptor marks
    // the end.
    for (int number = 1; const SANE_Option_Descriptor* option = sane_get_option_descriptor(handle_, number); ++number) {
        if (option->name && option->name == name && SANE_OPTION_IS_ACTIVE(option->cap)) return Option{number, *option};
    }
    return std::nullopt;
}

std::optional<SaneDevice::Option> SaneDevice::find_number(std::string_view name) const {
    const std::optional<Option> option = find_option(name);
    // The callers pass the address of a single word, so an option that holds an array is refused:
    // 256 words make a size of 1024, not 4, and SANE would run past the variable.
    const bool is_number = option && option->descriptor.size == sizeof(SANE_Word) &&
                           (option->descriptor.type == SANE_TYPE_INT || option->descriptor.type == SANE_TYPE_FIXED);
    return is_number ? option : std::nullopt;
}

void SaneDevice::set_number(std::string_view name, int value) {
    const std::optional<Option> option = find_number(name);
    if (!option) return;
    SANE_Word word = option->descriptor.type == SANE_TYPE_FIXED ? SANE_FIX(value) : value;
    sane_control_option(handle_, option->number, SANE_ACTION_SET_VALUE, &word, nullptr);
}

// Drivers differ: "Color", "24bit Color", "Gray", "True Gray". "Gray[Error Diffusion]" and its like have one bit.
std::string SaneDevice::mode_name(bool colour) const {
    const std::optional<Option> mode = find_option(SANE_NAME_SCAN_MODE);
    if (!mode || mode->descriptor.constraint_type != SANE_CONSTRAINT_STRING_LIST) return {};
    std::string shortest;
    for (const SANE_String_Const* name = mode->descriptor.constraint.string_list; *name; ++name) {
        const bool fits = colour ? mentions(*name, "colo") : mentions(*name, "gray") || mentions(*name, "grey");
        // The shortest name is the plain mode: "Gray" wins over "Gray[Error Diffusion]". Of two
        // equally short ones the first stays.
        if (fits && (shortest.empty() || std::strlen(*name) < shortest.size())) shortest = *name;
    }
    return shortest;
}

void SaneDevice::set_mode(const std::string& name) {
    if (const std::optional<Option> mode = find_option(SANE_NAME_SCAN_MODE); mode && !name.empty()) {
        std::string value = name;
        // SANE takes a buffer of the option's full size, and the driver may write the value it
        // chose back into it. With a size of 32, "Gray" is followed by 28 zeros.
        value.resize(std::max<size_t>(value.size(), mode->descriptor.size));
        sane_control_option(handle_, mode->number, SANE_ACTION_SET_VALUE, value.data(), nullptr);
    }
    set_number(SANE_NAME_BIT_DEPTH, 8);
}

std::vector<int> SaneDevice::resolutions() const {
    const std::optional<Option> found = find_number(SANE_NAME_SCAN_RESOLUTION);
    if (!found || !SANE_OPTION_IS_SETTABLE(found->descriptor.cap)) return {};
    const SANE_Option_Descriptor& option = found->descriptor;
    // The present resolution is a choice even when it is not a usual one. The set sorts and drops
    // duplicates: a range of 75 to 600 with 240 now set gives 75, 100, 150, 200, 240, 300, 400,
    // 600.
    std::set<int> choices{static_cast<int>(std::lround(resolution()))};
    if (option.constraint_type == SANE_CONSTRAINT_WORD_LIST) {
        const SANE_Word* list = option.constraint.word_list;  // its length comes first
        for (const SANE_Word word : std::span(list + 1, list[0])) choices.insert(std::lround(number_of(option, word)));
    } else {
        const SANE_Range* range = option.constraint_type == SANE_CONSTRAINT_RANGE ? option.constraint.range : nullptr;
        for (const int dots : usual_resolutions) {
            if (!range || (dots >= number_of(option, range->min) && dots <= number_of(option, range->max)))
                choices.insert(dots);
        }
    }
    // A current value that could not be read counts as 0, which is no resolution to offer.
    choices.erase(0);
    return {choices.begin(), choices.end()};
}

double SaneDevice::resolution() const {
    const std::optional<Option> option = find_number(SANE_NAME_SCAN_RESOLUTION);
    SANE_Word word = 0;
    if (option) sane_control_option(handle_, option->number, SANE_ACTION_GET_VALUE, &word, nullptr);
    return option ? number_of(option->descriptor, word) : 0;
}

void SaneDevice::set_resolution(int dots) { set_number(SANE_NAME_SCAN_RESOLUTION, dots); }

bool SaneDevice::expected_frame(SANE_Parameters& parameters) {
    status_ = sane_get_parameters(handle_, &parameters);
    return status_ == SANE_STATUS_GOOD;
}

bool SaneDevice::start_frame(SANE_Parameters& parameters) {
    status_ = sane_start(handle_);
    if (status_ == SANE_STATUS_GOOD) status_ = sane_get_parameters(handle_, &parameters);
    return status_ == SANE_STATUS_GOOD;
}

bool SaneDevice::read(std::span<uint8_t> bytes) {
    constexpr size_t longest_read = 1 << 20;
    while (!bytes.empty()) {
        SANE_Int count = 0;
        // A driver may return fewer bytes than asked for, so the loop goes on from where the last
        // call ended. The end of the frame also comes as a status other than good, so running out
        // of data part of the way returns false.
        status_ = sane_read(handle_, bytes.data(), static_cast<SANE_Int>(std::min(bytes.size(), longest_read)), &count);
        if (status_ != SANE_STATUS_GOOD) return false;
        bytes = bytes.subspan(count);
    }
    return true;
}

void SaneDevice::finish_frame() {
    std::array<uint8_t, 4096> rest;
    while (read(rest)) continue;
}

}  // namespace velloro
