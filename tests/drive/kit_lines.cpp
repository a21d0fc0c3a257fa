/*
 * Carries out script lines on menus, dialogs, files, the clipboard and the mouse. Lines for a Qt
 * dialog act on the active modal widget at once, while those for the kit's own windows find their
 * item first and then mostly queue gestures through click, drag and then. A check made before the
 * queueing sees the state as the line starts; one inside a queued step sees what earlier steps
 * have left.
 */
#include "drive/kit_lines.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <chrono>

#include "drive/gestures.h"
#include "kit/qt/convert.h"
#include "kit/qt/dialog_items.h"
#include "kit/qt/input.h"
#include "kit/qt/menu_bar.h"

namespace velloro::drive {
namespace {

constexpr int extra_button_item = 3;

// Set when the program starts, so the first time line counts from there.
std::chrono::steady_clock::time_point last_time = std::chrono::steady_clock::now();

template <class Dialog>
Dialog& open_qt_dialog(const std::string& what) {
    // The cast gives null both when no modal dialog is open and when it is of another kind, so one
    // check serves for both.
    auto* const dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    if (!dialog) fail("no " + what + " is open");
    return *dialog;
}

void click_in_qt_dialog(QDialog& dialog, int item) {
    auto* const extra = dialog.findChild<QAbstractButton*>("extra_button");
    if (item == ok_item) return dialog.accept();
    if (item == cancel_item) return dialog.reject();
    if (item != extra_button_item || !extra) fail("the dialog has no such item");
    extra->click();
}

// A check box takes clicks only on its box and its text.
Point press_point(DialogPtr dialog, int item) {
    const Rect rect = usable_item(dialog, item);
    const bool has_box = item_kind(dialog, item) == ItemKind::check_box || item_kind(dialog, item) == ItemKind::radio;
    // Aims 6 pixels in from the left edge, at the box. The centre of a wide item can lie past the
    // end of its text: from 20 to 220 it would be 120, where this gives 26.
    return has_box ? Point{rect.centre().v, rect.left + 6} : rect.centre();
}

std::string item_state(DialogPtr dialog, int number) {
    // Checks the number itself instead of calling usable_item, which would refuse the hidden and
    // disabled items whose state is reported here.
    if (number < 1 || number > CountDItems(dialog)) fail("the dialog has no such item");
    const DialogItem& item = dialog_item(dialog, number);
    std::string state = GetIText(dialog, number);
    // For a combo box, the entry that shows replaces the item's own text.
    if (const auto* box = qobject_cast<QComboBox*>(item.widget)) state = box->currentText().toStdString();
    if (GetCtlValue(dialog, number)) state += " [on]";
    if (!item.active) state += " [disabled]";
    if (!item.shown) state += " [hidden]";
    return state;
}

// A submenu has no title in the bar, and counts as disabled.
bool title_is_enabled(MenuId menu) {
    const QMenuBar& bar = *desk().frame->menuBar();
    const QList<QAction*> titles = bar.actions();
    return bar.isEnabled() && std::ranges::any_of(titles, [&](QAction* title) {
        return title->isEnabled() && menu_is_in_use(menu) && title->text() == menu_record(menu).title;
    });
}

}  // namespace

void open_line(const Line& line) {
    line.word(1);
    drop_file(line.rest(1));
}

void menu_line(const Line& line) {
    const MenuItemId item{MenuId{line.number(1)}, line.number(2)};
    // A Qt dialog blocks every menu; a modal window of the kit blocks only those whose title is
    // not enabled in the bar.
    if (QApplication::activeModalWidget() || (front_modal_window() && !title_is_enabled(item.menu))) {
        fail("a dialog is open");
    }
    // The notice has a step of its own before the choice, so that the checks in the next step see
    // the menu as it stands after it.
    then([] { post_notice(make_event(EventKind::menu_opening)); });
    then([item] {
        if (!menu_is_in_use(item.menu)) fail("there is no such menu");
        // The number is tested first, so that is_item_enabled is not asked about items below 1.
        if (item.item < 1 || !is_item_enabled(item)) fail("the item is disabled");
        post_menu_choice(item);
    });
}

void click_line(const Line& line) {
    const int item = line.number(1);
    // An open Qt dialog takes the number before any window of the kit does.
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
        return click_in_qt_dialog(*dialog, item);
    click(press_point(front_dialog(), item));
}

void type_line(const Line& line) {
    const DialogPtr dialog = front_dialog();
    const Point point = press_point(dialog, line.number(1));
    if (item_kind(dialog, line.number(1)) != ItemKind::edit) fail("the item is no edit field");
    // The click puts the caret into the field, so it has to be queued before the keys.
    click(point);
    then([text = line.rest(2)] {
        press_key("ctrl+a");
        // Typing nothing would leave the selected text in place, so an empty text deletes it
        // instead.
        if (text.empty()) press_key("Backspace");
        type_text(text);
    });
}

void pick_line(const Line& line) {
    const DialogPtr dialog = front_dialog();
    const int item = line.number(1);
    usable_item(dialog, item);
    // A combo box is answered without opening its popup; a list gets real clicks on the cell that
    // was scrolled into view.
    if (item_kind(dialog, item) == ItemKind::combo) return choose_combo_entry(dialog, item, line.rest(2));
    const Point cell = reveal_list_cell(dialog, item, line.rest(2));
    click(cell);
    if (line.word(0) == "pick-double") click(cell);
}

void choose_line(const Line& line) {
    auto& dialog = open_qt_dialog<QFileDialog>("file dialog");
    const QFileInfo file(qt_text(line.rest(1)));
    // The folder is set before the name, because the bare name in the field is looked up in the
    // dialog's folder.
    dialog.setDirectory(file.absolutePath());
    dialog.findChild<QLineEdit*>("fileNameEdit")->setText(file.fileName());
    // Only announces the file as selected; the dialog stays open.
    if (line.word(0) == "preview") return emit dialog.currentChanged(file.absoluteFilePath());

    // Qt would say so in a box of its own, and wait.
    if (!(dialog.fileMode() == QFileDialog::AnyFile ? file.dir().exists() : file.exists()))
        fail("there is no such file");
    // accept is protected in QFileDialog but public in QDialog. The call is virtual, so the file
    // dialog's own version still runs.
    static_cast<QDialog&>(dialog).accept();
    // A dialog that still shows has refused the name.
    if (dialog.isVisible()) fail("the dialog does not take it");
}

void colour_line(const Line& line) {
    auto& picker = open_qt_dialog<QColorDialog>("colour picker");
    const QColor colour("#" + qt_text(line.word(1)));
    if (!colour.isValid()) fail("that is not a colour");
    picker.setCurrentColor(colour);
    picker.accept();
}

void key_line(const Line& line) {
    if (!press_key(line.word(1))) fail("there is no such key");
}

void mouse_line(const Line& line) {
    const std::string action = line.word(1);
    Drag gesture = parse_drag(line, 2);
    // A desk line takes its points as global and needs no dialog; front_dialog is not even called
    // for it.
    const Point origin = line.word(0) == "desk" ? Point{} : front_dialog()->origin;
    for (DragPoint& point : gesture.points) {
        point.x += origin.h;
        point.y += origin.v;
    }
    if (action == "drag" || action == "double") {
        drag(gesture);
        // The whole gesture is queued twice, so each press is released before the next.
        if (action == "double") drag(gesture);
        return;
    }
    // The place in this list is cast to Touch, so it has to keep that enum's order.
    const QStringList touches{"hover", "press", "move", "release"};
    if (!touches.contains(qt_text(action))) fail("a mouse cannot do that");
    for (const DragPoint& point : gesture.points) {
        // Every point gets the same touch, and nothing is released by itself: after a press line
        // the script has to send its own release.
        then([=] { touch(static_cast<Touch>(touches.indexOf(qt_text(action))), point, gesture.modifiers); });
    }
}

void clipboard_line(const Line& line) {
    const QImage image(qt_text(line.rest(1)));
    if (image.isNull()) fail("the picture cannot be read");
    QApplication::clipboard()->setImage(image);
}

void item_line(const Line& line) { print("item " + line.word(1) + ": " + item_state(front_dialog(), line.number(1))); }

void windows_line(const Line&) {
    for (const WindowPtr window : WindowList()) {
        const Rect bounds = window_bounds(window);
        if (!window->shown) continue;
        print(format_text("window \"%s\" %d,%d %dx%d", GetWTitle(window).c_str(), bounds.left, bounds.top,
                          bounds.width(), bounds.height()));
    }
}

void shot_line(const Line& line) {
    QMainWindow& frame = *desk().frame;
    QPixmap shot = frame.grab();
    QPainter painter(&shot);
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget == &frame || !widget->isVisible()) continue;
        // From desk to frame coordinates: with the frame at 100,50, a window at 130,90 is drawn at
        // 30,40.
        const QRect place = widget->geometry().translated(-frame.geometry().topLeft());
        // One pixel larger on each side than the window drawn over it, which leaves a thin dark
        // edge around the window.
        painter.fillRect(place.adjusted(-1, -1, 1, 1), Qt::darkGray);
        painter.drawPixmap(place, widget->grab());
    }
    painter.end();
    if (!shot.save(qt_text(line.rest(1)), "PNG")) fail("the file cannot be written");
}

void time_line(const Line& line) {
    const auto now = std::chrono::steady_clock::now();
    // The exchange hands back the former time and stores this one, so each line measures from the
    // one before.
    const std::chrono::duration<double, std::milli> passed = now - std::exchange(last_time, now);
    print(format_text("time %s %.0f", line.rest(1).c_str(), passed.count()));
}

}  // namespace velloro::drive
