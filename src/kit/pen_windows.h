// The part of the Pen Windows interface that the driver uses. The desktop has none.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "kit/pointer_samples.h"

namespace velloro {

struct PenOemEntry {
    static constexpr int pressure_type = 1;

    int type = 0;
    int distinct_values = 0;
};

struct PenInfo {
    Point raw_size;
    bool reports_proximity = false;
    std::vector<PenOemEntry> oem_entries;  // a point has a word for each
};

// The points behind one mouse message.
struct PenEventData {
    std::vector<Point> points;
    std::vector<uint16_t> oem_words;
    bool pen_down = false;
};

class PenWindows {
public:
    virtual ~PenWindows() = default;

    virtual bool OpenDriver() = 0;
    virtual void CloseDriver() = 0;
    virtual std::optional<PenInfo> GetPenInfo() = 0;
    virtual void SetPenSamplingRate(int points_a_second) = 0;
    virtual PenEventData GetPenHwEventData(const PointerSample& message, int max_points) = 0;
};

inline PenWindows*& installed_pen_windows() {
    static PenWindows* installed = nullptr;
    return installed;
}

}  // namespace velloro
