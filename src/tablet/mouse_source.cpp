// The mouse, which is always there.
#include "kit/pointer_samples.h"
#include "tablet/source.h"

namespace velloro {
namespace {

constexpr int mouse_levels = 70;

class MouseSource : public TabletSource {
public:
    explicit MouseSource(TabletRecord& record) : TabletSource(record) {
        record.levels = mouse_levels;
        record.status = TabletStatus::valid;
        // The same size as the screen, so a tablet unit is one pixel.
        record.tablet_rect = Rect::of_size(record.screen_rect.width(), record.screen_rect.height());
    }

    // The status tells readers to take x and y as global pixels. Pressure is not written here and
    // keeps the 0 it was opened with, and an empty queue leaves the record as it was.
    bool read_sample() override {
        const std::optional<PointerSample> sample = take_pointer_sample();
        if (!sample) return false;
        record.status = valid_screen_status;
        record.button = true;
        record.counter = sample->time;
        record.counter_fraction = sample->time_fraction;
        record.x = sample->pixel().h;
        record.y = sample->pixel().v;
        return true;
    }
};

}  // namespace

std::unique_ptr<TabletSource> open_mouse_source(TabletRecord& record) { return std::make_unique<MouseSource>(record); }

}  // namespace velloro
