// Scanners, as a TWAIN source manager offers them: every request is a triplet of data group, argument type and message.
// This is the part of that protocol which the program speaks. The sources are the machine's SANE devices.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "base/fixed.h"
#include "kit/events.h"

namespace velloro {

enum class DG { control = 1, image };

// After each, what the request's data points to.
enum class DAT {
    capability,      // TW_CAPABILITY
    event,           // TW_EVENT
    identity,        // TW_IDENTITY
    parent,          // nothing: there is only one frame
    pending_xfers,   // TW_PENDINGXFERS
    setup_mem_xfer,  // TW_SETUPMEMXFER
    user_interface,  // TW_USERINTERFACE
    image_info,      // TW_IMAGEINFO
    image_mem_xfer,  // TW_IMAGEMEMXFER
};

enum class MSG {
    null,
    get,
    get_default,
    set,
    open_dsm,
    close_dsm,
    open_ds,
    close_ds,
    user_select,
    enable_ds,
    disable_ds,
    process_event,
    end_xfer,
    xfer_ready,  // these two are a source's answers to process_event
    close_ds_request,
};

enum class TWRC { success, failure, check_status, cancel, ds_event, not_ds_event, xfer_done };

struct TW_IDENTITY {
    int Id = 0;
    std::string Info;
    std::string Manufacturer;
    std::string ProductFamily;
    std::string ProductName;  // of a source: its device; empty for the default one
};

enum class CAP { xfer_count, xfer_mech, pixel_type, pixel_flavor, compression };
enum class TWON { one_value, enumeration };
inline constexpr int TWSX_MEMORY = 2;
inline constexpr int TWPT_GRAY = 1;
inline constexpr int TWPT_RGB = 2;
inline constexpr int TWPF_CHOCOLATE = 0;
inline constexpr int TWCP_NONE = 0;

struct TW_CAPABILITY {
    CAP Cap{};
    TWON ConType{};
    std::vector<int> Items;
};

struct TW_USERINTERFACE {
    bool ShowUI = false;
};

struct TW_EVENT {
    const EventRecord* pEvent = nullptr;
    MSG TWMessage = MSG::null;
};

struct TW_IMAGEINFO {
    Fixed XResolution = 0;
    int32_t ImageWidth = -1;  // -1 when it is not known in advance
    int32_t ImageLength = -1;
    int SamplesPerPixel = 0;
    int BitsPerPixel = 0;
    bool Planar = false;
    int Compression = TWCP_NONE;
};

struct TW_SETUPMEMXFER {
    uint32_t MinBufSize = 0;
    uint32_t Preferred = 0;
};

struct TW_IMAGEMEMXFER {
    uint32_t BytesPerRow = 0;
    uint32_t Columns = 0;
    uint32_t Rows = 0;
    uint32_t XOffset = 0;
    uint32_t YOffset = 0;
    std::span<uint8_t> Memory;  // the caller's
};

struct TW_PENDINGXFERS {
    int Count = 0;
};

// Without a destination the request is for the manager itself. The manager and its sources tell the user what went
// wrong before they answer `failure`.
TWRC DSM_ENTRY(const TW_IDENTITY* origin, const TW_IDENTITY* destination, DG group, DAT type, MSG message, void* data);
using DsmEntry = decltype(&DSM_ENTRY);

}  // namespace velloro
