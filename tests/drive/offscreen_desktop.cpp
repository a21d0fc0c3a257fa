/*
 * Prepares the environment in a constructor, which has to run before the Qt application is
 * created, since Qt reads these variables as it starts.
 */
#include "drive/offscreen_desktop.h"

#include <QString>
#include <cstdlib>
#include <sys/stat.h>

#include "base/text.h"

namespace velloro::drive {
namespace {

// The offscreen platform warns of every call that it has no use for.
void drop_platform_warnings(QtMsgType, const QMessageLogContext&, const QString& message) {
    if (!message.startsWith("This plugin does not support")) std::fprintf(stderr, "%s\n", qPrintable(message));
}

}  // namespace

OffscreenDesktop::OffscreenDesktop() {
    const char* const factor = std::getenv("QT_SCALE_FACTOR");
    // With a factor of 2 the screen is 2560 x 1600 device pixels, which is still 1280 x 800 to the
    // program.
    const double scale = factor ? std::atof(factor) : 1;
    const Path screen = folder_.write(
        "screen.json",
        format_text(R"({"windowFrameMargins": false, "screens": [{"name": "screen", "width": %.0f, "height": %.0f}]})",
                    1280 * scale, 800 * scale));
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screen.string()).c_str(), true);
    // The last argument keeps a value that is already set; the other variables are overwritten.
    setenv("VELLORO_HOME", (folder_ / "velloro").c_str(), false);
    // XDG_RUNTIME_DIR must be open to its owner alone.
    chmod(folder_.path().c_str(), S_IRWXU);
    for (const char* variable : {"XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"})
        setenv(variable, folder_.path().c_str(), true);
    qInstallMessageHandler(drop_platform_warnings);
}

}  // namespace velloro::drive
