/*
 * Puts the program's shared values back after each test, by way of a gtest listener. Constructing
 * the listener copies the values as they stand, so it has to happen before a test changes one.
 * Each test then starts at a fixed tick with a fixed random seed. When it ends, the copies are
 * written back, and what cannot simply be assigned, such as the paint routines, the environment
 * and the tile pool, is set again through its own calls.
 */
#include "support/shared_state.h"

#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/memory.h"
#include "base/random.h"
#include "engine/brush/clone_source.h"
#include "engine/brush/colours.h"
#include "engine/brush/dab_set.h"
#include "engine/brush/expression.h"
#include "engine/brush/grain.h"
#include "engine/brush/paint_methods.h"
#include "engine/brush/stroke.h"
#include "engine/brush/stroke_state.h"
#include "engine/brush/variant.h"
#include "engine/brush/wet_layer.h"
#include "engine/effects/fill/colour_range.h"
#include "engine/effects/grid.h"
#include "engine/effects/tone_table.h"
#include "engine/image/tile_pool.h"
#include "engine/image/undo.h"
#include "engine/libraries/paper_library.h"
#include "engine/view/renderer.h"

namespace velloro {
namespace {

constexpr Tick start_time = 1000;
constexpr int32_t start_seed = 1;

std::vector<std::function<void()>>& restorers() {
    static std::vector<std::function<void()>> list;
    return list;
}

// Gives a shared value back, after every test, the value it had when the tests started.
template <class T>
void keep(T& state) {
    // The closure holds a reference to the live value and its own copy of the first one, so
    // `state` must outlive the last test.
    restorers().push_back([&state, first = state] { state = first; });
}

class SharedStateGuard : public testing::EmptyTestEventListener {
public:
    SharedStateGuard() {
        keep(tone_preview());
        keep(grid_settings());
        keep(colour_range());
        keep(clone_state());
        keep(stroke_state());
        keep(recorded_stroke());
        keep(speed_response());
        keep(current_variant_dab_block());
        keep(current_variant_stroke_block());
        keep(colour_squares());
        keep(wet_curve_setting());
        keep(mask_overlay_colour());
        keep(undo_state());  // after clear_undo, for the flags that it keeps
        keep(paper_library().paper_inverted);
    }

private:
    void OnTestStart(const testing::TestInfo&) override {
        use_virtual_clock(start_time);
        seed_random(start_seed);
    }

    void OnTestEnd(const testing::TestInfo&) override {
        // By now gtest has destroyed the test's fixture, so whatever its destructor changes is put
        // right here too.
        clear_undo();
        for (const auto& restore : restorers()) restore();
        select_paint_method_routines();
        install_dab_set({});
        grain_buffer() = Grain();  // a test that wants a paper loads one
        set_primary_colour(colours_.primary_colour_rgb, colours_.primary_colour_hsl);
        set_secondary_colour(colours_.secondary_colour_rgb, colours_.secondary_colour_hsl);
        restore_program_folder();
        // A fresh process has no pool until its first use, and then one of the budget's full size.
        set_memory_budget(budget_);
        // The budget goes first because the pool takes its size from it. A pool that was never
        // made is left unmade.
        if (tile_pool_made() && !init_tile_pool(false)) ADD_FAILURE() << "the pool cannot take its first size again";
    }

    void restore_program_folder() const {
        if (program_folder_) {
            setenv("VELLORO_HOME", program_folder_->c_str(), true);
        } else {
            unsetenv("VELLORO_HOME");
        }
    }

    // Copies the text, since a later setenv may invalidate the pointer from getenv. Unset stays
    // distinct from empty, so that restoring can remove the variable again.
    static std::optional<std::string> environment(const char* name) {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    }

    const PaintColours colours_ = paint_colours();
    const int64_t budget_ = memory_budget();
    const std::optional<std::string> program_folder_ = environment("VELLORO_HOME");
};

}  // namespace

// The listener list takes ownership. gtest calls OnTestEnd in reverse order of appending, so a
// failure added by the guard comes before the default printer reports the test's result.
void guard_shared_state() { testing::UnitTest::GetInstance()->listeners().Append(new SharedStateGuard); }

}  // namespace velloro
