/*
 * Checks when the progress dialog appears and how it reacts to the keyboard. The tests move the
 * clock and press keys themselves, so nothing waits for real time. An abort is remembered by the
 * program, not by a single call, and lasts until clear_user_abort().
 */
#include "app/toolkit/progress_dialog.h"

#include "kit/dialogs.h"
#include "resources/document/clipboard.h"
#include "support/kit_session.h"

namespace velloro {
namespace {

using ProgressDisplay = KitSession;

TEST_F(ProgressDisplay, AppearsOnlyForWorkThatIsSlowAndNotHalfDone) {
    // Both limits are strict: 121 ticks at 32767 shows the dialog, while 120 ticks, or 300 ticks
    // at 32768, does not.
    const struct {
        Tick ticks;
        int value;
        bool shows;
    } cases[] = {{120, 100, false}, {121, 32767, true}, {300, 32768, false}};
    for (const auto& test : cases) {
        {
            const ProgressScope scope(progress_dialog(), Message::pasting);
            advance_clock(test.ticks);
            progress_dialog().update(test.value);
            EXPECT_EQ(!WindowList().empty(), test.shows) << test.ticks;
        }
        EXPECT_TRUE(WindowList().empty());
    }
}

TEST_F(ProgressDisplay, CommandPeriodStopsTheWorkAndOtherKeysWait) {
    drive::press_key("a");
    EXPECT_FALSE(progress_dialog().stop_requested());
    EXPECT_TRUE(EventAvail(key_events));

    drive::press_key("ctrl+.");
    EXPECT_TRUE(progress_dialog().stop_requested());
    EXPECT_FALSE(EventAvail(key_events));
    // The key event is already gone, so this second true comes from the remembered abort.
    EXPECT_TRUE(progress_dialog().stop_requested());
    clear_user_abort();
    EXPECT_FALSE(progress_dialog().stop_requested());
}

}  // namespace
}  // namespace velloro
