// Events and windows.
#include "kit/controls.h"
#include "kit/dialogs.h"
#include "kit/menus.h"
#include "resources/kit/texts.h"
#include "resources/menus.h"
#include "support/kit_session.h"

namespace velloro {
namespace {

class Events : public KitSession {
protected:
    static WindowPtr show(WindowKind kind, const Rect& bounds) {
        const WindowPtr window = NewWindow({kind, bounds, "Title", true, true, kind == WindowKind::document});
        ShowWindow(window);
        // An empty update pass settles what showing the window made due, so a test starts with
        // nothing pending for it.
        BeginUpdate(window);
        EndUpdate(window);
        return window;
    }

    // What only the main loop is told.
    static std::vector<EventKind> notices() {
        std::vector<EventKind> kinds;
        // Up to ten events are taken, and those of other kinds are dropped, so a test can't look
        // for them afterwards.
        for (int round = 0; round < 10; ++round) {
            const EventKind kind = WaitNextEvent(0).what;
            if (kind == EventKind::open_file || kind == EventKind::quit) kinds.push_back(kind);
        }
        return kinds;
    }
};

TEST_F(Events, WindowsKeepToTheirLayersAndAreFoundByPart) {
    const WindowPtr palette = show(WindowKind::palette, Rect::at(150, 150, 100, 30));
    const WindowPtr first = show(WindowKind::document, Rect::at(100, 100, 200, 200));
    const WindowPtr second = show(WindowKind::document, Rect::at(120, 120, 200, 200));
    // The window moves ahead of the other document but stays behind the palette, whose layer lies
    // above.
    BringToFront(first);
    EXPECT_EQ(WindowList(), (std::vector{palette, first, second}));

    // Points run down first, then across. The first document's content spans 100 to 300 both ways:
    // {90, 150} is in the title bar above it, and {310, 200} is just below it, where the second
    // document, reaching down to 320, shows.
    const std::tuple<Point, WindowPart, WindowPtr> cases[] = {
        {{160, 160}, WindowPart::content, palette}, {{130, 130}, WindowPart::content, first},
        {{90, 150}, WindowPart::drag, first},       {{90, 292}, WindowPart::go_away, first},
        {{90, 268}, WindowPart::zoom_out, first},   {{295, 295}, WindowPart::grow, first},
        {{310, 200}, WindowPart::content, second},  {{500, 500}, WindowPart::desk, nullptr},
    };
    for (const auto& [point, part, window] : cases) {
        EXPECT_EQ(FindWindow(point).part, part) << point.h << "," << point.v;
        EXPECT_EQ(FindWindow(point).window, window) << point.h << "," << point.v;
    }
}

TEST_F(Events, WindowsStayWithinReachOfAFrameThatShrinks) {
    const WindowPtr palette = show(WindowKind::palette, Rect::at(1000, 50, 260, 100));
    const WindowPtr document = show(WindowKind::document, Rect::at(900, 700, 300, 200));
    set_frame_bounds(Rect::of_size(800, 600));
    // Called for its rounds of events, in which the windows follow the new frame; the result isn't
    // needed.
    notices();
    EXPECT_EQ(window_bounds(palette).right, 780);
    // The document began at 700 down, below the new frame; a point 10 pixels above the bottom of
    // the desk must now hit it.
    EXPECT_EQ(FindWindow({desk_rect().bottom - 10, 760}).window, document);
}

TEST_F(Events, ADragThatIsOverBeforeItIsFollowedStillShowsBothItsEnds) {
    const WindowPtr window = show(WindowKind::document, Rect::at(100, 100, 200, 200));
    SetPort(window);
    drag_now({{110, 120}, {130, 130}, {150, 160}});
    // This later press is already queued while the drag is followed, and mustn't be taken for part
    // of it.
    click_now({400, 400});
    next_event(mouse_events);
    // The mouse is read from the drag as recorded, not from where it is now: 120 down and 110
    // across, less the window's corner at 100, give {20, 10}. StillDown then moves on to the end
    // of the drag, and only the next call says that the button is up.
    EXPECT_EQ(GetMouse(), (Point{20, 10}));
    EXPECT_TRUE(StillDown());
    EXPECT_EQ(GetMouse(), (Point{60, 50}));
    EXPECT_FALSE(StillDown());

    FlushEvents();
    // The release lies far above and to the right of the desk, yet part of the title bar must stay
    // where it can be grabbed.
    drag_now({{150, 90}, {5000, -300}});
    DragWindow(window, next_event(mouse_events).where);
    EXPECT_EQ(FindWindow({10, desk_rect().right - 50}).part, WindowPart::drag) << "the title bar is out of reach";
}

TEST_F(Events, DropsAndClosingWaitForTheMainLoopAndForTheEndOfADrag) {
    drive::touch(drive::Touch::press, {50, 50});
    drive::drop_file("/picture.tif");
    drive::close_frame();
    // The button is still down, so neither the dropped file nor the closing may be reported yet.
    EXPECT_TRUE(notices().empty());
    drive::touch(drive::Touch::release, {50, 50});
    // The empty step gives the alert one more wait before Escape, in which a waiting drop or close
    // could wrongly disturb it. Both must still be there for the main loop afterwards.
    when_waiting([] {});
    when_waiting([] { drive::press_key("Escape"); });
    EXPECT_EQ(CautionAlert(AlertBox::replace_file), 2);
    EXPECT_EQ(notices(), (std::vector{EventKind::open_file, EventKind::quit}));
}

TEST_F(Events, ExitToShellLeavesNestedDialogsAndTheirWindowsBehind) {
    const WindowPtr document = show(WindowKind::document, Rect::at(100, 100, 200, 200));
    SetPort(document);
    InvalRect(port_rect(document));
    // The invalid document has this called while the alert waits. It opens a second dialog inside
    // the first and never reaches an EndUpdate, so ExitToShell has to leave from two levels deep.
    set_background_updater([](WindowPtr window) {
        BeginUpdate(window);
        GetColor("Colour", 0);
    });
    when_waiting([] { ExitToShell(); });
    session().run([] {
        StopAlert(AlertBox::replace_file);
        // Reached only if StopAlert returns; ExitToShell must leave the whole function passed to
        // run instead.
        ADD_FAILURE();
    });
    EXPECT_EQ(WindowList(), std::vector{document});
}

TEST_F(Events, KeysChooseEnabledItemsOnly) {
    InsertMenu(Menu::edit);
    const auto chosen_by = [](const char* key) {
        drive::press_key(key);
        // Item 0 means that the key chose nothing.
        return MenuKey(next_event(key_events)).item;
    };
    const std::pair<const char*, int> cases[] = {{"ctrl+z", 1},
                                                 {"alt+Backspace", 1},
                                                 {"shift+Delete", 4},
                                                 {"ctrl+Insert", 5},
                                                 {"shift+Insert", 6},
                                                 {"Delete", 8},
                                                 {"z", 0}};
    for (const auto& [key, item] : cases) EXPECT_EQ(chosen_by(key), item) << key;
    // Item 0 stands for the menu as a whole, so its first item can no longer be chosen either.
    DisableItem({Menu::edit, 0});
    EXPECT_EQ(chosen_by("ctrl+z"), 0);
}

TEST_F(Events, TheThumbOfAScrollBarScrollsAsItIsDragged) {
    const WindowPtr window = show(WindowKind::document, Rect::at(100, 100, 200, 200));
    const ControlHandle bar = NewControl(window, Orientation::vertical, Rect::at(185, 0, 15, 180));
    SetCtlMax(bar, 1000, 200);
    // Down first and within the window: 5 lies on the button at the top of the bar, and 120 lies
    // below the thumb, which is near the top while the value is 0.
    EXPECT_EQ(FindControl(window, {5, 190}).part, ControlPart::up_button);
    EXPECT_EQ(FindControl(window, {120, 190}).part, ControlPart::page_down);

    // Here the horizontal place comes first: 125 down in the frame is 25 in the window, on the
    // thumb. The drag ends at 500, far past the end of the bar, so the value must stop at the
    // maximum.
    drag_now({{290, 125}, {290, 500}});
    next_event(mouse_events);
    std::vector<int> values;
    // The value is already set when the callback runs, and this drag calls it just once.
    TrackControl(bar, {25, 190}, [&](ControlPart) { values.push_back(GetCtlValue(bar)); });
    EXPECT_EQ(values, std::vector{1000});
}

}  // namespace
}  // namespace velloro
