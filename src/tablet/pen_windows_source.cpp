// A pen behind Pen Windows, which hangs its points on mouse messages.
#include "kit/pen_windows.h"
#include "tablet/source.h"

namespace velloro {
namespace {

constexpr int sampling_rate = 100;
constexpr int most_buffered_points = 400;

// A message can bring several points. have_point() fetches them into buffered_, read_sample()
// hands out one a call, and next_point_ marks how far it has come.
class PenWindowsSource : public TabletSource {
public:
    PenWindowsSource(TabletRecord& record, PenWindows& pen, const PenInfo& info)
        : TabletSource(record), pen_(pen), words_per_point_(info.oem_entries.size()) {
        pen.SetPenSamplingRate(sampling_rate);
        // The place of the pressure entry in this list is also its place among the words of each
        // point. Without one, levels stays 0 and pressure is not written.
        const auto entry = std::ranges::find(info.oem_entries, PenOemEntry::pressure_type, &PenOemEntry::type);
        if (entry != info.oem_entries.end()) {
            pressure_index_ = entry - info.oem_entries.begin();
            record.levels = entry->distinct_values - 1;
        }
        record.status = info.reports_proximity ? TabletStatus::valid : TabletStatus::no_pen;
        record.tablet_rect = Rect::spanning({}, info.raw_size);
    }

    ~PenWindowsSource() override { pen_.CloseDriver(); }

    void start_sampling() override {
        // Drops points left from the last stroke. next_point_ needs no reset: it cannot be below
        // the size of an empty list, so the next read fetches a message.
        buffered_ = {};
        record.screen_rect = global_screen_rect();
    }

    bool read_sample() override {
        if (!have_point()) return false;
        const size_t point = next_point_++;
        // With three words a point and pressure second, point 2 has its pressure at 2 * 3 + 1 = 7.
        // If the message has too few words, the last pressure stands.
        const size_t pressure_word = point * words_per_point_ + pressure_index_.value_or(0);
        if (pressure_index_ && pressure_word < buffered_.oem_words.size()) {
            record.pressure = limit_pressure(buffered_.oem_words[pressure_word], record.levels);
        }
        record.status = TabletStatus::valid;
        record.button = buffered_.pen_down;
        record.counter = message_time_;
        record.x = buffered_.points[point].h;
        record.y = buffered_.points[point].v;
        return true;
    }

private:
    bool have_point() {
        // A loop, because a message may bring no points at all.
        while (next_point_ >= buffered_.points.size()) {
            const std::optional<PointerSample> message = take_pointer_sample();
            if (!message) return false;
            buffered_ = pen_.GetPenHwEventData(*message, most_buffered_points);
            message_time_ = message->time;
            next_point_ = 0;
        }
        return true;
    }

    PenWindows& pen_;
    size_t words_per_point_;
    std::optional<size_t> pressure_index_;
    PenEventData buffered_;
    size_t next_point_ = 0;
    Tick message_time_ = 0;
};

}  // namespace

std::unique_ptr<TabletSource> open_pen_windows_source(TabletRecord& record) {
    PenWindows* const pen = installed_pen_windows();
    if (!pen || !pen->OpenDriver()) return nullptr;
    if (const std::optional<PenInfo> info = pen->GetPenInfo())
        return std::make_unique<PenWindowsSource>(record, *pen, *info);
    // No source exists yet whose destructor would close the driver.
    pen->CloseDriver();
    return nullptr;
}

}  // namespace velloro
