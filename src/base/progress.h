// How a long operation tells how far it is, and asks whether to stop.
#pragma once

#include <algorithm>
#include <cstdint>

#include "base/resource_ids.h"

namespace velloro {

inline constexpr int progress_full = 65535;

// As it stands it shows nothing and never stops; the application's version is a dialog.
class Progress {
public:
    virtual ~Progress() = default;

    virtual void begin(TextId /*title*/) {}
    virtual void update(int /*value, 0 to progress_full*/) {}
    virtual void end() {}
    virtual bool stop_requested() { return false; }

    void step(int64_t done, int64_t total) {
        if (total > 0) update(static_cast<int>(std::clamp<int64_t>(done * 65536 / total, 0, progress_full)));
    }
};

inline Progress& no_progress() {
    static Progress silent;
    return silent;
}

// Begins a display, and ends it on every way out.
class ProgressScope {
public:
    ProgressScope(Progress& progress, TextId title) : progress_(progress) { progress_.begin(title); }
    ProgressScope(const ProgressScope&) = delete;
    ~ProgressScope() { progress_.end(); }

private:
    Progress& progress_;
};

}  // namespace velloro
