// The program's life on the desktop: the frame, the way out, and what the machine offers.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/files.h"
#include "base/geometry.h"
#include "base/resource_ids.h"

namespace velloro {

// Connects to the desktop and makes the frame, still hidden. All of the kit but program_folder.h needs one alive.
class Session {
public:
    explicit Session(std::string_view title);
    Session(const Session&) = delete;
    ~Session();

    // Returns when `program` does, or when it calls ExitToShell.
    void run(const std::function<void()>& program);
};

// Unwinds to Session::run from any depth. The kit never calls the program from inside Qt, so nothing else is crossed.
[[noreturn]] void ExitToShell();

void set_application_icon(PictureId picture);

// The frame's place on the screen when it is not maximised.
Rect frame_bounds();
void set_frame_bounds(const Rect& bounds);  // moved and cut as needed to lie on a screen
bool is_frame_maximised();
void maximise_frame(bool maximised);
void show_frame();  // when it returns, desk_rect() has its size
void raise_frame();

Point desk_origin();  // where global coordinates start on the screen

struct ScreenFacts {
    Rect main_screen;
    Rect all_screens;
    int depth = 0;  // bits a pixel
};
ScreenFacts screen_facts();

char decimal_separator();

// A local date and time as the user writes them, in short form and without seconds.
std::string IUDateString(int year, int month, int day);
std::string IUTimeString(int hour, int minute);

void SysBeep();

// For failures at the start: it needs neither resources nor a frame that shows.
void show_message_box(std::string_view caption, std::string_view text);

// Opens the help viewer on help/KEYWORD.md of the installed data. Pages link to each other as "KEYWORD.md".
void show_help(std::string_view keyword);

}  // namespace velloro
