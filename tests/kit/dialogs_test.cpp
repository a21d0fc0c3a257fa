// Dialogs, lists and file dialogs.
#include <QApplication>
#include <QDialog>
#include <QLineEdit>

#include "base/file_types.h"
#include "kit/lists.h"
#include "kit/qt/dialog_items.h"
#include "kit/standard_file.h"
#include "support/kit_session.h"

namespace velloro {
namespace {

// These numbers are places in the fixture's item list, counted from 1, so a new item must go at
// the end of the list or they must change.
constexpr int name_field = 3, size_field = 4, check_box = 5, user_item = 6;

class Dialogs : public KitSession {
protected:
    void click_item(int item) {
        // The click is queued before the dialog runs, so the item number is captured by value. It
        // lands 8 pixels right of and below the item's corner, and the dialog's origin turns that
        // place from dialog into frame coordinates.
        when_waiting([=, this] { click_now(item_rect(dialog, item).top_left() + Point{8, 8} + dialog->origin); });
    }
    void press(const char* key) {
        when_waiting([=] { drive::press_key(key); });
    }

    DialogPtr dialog = make_dialog({.bounds = Rect::at(100, 100, 300, 300),
                                    .items = {{ItemKind::button, Rect::at(10, 10, 80, 26), "OK"},
                                              {ItemKind::button, Rect::at(100, 10, 80, 26), "Cancel"},
                                              {ItemKind::edit, Rect::at(10, 50, 80, 24), "old"},
                                              {ItemKind::edit, Rect::at(100, 50, 80, 24), "12"},
                                              {ItemKind::check_box, Rect::at(10, 90, 80, 18), "Box"},
                                              {ItemKind::user, Rect::at(10, 120, 100, 60)}}});
};

TEST_F(Dialogs, KeysEditFieldsAndWorkTheButtons) {
    // The first field starts active with its text selected, so the key replaces "old" instead of
    // adding to it.
    press("n");
    EXPECT_EQ(ModalDialog(dialog), name_field);
    EXPECT_EQ(GetIText(dialog, name_field), "n");
    // Tab moves on to the next field and selects its text, so one Delete empties it. ModalDialog
    // returns once for the two keys: Tab alone isn't reported.
    press("Tab");
    press("Delete");
    EXPECT_EQ(ModalDialog(dialog), size_field);
    EXPECT_EQ(GetIText(dialog, size_field), "");
    press("Return");
    EXPECT_EQ(ModalDialog(dialog), ok_item);

    // With the button disabled, neither Return nor a click on it may end the call, so the first
    // item reported is the one for Escape.
    HiliteControl(dialog, ok_item, false);
    press("Return");
    click_item(ok_item);
    press("Escape");
    EXPECT_EQ(ModalDialog(dialog), cancel_item);
}

TEST_F(Dialogs, ClicksAreReportedAndLeaveValuesAndTheActiveFieldAlone) {
    click_item(check_box);
    EXPECT_EQ(ModalDialog(dialog), check_box);
    // ModalDialog only reports the box; switching its value is left to the caller.
    EXPECT_FALSE(GetCtlValue(dialog, check_box));
    EXPECT_EQ(active_edit_item(dialog), name_field);
    click_item(user_item);
    EXPECT_EQ(ModalDialog(dialog), user_item);
}

TEST_F(Dialogs, TheControlsOfADialogBehindAnotherAreOutOfUse) {
    ShowWindow(dialog);
    const OwnedWindow front(make_dialog(
        {.bounds = Rect::at(500, 100, 100, 50), .items = {{ItemKind::button, Rect::at(10, 10, 80, 26), "OK"}}}));
    // Both clicks land on the rear dialog, which spans 100 to 400 across while the front one
    // starts at 500. They and the "x" must come to nothing, so that Return on the front button is
    // the first thing reported.
    click_item(size_field);
    press("x");
    click_item(cancel_item);
    press("Return");
    EXPECT_EQ(ModalDialog(front.get()), ok_item);
    // Once the front dialog is hidden the rear one takes keys again, still in its first field: the
    // earlier click didn't make the second one active, nor was the "x" kept for it.
    ShowHide(front.get(), false);
    press("n");
    EXPECT_EQ(ModalDialog(dialog), name_field);
    EXPECT_EQ(GetIText(dialog, size_field), "12");
}

TEST_F(Dialogs, AParameterIsNotSearchedForFurtherParameters) {
    ParamText("a^1", "b");
    // The ^1 that comes in with the value of ^0 stays as it is, and ^7, which names no parameter,
    // is left in the text.
    EXPECT_EQ(expand_parameters("^0 ^1 ^7^"), "a^1 b ^7^");
}

TEST_F(Dialogs, AListSelectsReportsDoubleClicksAndLetsACellBeTornOff) {
    ShowWindow(dialog);
    // The cell size is a Point, height first: cells are 40 wide and 60 high, so the item, 100
    // wide, shows two and a half of them.
    const ListHandle list = LNew(dialog, {item_rect(dialog, user_item), ListLayout::strip, {60, 40}, {}, true});
    LSetCells(list, {"a", "b", "c", "d", "e"});
    const auto drag_in_list = [&](const std::vector<drive::DragPoint>& points) {
        FlushEvents();
        drag_now(points);
        // LClick takes dialog coordinates, hence the origin is subtracted. The whole drag is
        // already queued when the press is taken off the queue.
        return LClick(list, next_event(mouse_events).where - dialog->origin);
    };
    // Drag points are given across first, unlike Point. 160 lies 50 pixels into the list, which is
    // cell 1, and the second press there makes the double click.
    EXPECT_FALSE(drag_in_list({{160, 240}}));
    EXPECT_TRUE(drag_in_list({{160, 240}}));
    EXPECT_EQ(LGetSelect(list), 1);
    EXPECT_FALSE(ROZ_LTearOff(list));

    LSetSelect(list, 4);
    LAutoScroll(list);
    // After scrolling to cell 4, a press 10 pixels into the list hits cell 3, and the drag ends
    // far outside. The tear-off gives that end in frame coordinates, down first.
    drag_in_list({{120, 240}, {600, 300}});
    EXPECT_EQ(LGetSelect(list), 3);
    EXPECT_EQ(ROZ_LTearOff(list), (Point{300, 600}));

    // The list handle outlives its dialog, and updating it then must do no harm.
    DisposeWindow(dialog);
    LUpdate(list);
}

// Two clicks soon after each other on one cell, or on no cell; a third begins another double click.
TEST_F(Dialogs, ADoubleClickInAListFallsTwiceOnOnePlace) {
    ShowWindow(dialog);
    const ListHandle list = LNew(dialog, {item_rect(dialog, user_item), ListLayout::strip, {60, 40}});
    LSetCells(list, {"a"});
    // With 110 as the list's left edge, 130 is 20 pixels in and hits cell 0, while 170 is 60
    // pixels in, where a second cell would be.
    const Point on_cell{240, 130}, on_none{240, 170};
    const auto click_in_list = [&](Point place) {
        FlushEvents();
        click_now(place);
        // Kept in a variable because LClickedTwice must be asked after LClick, and the order in
        // which arguments are evaluated isn't fixed.
        const bool on_a_cell = LClick(list, next_event(mouse_events).where - dialog->origin);
        return std::pair(on_a_cell, LClickedTwice(list));
    };
    using Twice = std::pair<bool, bool>;
    EXPECT_EQ(click_in_list(on_cell), Twice(false, false));
    EXPECT_EQ(click_in_list(on_none), Twice(false, false));
    EXPECT_EQ(click_in_list(on_none), Twice(false, true));
    EXPECT_EQ(click_in_list(on_none), Twice(false, false));
    EXPECT_EQ(click_in_list(on_cell), Twice(false, false));
    EXPECT_EQ(click_in_list(on_cell), Twice(true, true));
    EXPECT_EQ(LGetSelect(list), 0);
}

TEST_F(Dialogs, AListCanKeepItsEmptyCellsFromBeingChosen) {
    ShowWindow(dialog);
    for (const bool select_empty : {true, false}) {
        const ListHandle list =
            LNew(dialog, {item_rect(dialog, user_item), ListLayout::strip, {60, 40}, {}, false, select_empty});
        LSetCells(list, {"a", ""});
        FlushEvents();
        // 160 lies 50 pixels into the list, on cell 1, the one with empty text.
        click_now({240, 160});
        LClick(list, next_event(mouse_events).where - dialog->origin);
        EXPECT_EQ(LGetSelect(list), select_empty ? std::optional(1) : std::nullopt);
    }
}

TEST_F(Dialogs, ANewFileGetsItsExtensionBeforeTheUserIsAskedAboutReplacing) {
    const ScratchFolder folder;
    folder.write("mine.BRS", "");
    const auto answer = [&](const char* name) {
        when_waiting([name] {
            // The cast relies on a QDialog being the active modal widget, and the field is found
            // by the name it bears inside Qt's own file dialog.
            auto* const asking = static_cast<QDialog*>(QApplication::activeModalWidget());
            asking->findChild<QLineEdit*>("fileNameEdit")->setText(name);
            asking->accept();
        });
    };
    DisposeWindow(dialog);
    // "mine" becomes "mine.BRS", which exists, so a question about replacing comes up. Escape
    // declines it, the file dialog asks again, and "other" is taken with its extension added.
    answer("mine");
    press("Escape");
    answer("other");
    EXPECT_EQ(SFPutFile({.types = {FileType::brushes}, .folder = folder.path()}).file, folder / "other.BRS");
}

}  // namespace
}  // namespace velloro
