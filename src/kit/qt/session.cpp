/*
 * Starts Qt, builds the main window with the desk inside it, and takes both down when the session
 * ends. Requests to quit and changes of activation are posted as notices for the program to handle
 * in its own time. The program runs inside Session::run, which ExitToShell leaves by throwing. The
 * constructor does not show the frame, so show_frame has to be called after it. The remaining
 * functions place the frame, answer questions about the screen and the user's locale, and show
 * messages.
 */
#include "kit/session.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QLayout>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QWindow>
#include <clocale>

#include "kit/automation.h"
#include "kit/periodic_tasks.h"
#include "kit/qt/convert.h"
#include "kit/qt/desk.h"
#include "kit/qt/input.h"
#include "kit/qt/menu_bar.h"
#include "kit/qt/pictures.h"
#include "kit/qt/style.h"
#include "kit/theme.h"

namespace velloro {
namespace {

constexpr QSize smallest_frame(640, 480);
constexpr int longest_wait_for_frame = 1000;  // milliseconds

// Session::run catches this type alone, so other exceptions pass through it. Objects on the stack
// between ExitToShell and run are destroyed on the way.
struct ExitRequest {};

class DeskSurface : public QWidget {
public:
    DeskSurface() {
        QPalette colours;
        colours.setColor(QPalette::Window, qt_colour(Theme::desk));
        setPalette(colours);
        setAutoFillBackground(true);
    }

protected:
    // Only a flag is set, because this runs in the middle of Qt's event handling.
    void resizeEvent(QResizeEvent*) override { desk().resized = true; }
};

class Frame : public QMainWindow {
public:
    Frame() {
        setMinimumSize(smallest_frame);
        setAcceptDrops(true);
        setContextMenuPolicy(Qt::NoContextMenu);
        menuBar()->setNativeMenuBar(false);
        menuBar()->setFixedHeight(menu_bar_height);  // the desk has its size before there are menus
    }

protected:
    void closeEvent(QCloseEvent* event) override {
        // Ignoring the event keeps the window open. Whether to quit is left to whoever handles the
        // notice.
        event->ignore();
        post_notice(make_event(EventKind::quit));
    }
};

void follow_application_state(Qt::ApplicationState state) {
    const bool active = state == Qt::ApplicationActive;
    input().keys = {};  // their releases may go to another program
    if (active) read_modifier_keys();
    post_notice(make_event(active ? EventKind::resume : EventKind::suspend));
    // Deferred, so that it runs from the pump after Qt's events are done and not inside the
    // signal.
    defer([active] { tell_driver_of_activation(active); });
}

void start_qt() {
    // QApplication keeps references to the count and the arguments, so they have to live as long
    // as it does.
    static char name[] = "velloro";
    static char* arguments[] = {name, nullptr};
    static int argument_count = 1;
    // This has an effect only before the QApplication exists.
    QApplication::setDesktopSettingsAware(false);
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    new QApplication(argument_count, arguments);
    // Mouse moves are to arrive one by one and not merged into the latest.
    QApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, false);
    // Otherwise closing the last visible window could make Qt quit by itself, past the notice.
    QApplication::setQuitOnLastWindowClosed(false);
    std::setlocale(LC_NUMERIC, "C");  // Qt has just set the user's, but stored numbers have points
    apply_theme();
}

}  // namespace

Session::Session(std::string_view title) {
    start_qt();
    auto* const frame = new Frame;
    desk().frame = frame;
    desk().surface = new DeskSurface;
    frame->setCentralWidget(desk().surface);
    frame->setWindowTitle(qt_text(title));
    frame->setGeometry(frame->screen()->availableGeometry());
    // Lays the frame out now, so that the desk has its real size before the frame is shown.
    frame->layout()->activate();
    desk().surface->setFocus();

    QObject::connect(qApp, &QApplication::applicationStateChanged, frame, follow_application_state);
    QObject::connect(qApp, &QApplication::commitDataRequest, frame, [] { post_notice(make_event(EventKind::quit)); });
}

