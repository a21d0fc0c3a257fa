/*
 * Hands made-up input to Qt through QWindowSystemInterface, where a platform plugin would put it,
 * so that it runs through Qt's usual handling; only a dropped file goes straight to the window.
 * Keys and the closing of the frame are delivered synchronously, while mouse and pen events are
 * queued and then flushed, so each has been handled by the time its function returns.
 */
#include "drive/user.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QPointingDevice>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include "kit/qt/convert.h"
#include "kit/qt/desk.h"

namespace velloro::drive {
namespace {

using WindowSystem = QWindowSystemInterface;

QWindow* frame_window() { return desk().frame->windowHandle(); }
ulong timestamp() { return static_cast<ulong>(TickCount()) * 1000 / ticks_per_second; }

Qt::KeyboardModifiers qt_modifiers(Modifiers modifiers) {
    return Qt::KeyboardModifiers()
        .setFlag(Qt::ControlModifier, modifiers.command)
        .setFlag(Qt::ShiftModifier, modifiers.shift)
        .setFlag(Qt::AltModifier, modifiers.option)
        .setFlag(Qt::MetaModifier, modifiers.control);
}

const QPointingDevice* pen() {
    static QPointer<QPointingDevice> device;
    // The application owns the device and deletes it at its end; the QPointer then turns null, and
    // a later call makes and registers a new one.
    if (!device) {
        device = new QPointingDevice("pen", 1, QInputDevice::DeviceType::Stylus, QPointingDevice::PointerType::Pen,
                                     QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 1, {},
                                     {}, qApp);
        WindowSystem::registerInputDevice(device);
    }
    return device;
}

void send_key(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, const QString& text = {}) {
    const QWidget* const dialog = QApplication::activeModalWidget();
    WindowSystem::handleKeyEvent<WindowSystem::SynchronousDelivery>(dialog ? dialog->windowHandle() : frame_window(),
                                                                    timestamp(), type, key, modifiers, text);
}

void strike(int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    send_key(QEvent::KeyPress, key, modifiers, text);
    send_key(QEvent::KeyRelease, key, Qt::NoModifier, text);
}

}  // namespace

void touch(Touch touch, const DragPoint& point, Modifiers modifiers) {
    const QPointF in_frame = QPointF(point.x, point.y) + desk().surface->pos();
    // The window system counts in native pixels: at a ratio of 2, a point 10 into the frame goes
    // out as 20.
    const qreal scale = frame_window()->devicePixelRatio();
    const QPointF local = in_frame * scale, global = frame_window()->mapToGlobal(in_frame) * scale;
    // Buttons are those held after the event, so a release has none, though a mouse release still
    // names the left one as its cause.
    const bool down = touch == Touch::press || touch == Touch::move;
    const Qt::MouseButtons buttons = down ? Qt::LeftButton : Qt::NoButton;
    // It is the presence of a pressure that makes this a pen's point, so 0 counts too.
    if (point.pressure) {
        WindowSystem::handleTabletEvent(frame_window(), timestamp(), pen(), local, global, buttons,
                                        down ? *point.pressure : 0, 0, 0, 0, 0, 0, qt_modifiers(modifiers));
    } else {
        const QEvent::Type type = touch == Touch::press     ? QEvent::MouseButtonPress
                                  : touch == Touch::release ? QEvent::MouseButtonRelease
                                                            : QEvent::MouseMove;
        WindowSystem::handleMouseEvent(frame_window(), timestamp(), local, global, buttons,
                                       type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, type,
                                       qt_modifiers(modifiers));
    }
    WindowSystem::flushWindowSystemEvents();
}

bool press_key(const std::string& name) {
    const QString spelt = qt_text(name).replace("super+", "meta+", Qt::CaseInsensitive);
    if (spelt.size() == 1) {
        type_text(name);
        return true;
    }
    const QKeyCombination key = QKeySequence(spelt, QKeySequence::PortableText)[0];
    if (key.key() == Qt::Key_unknown || key.key() == 0) return false;
    // Codes below Key_Escape are characters, and give the key its text: "ctrl+d" brings "d",
    // "ctrl+shift+d" brings "D", and "Return" brings none.
    const QString sign = key.key() < Qt::Key_Escape ? QString(QChar(key.key())) : QString();
    strike(key.key(), key.keyboardModifiers(), key.keyboardModifiers() & Qt::ShiftModifier ? sign : sign.toLower());
    return true;
}

void type_text(const std::string& text) {
    for (const char32_t character : qt_text(text).toUcs4()) {
        // Qt's codes for letters are the capitals, so "a" and "A" strike the same key and differ
        // in Shift and text.
        strike(static_cast<int>(QChar::toUpper(character)),
               QChar::isUpper(character) ? Qt::ShiftModifier : Qt::NoModifier, QString::fromUcs4(&character, 1));
    }
}

void hold_keys(Modifiers modifiers, bool space) {
    // Sent only when the space bar changes. It carries no modifiers, so the event that does has to
    // come after it.
    if (space != GetKeys().space) send_key(space ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_Space, {});
    send_key(QEvent::KeyRelease, Qt::Key_CapsLock, qt_modifiers(modifiers));  // any key brings the modifiers with it
}

void drop_file(const Path& file) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(qt_path(std::filesystem::absolute(file)))});
    QDropEvent drop(desk().frame->rect().center(), Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(frame_window(), &drop);
}

void close_frame() { WindowSystem::handleCloseEvent<WindowSystem::SynchronousDelivery>(frame_window()); }

}  // namespace velloro::drive
