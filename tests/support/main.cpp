#include <gtest/gtest.h>

#include "base/debug.h"
#include "base/density.h"
#include "base/interface_resources.h"
#include "support/shared_state.h"

// Tests start with the interface resources open, a still clock and a fixed seed, whichever tests ran before them. A
// consistency message fails them.
int main(int argc, char** argv) {
    using namespace velloro;
    testing::InitGoogleTest(&argc, argv);
    if (!open_app_resources() || !load_blend_tables()) return 1;
    guard_shared_state();
    set_debug_handler([](std::string_view message) { ADD_FAILURE() << "DebugStr: " << message; });
    return RUN_ALL_TESTS();
}
