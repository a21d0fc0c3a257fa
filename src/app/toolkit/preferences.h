// The preferences file and the settings in it.
#pragma once

#include "app/toolkit/units.h"
#include "base/pixel.h"
#include "base/resource_file.h"

namespace velloro {

inline constexpr int no_brush_cursor = 5;
inline constexpr int brush_cursor_count = 33;

struct PrefsRecord {
    static constexpr size_t max_library_name = 63;
    static constexpr size_t max_volume_name = 31;

    bool show_clone_cursor = true;
    bool no_background_writeback = false;
    bool shrink_by_copy_bits = false;  // reduced views are smoothed, not sampled
    bool warn_outside_selection = false;
    int brush_cursor = 1;  // 1 to brush_cursor_count
    int options = 0;       // PrefsOption bits
    std::string swap_volume;
    std::string brush_library;  // file names in the program's folder
    std::string paper_library;
    std::string outline_library;
};

namespace PrefsOption {
inline constexpr int half_tile_pool = 0x01;
inline constexpr int spare_1 = 0x02;  // these three are only kept
inline constexpr int spare_2 = 0x04;
inline constexpr int kit_flag = 0x20;
}  // namespace PrefsOption

PrefsRecord& prefs();

// Open for the whole run. It is the first library of looks and of sessions too.
ResourceFileRef& prefs_file();

// Changes the preferences file. False, after an alert, when it could not be written.
bool update_prefs_file(const std::function<void(ResourceMap&)>& change);

// A record that is missing, old, short or marked for it is rebuilt; a bad field takes its default.
void load_prefs();
bool save_prefs();

// What the New dialog was last confirmed with.
struct NewDocumentSettings {
    int width = 640;  // pixels
    int height = 480;
    double resolution = 75;  // pixels an inch
    int width_unit = Unit::inches;
    int height_unit = Unit::pixels;
    int resolution_unit = ResolutionUnit::per_inch;
    Pixel paper_colour = white_pixel;
};
NewDocumentSettings& new_document_settings();

// The cursor of that number in the preferences.
CursorId brush_cursor_id(int brush_cursor);
void set_brush_cursor();

}  // namespace velloro
