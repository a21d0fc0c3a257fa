#include "app/shell/win_main.h"

#include <cstdio>

#include "app/shell/event_loop.h"
#include "app/shell/start_up.h"
#include "base/interface_resources.h"
#include "base/memory.h"
#include "kit/program_folder.h"
#include "kit/session.h"

namespace velloro {
namespace {

// These texts are not resources, because they may have to say that the resources are missing.
constexpr std::string_view title = "Velloro";
constexpr std::string_view failure_caption = "Initialization Error";
constexpr std::string_view too_few_colours =
    "Velloro requires a single-plane display driver that supports 256 or more colors.";
constexpr std::string_view no_palette =
    "Velloro requires access to the Windows Palette to run properly on 256 color devices.";
constexpr std::string_view too_little_memory = "Not enough free memory to run Velloro.";
constexpr std::string_view no_resources = " Could not find or open VOVIVOZ.RSR or VELLORO.RSR";
// A second copy does not pass its file on, so the user has to.
constexpr std::string_view already_running =
    "Velloro is already running, and only one copy runs at a time: open files from its File menu or drop them on its "
    "window.";

constexpr int64_t least_memory = 2 << 20;

// What is wrong, or nothing.
std::string_view check_environment() {
    // The kit does not manage colour palettes, so a screen of 8 bits has none for us.
    if (const int depth = screen_facts().depth; depth < 15) return depth == 8 ? no_palette : too_few_colours;
    if (FreeMem() < least_memory) return too_little_memory;
    return open_app_resources() ? "" : no_resources;
}

}  // namespace

int win_main(int argc, char** argv) {
    const ProgramFolderLock lock;
    if (lock.held_by_another()) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(already_running.size()), already_running.data());
        return 0;
    }

    Session session(title);
    if (const std::string_view problem = check_environment(); !problem.empty()) {
        show_message_box(failure_caption, problem);
        return 0;
    }
    session.run([&] {
        init_application(argc > 1 ? std::optional<Path>(argv[1]) : std::nullopt);
        run_event_loop();
    });
    dispose_application();
    return 0;
}

}  // namespace velloro