// The order matters. Windows go first, while the frame is still there, and the loop relies on
// DisposeWindow to take each one off the list. The application's signals are cut off before the
// frame is deleted, so that no change of activation is handled halfway through. The application
// goes last, since widgets may not outlive it.
Session::~Session() {
    while (!desk().windows.empty()) DisposeWindow(desk().windows.front().get());
    qApp->disconnect(desk().frame);
    delete desk().frame;
    desk() = {};
    input() = {};
    forget_menus();
    delete qApp;
}

void Session::run(const std::function<void()>& program) {
    try {
        program();
    } catch (const ExitRequest&) {
    }
}

void ExitToShell() { throw ExitRequest{}; }

void set_application_icon(PictureId picture) {
    QIcon icon;
    for (const int size : {32, 128}) icon.addPixmap(QPixmap::fromImage(picture_image(picture, {size, size})));
    QApplication::setWindowIcon(icon);
}

Rect frame_bounds() {
    const QRect normal = desk().frame->normalGeometry();
    // A maximised frame reports the bounds it would return to, if Qt knows them.
    return from_qt(is_frame_maximised() && normal.isValid() ? normal : desk().frame->geometry());
}

void set_frame_bounds(const Rect& bounds) {
    const QScreen* screen = QApplication::screenAt(to_qt(bounds.centre()));
    const Rect room = from_qt((screen ? screen : QApplication::primaryScreen())->availableGeometry());
    // The screen has the last word over the smallest size. That also keeps the upper limits below
    // from falling under the lower ones, which std::clamp requires. In a room from 0 to 1920, a
    // frame 800 wide with its left at 1800 is moved to 1120.
    const int width = std::min(std::max(bounds.width(), smallest_frame.width()), room.width());
    const int height = std::min(std::max(bounds.height(), smallest_frame.height()), room.height());
    desk().frame->setGeometry(std::clamp(bounds.left, room.left, room.right - width),
                              std::clamp(bounds.top, room.top, room.bottom - height), width, height);
}

bool is_frame_maximised() { return desk().frame->isMaximized(); }

void maximise_frame(bool maximised) {
    desk().frame->setWindowState(desk().frame->windowState().setFlag(Qt::WindowMaximized, maximised));
}

void show_frame() {
    QMainWindow& frame = *desk().frame;
    if (frame.isVisible()) return;
    frame.show();
    // The native window exists only once the frame has been shown, so the filter cannot go in
    // earlier.
    install_input_filter(*frame.windowHandle());
    if (input_script()) {
        take_in_input();
    } else {
        // Goes on after a second even if the window system has not exposed the frame.
        wait_for(longest_wait_for_frame, [&] { return frame.windowHandle()->isExposed(); });
    }
    frame.activateWindow();
    take_in_input();
    read_modifier_keys();
}

void raise_frame() {
    desk().frame->raise();
    desk().frame->activateWindow();
}

Point desk_origin() { return from_qt(desk().surface->mapToGlobal(QPoint())); }

ScreenFacts screen_facts() {
    const QScreen& screen = *QApplication::primaryScreen();
    return {from_qt(screen.geometry()), from_qt(screen.virtualGeometry()), screen.depth()};
}

// A separator other than a comma is reported as a point.
char decimal_separator() { return QLocale::system().decimalPoint() == "," ? ',' : '.'; }

std::string IUDateString(int year, int month, int day) {
    return QLocale::system().toString(QDate(year, month, day), QLocale::ShortFormat).toStdString();
}

std::string IUTimeString(int hour, int minute) {
    const QLocale locale = QLocale::system();
    // Drops the seconds where the format has them: "HH:mm:ss" becomes "HH:mm".
    return locale.toString(QTime(hour, minute), locale.timeFormat(QLocale::ShortFormat).remove(":ss")).toStdString();
}

void SysBeep() { QApplication::beep(); }

void show_message_box(std::string_view caption, std::string_view text) {
    // The script is told of the message and no box opens, as the box would wait for a press of its
    // button.
    if (input_script()) return input_script()->message_box_shown(caption, text);
    QMessageBox box(QMessageBox::Critical, qt_text(caption), qt_text(text), QMessageBox::Ok, desk().frame);
    // Otherwise Qt might take a text with angle brackets for rich text.
    box.setTextFormat(Qt::PlainText);
    run_qt_dialog(box);
}

}  // namespace velloro
