// The real program on a real X server.
#include <gtest/gtest.h>

#include "support/drive.h"

namespace velloro {
namespace {

// Gives the program's own exit status, or 9 when a second copy does not leave at once.
constexpr std::string_view session = R"sh(
"$1" & program=$!
frame=$(timeout 60 xdotool search --sync --onlyvisible --name '^Velloro$') || { kill $program; exit 8; }
timeout 30 "$1" || { kill $program; exit 9; }
for attempt in $(seq 200); do
    kill -0 $program 2>/dev/null || break
    xdotool windowfocus "$frame" key ctrl+q 2>/dev/null
    sleep 0.3
done
kill $program 2>/dev/null
wait $program
)sh";

TEST(Desktop, TheProgramStartsOnceAndQuitsFromTheKeyboard) {
    const ScratchFolder folder;
    const DriveRun run =
        run_command({"xvfb-run", "-a", "-s", "-screen 0 1280x800x24", "bash", folder.write("session", session),
                     built_program("velloro")},
                    folder.path(), {"VELLORO_HOME=" + (folder / "home").string(), "QT_QPA_PLATFORM=xcb"});
    EXPECT_EQ(run.status, 0) << run;
}

}  // namespace
}  // namespace velloro
