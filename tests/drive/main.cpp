// drive [SCRIPT]: the whole program without a screen, worked by a script. lines.cpp lists what a script can say.
#include <dlfcn.h>
#include <fstream>
#include <iostream>

#include "app/shell/win_main.h"
#include "base/clock.h"
#include "base/random.h"
#include "drive/offscreen_desktop.h"
#include "drive/script.h"

extern "C" const char* __lsan_default_suppressions() { return "leak:libsane-test"; }

int main(int argc, char** argv) {
    using namespace velloro;
    std::ifstream file;
    if (argc > 1) file.open(argv[1]);
    if (argc > 1 && !file) {
        std::cerr << "cannot read " << argv[1] << '\n';
        return 2;
    }
    // The simulated scanner loses its buffer when a scan is cancelled. Loaded here, it stays loaded after the scanner
    // layer unloads its drivers, so that the leak can be told by its name.
    dlopen("/usr/$LIB/sane/libsane-test.so.1", RTLD_LAZY);
    const drive::OffscreenDesktop desktop;
    use_virtual_clock(1000);
    seed_random(1);
    return drive::run_script(argc > 1 ? file : std::cin, [&] { win_main(1, argv); });
}
