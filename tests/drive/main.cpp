// drive [SCRIPT]: the whole program without a screen, worked by a script. lines.cpp lists what a script can say.
#include <fstream>
#include <iostream>

#include "app/shell/win_main.h"
#include "base/clock.h"
#include "base/random.h"
#include "drive/offscreen_desktop.h"
#include "drive/script.h"

int main(int argc, char** argv) {
    using namespace velloro;
    std::ifstream file;
    if (argc > 1) file.open(argv[1]);
    if (argc > 1 && !file) {
        std::cerr << "cannot read " << argv[1] << '\n';
        return 2;
    }
    const drive::OffscreenDesktop desktop;
    use_virtual_clock(1000);
    seed_random(1);
    return drive::run_script(argc > 1 ? file : std::cin, [&] { win_main(1, argv); });
}
