#include <gtest/gtest.h>

#include "base/clock.h"
#include "base/debug.h"
#include "base/density.h"
#include "base/interface_resources.h"
#include "base/random.h"

// Tests start with the interface resources open, a still clock and a fixed seed. A consistency message fails them.
int main(int argc, char** argv) {
    using namespace velloro;
    testing::InitGoogleTest(&argc, argv);
    if (!open_app_resources() || !load_blend_tables()) return 1;
    use_virtual_clock(1000);
    seed_random(1);
    set_debug_handler([](std::string_view message) { ADD_FAILURE() << "DebugStr: " << message; });
    return RUN_ALL_TESTS();
}
