// The real program on a real X server.
#include <gmock/gmock.h>
#include <sstream>

#include "support/drive.h"

namespace velloro {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

// Gives the program's own exit status, or 9 when a second copy does not leave at once with 0. Each line that the second
// copy writes on its standard error is printed after "second copy: ".
constexpr std::string_view session = R"sh(
"$1" & program=$!
frame=$(timeout 60 xdotool search --sync --onlyvisible --name '^Velloro$') || { kill $program; exit 8; }
timeout 30 "$1" picture.tif 2>second || { kill $program; exit 9; }
sed 's/^/second copy: /' second
for attempt in $(seq 200); do
    kill -0 $program 2>/dev/null || break
    xdotool windowfocus "$frame" key ctrl+q 2>/dev/null
    sleep 0.3
done
kill $program 2>/dev/null
wait $program
)sh";

// Gives 7 when Ctrl at start-up does not ask for the plug-in folder, and 6 when Ctrl+Clone does not ask for a file.
constexpr std::string_view control_session = R"sh(
ppmmake red 40 30 | ppmtobmp -quiet -bpp 24 > red.bmp
xdotool keydown ctrl
"$1" red.bmp & program=$!
trap 'kill $program' EXIT
find_window() { timeout "$1" xdotool search --sync --onlyvisible --name "$2"; }
folder_dialog=$(find_window 60 'Plug-in Folder') || exit 7
xdotool keyup ctrl windowfocus --sync "$folder_dialog" key Escape
frame=$(find_window 60 '^Velloro$') || exit 8
for attempt in $(seq 15); do
    xdotool windowfocus "$frame" key Escape sleep 0.3 key alt+f sleep 0.3 key Down Down
    xdotool keydown ctrl key Return sleep 1 keyup ctrl
    find_window 1 '^Open Picture' && exit 0
done
exit 6
)sh";

DriveRun run_on_desktop(std::string_view script) {
    const ScratchFolder folder;
    // Where there is no session bus, the D-Bus library that Qt loads leaves a block behind.
    const Path known_leaks = folder.write("leaks", "leak:libdbus-1.so\n");
    return run_command({"xvfb-run", "-a", "-s", "-screen 0 1280x800x24 -noreset", "bash",
                        folder.write("session", script), built_program("velloro")},
                       folder.path(),
                       {"VELLORO_HOME=" + (folder / "home").string(), "QT_QPA_PLATFORM=xcb",
                        "LSAN_OPTIONS=suppressions=" + known_leaks.string()});
}

std::vector<std::string> lines_starting(std::string_view start, const std::string& output) {
    std::vector<std::string> found;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with(start)) found.push_back(line.substr(start.size()));
    }
    return found;
}

TEST(Desktop, TheProgramStartsOnceAndQuitsFromTheKeyboard) {
    const DriveRun run = run_on_desktop(session);
    EXPECT_EQ(run.status, 0) << run;
    // In one line, why the second copy left and where the file can go instead.
    EXPECT_THAT(lines_starting("second copy: ", run.output),
                ElementsAre(AllOf(StartsWith("Velloro is already running"), HasSubstr("File menu"), HasSubstr("drop"))))
        << run;
}

TEST(Desktop, CtrlCountsWhenHeldAtStartUpOrPressedInAnOpenMenu) {
    const DriveRun run = run_on_desktop(control_session);
    EXPECT_EQ(run.status, 0) << run;
}

}  // namespace
}  // namespace velloro
