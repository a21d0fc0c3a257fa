// Turns Qt's input into the kit's. It sees what the frame gets before any widget does, and lets through only what is
// meant for the menu bar and for Qt's controls.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QToolTip>
#include <QWindow>
#include <cmath>

#include "kit/qt/convert.h"
#include "kit/qt/desk.h"
#include "kit/qt/input.h"

namespace velloro {
namespace {

// The window system's clock starts anywhere. An event that seems later than this has shown that it was set anew.
constexpr qint64 longest_lateness = 10'000;

Modifiers modifiers_of(Qt::KeyboardModifiers keys) {
    return {keys.testFlag(Qt::ControlModifier), keys.testFlag(Qt::ShiftModifier), keys.testFlag(Qt::AltModifier),
            keys.testFlag(Qt::MetaModifier)};
}

// 0 for a key that only modifies others.
char32_t character_of(const QKeyEvent& event) {
    const int key = event.key();
    switch (key) {
    case Qt::Key_Backspace: return Key::backspace;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return Key::tab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return Key::enter;
    case Qt::Key_Escape: return Key::escape;
    case Qt::Key_Left: return Key::left;
    case Qt::Key_Right: return Key::right;
    case Qt::Key_Up: return Key::up;
    case Qt::Key_Down: return Key::down;
    case Qt::Key_Delete: return Key::forward_delete;
    default: break;
    }
    const bool function_key =
        (key >= Qt::Key_F1 && key <= Qt::Key_F35) || (key >= Qt::Key_Insert && key < Qt::Key_Shift);
    if (function_key) return Key::function;
    if (event.modifiers().testFlag(Qt::ControlModifier) && key < Qt::Key_Escape) return QChar::toLower(char32_t(key));
    const auto text = event.text().toUcs4();
    return text.empty() ? 0 : text.front();
}

bool qt_has_the_input() { return QApplication::activePopupWidget() || QApplication::activeModalWidget(); }

// `position` is in the frame.
bool is_over_qt_control(QPointF position) {
    QWidget* const widget = desk().frame->childAt(position.toPoint());
    if (!widget || widget == desk().surface) return false;
    const WindowPtr window = window_holding(widget), dialog = front_modal_window();
    if (!window) return widget->inherits("QMenuBar") || desk().frame->menuBar()->isAncestorOf(widget);
    if (widget == window->frame || widget == window->content) return false;
    if (!dialog || dialog == window) return true;
    return window->options.kind == WindowKind::palette && !qobject_cast<QLineEdit*>(widget);
}

bool focused_control_takes(const QKeyEvent& event) {
    QWidget* const focus = QApplication::focusWidget();
    if (qobject_cast<QMenuBar*>(focus)) return true;
    if (!window_holding(focus)) return false;

    const char32_t character = character_of(event);
    const bool command = event.modifiers().testFlag(Qt::ControlModifier);
    if (character == Key::tab) return true;
    if (character == Key::enter || character == Key::escape) return false;
    if (qobject_cast<QLineEdit*>(focus)) {
        return !command || character <= ' ' || character == Key::forward_delete ||
               std::u32string_view(U"acvxyz").find(character) != std::u32string_view::npos;
    }
    if (qobject_cast<QComboBox*>(focus)) return !command;
    return qobject_cast<QAbstractButton*>(focus) && character == ' ';
}

class InputFilter : public QObject {
public:
    explicit InputFilter(QObject* parent) : QObject(parent), first_tick_(TickCount()) { uptime_.start(); }

    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove: return take_mouse(*static_cast<QMouseEvent*>(event));
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::TabletMove: return take_pen(*static_cast<QTabletEvent*>(event));
        case QEvent::KeyPress:
        case QEvent::KeyRelease: return take_key(*static_cast<QKeyEvent*>(event));
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop: return take_drop(*static_cast<QDropEvent*>(event));
        default: return false;
        }
    }

private:
    struct EventTime {
        Tick whole = 0;
        uint16_t fraction = 0;  // of the tick, in 65536ths
    };

    // When it happened, which may be well before a busy program looks. Its milliseconds give the fraction of the tick,
    // by which the speed of a pen that reports more often than the ticks go is measured.
    EventTime time_of(const QInputEvent& event) {
        if (clock_is_virtual()) return {TickCount()};
        const qint64 offset = uptime_.elapsed() - static_cast<qint64>(event.timestamp());
        if (!least_offset_ || offset < *least_offset_ || offset > *least_offset_ + longest_lateness) {
            least_offset_ = offset;
        }
        // The uptime at which it would have come in had it come at once, on the clock of ticks.
        const auto arrival = static_cast<double>(static_cast<qint64>(event.timestamp()) + *least_offset_);
        last_time_ = std::max(last_time_, first_tick_ + arrival * ticks_per_second / 1000);
        const double whole = std::floor(last_time_);
        return {static_cast<Tick>(whole), static_cast<uint16_t>((last_time_ - whole) * 65536)};
    }

    PointerSample follow(const QSinglePointEvent& event, bool from_pen) {
        const QPointF at = event.position() - desk().surface->pos();
        const double pressure = from_pen ? event.points().front().pressure() : 0;
        const EventTime time = time_of(event);
        const PointerSample sample{at.x(), at.y(), pressure, time.whole, from_pen, time.fraction};
        input().pointer = sample.pixel();
        input().keys.modifiers = modifiers_of(event.modifiers());
        input().stirred = true;
        return sample;
    }

    void begin_press(const PointerSample& sample) {
        InputState& state = input();
        EventRecord event{EventKind::mouse_down, sample.time, state.pointer, state.keys.modifiers};
        state.button_down = true;
        state.queue.push_back({event, ++state.presses});
        state.samples.push_back({sample, state.presses});
        pen_is_down_ = sample.from_pen;
        QToolTip::hideText();
        if (!front_modal_window()) desk().surface->setFocus();
    }

    // True when the event is the kit's.
    bool take_pointer(const QSinglePointEvent& event, bool from_pen, bool is_press) {
        if (qt_has_the_input()) return false;
        if (input().button_down && from_pen != pen_is_down_) return true;  // a pen's events may come as a mouse's too

        const PointerSample sample = follow(event, from_pen);
        if (input().button_down) {
            // Going by the buttons rather than the kind of event also ends a press whose release went astray.
            if (event.buttons().testFlag(Qt::LeftButton)) {
                if (!is_press) input().samples.push_back({sample, input().presses});
            } else {
                end_press();
                input().queue.back().record.when = sample.time;
            }
            return true;
        }
        if (!is_press || event.button() != Qt::LeftButton || is_over_qt_control(event.position())) return false;
        if (event.type() != QEvent::MouseButtonDblClick) begin_press(sample);
        return true;
    }

    bool take_mouse(const QMouseEvent& event) {
        return take_pointer(event, false,
                            event.type() == QEvent::MouseButtonPress || event.type() == QEvent::MouseButtonDblClick);
    }

    // Of a pen's event that is ignored, Qt makes a mouse event for its controls.
    bool take_pen(QTabletEvent& event) {
        event.setAccepted(take_pointer(event, true, event.type() == QEvent::TabletPress));
        return true;
    }

    bool take_key(const QKeyEvent& event) {
        const bool down = event.type() == QEvent::KeyPress;
        KeyMap& keys = input().keys;
        keys.modifiers = modifiers_of(event.modifiers());
        if (event.key() == Qt::Key_Space && !event.isAutoRepeat()) keys.space = down;
        input().stirred = true;
        if (qt_has_the_input() || focused_control_takes(event)) return false;

        EventRecord record = make_event(event.isAutoRepeat() ? EventKind::auto_key : EventKind::key_down);
        record.when = time_of(event).whole;
        record.character = character_of(event);
        record.key_code = event.key() | (event.modifiers() & ~Qt::KeypadModifier & ~Qt::GroupSwitchModifier).toInt();
        // Repeats do not pile up behind a slow command.
        const bool piles_up = event.isAutoRepeat() && !input().queue.empty();
        if (down && record.character != 0 && !piles_up) post_event(record);
        return true;
    }

    static bool take_drop(QDropEvent& event) {
        QList<QUrl> files = event.mimeData()->urls();
        files.removeIf([](const QUrl& url) { return !url.isLocalFile(); });
        event.setDropAction(Qt::CopyAction);
        event.setAccepted(!files.empty());
        if (event.type() != QEvent::Drop) return true;
        for (const QUrl& file : files) {
            EventRecord notice = make_event(EventKind::open_file);
            notice.file = path_from_qt(file.toLocalFile());
            post_notice(notice);
        }
        return true;
    }

    QElapsedTimer uptime_;
    double first_tick_;                   // when the uptime began, on the clock of ticks
    std::optional<qint64> least_offset_;  // between the two clocks: that of the promptest event
    double last_time_ = 0;                // in ticks
    bool pen_is_down_ = false;
};

}  // namespace

void install_input_filter(QWindow& frame) { frame.installEventFilter(new InputFilter(&frame)); }

void read_modifier_keys() { input().keys.modifiers = modifiers_of(QGuiApplication::queryKeyboardModifiers()); }

void end_press() {
    InputState& state = input();
    if (!std::exchange(state.button_down, false)) return;
    state.queue.push_back({{EventKind::mouse_up, TickCount(), state.pointer, state.keys.modifiers}, state.presses});
}

}  // namespace velloro
