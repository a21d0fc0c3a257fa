// The widgets of a window: its shadow, its frame with the title bar, and its content.
#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>

#include "kit/qt/convert.h"
#include "kit/qt/desk.h"
#include "kit/qt/style.h"
#include "kit/theme.h"

namespace velloro {
namespace {

// Creates, places and paints the widgets that show a window on the desk. The title bar, its boxes
// and the outer rectangle are computed from the content bounds, the window's kind and its options.
// Painting, placing and hit testing share these functions, so a click finds a box where it was
// drawn. The frame and content widgets hold a reference to the window and read its state when they
// paint, so a change of state needs a widget update to become visible.
constexpr int shadow_width = 8;
constexpr int shadow_drop = 2;
constexpr int title_margin = 7;

// A window that fills the desk loses its title bar for as long as bounds_before_filling is set.
// The boxes then come out empty too, since they are cut from an empty bar.
bool has_title_bar(const Window& window) {
    return window.options.kind != WindowKind::plain && !window.bounds_before_filling;
}

// These three are global, and empty when the window has no such part.
Rect title_bar(const Window& window) {
    const Rect content = window.content_bounds();
    if (!has_title_bar(window)) return {};
    return {content.top - title_bar_height(window.options.kind), content.left, content.top, content.right};
}

Rect close_box(const Window& window) {
    const Rect bar = title_bar(window);
    return window.options.close_box ? Rect{bar.top, bar.right - bar.height(), bar.bottom, bar.right} : Rect{};
}

// The box is a square as high as the bar, to the left of the close box. With a bar of height 22
// ending at 300, the close box spans 278 to 300 and this one 256 to 278. Without a close box its
// width is 0, and this one moves to the edge.
Rect zoom_box(const Window& window) {
    const Rect bar = title_bar(window);
    const int right = bar.right - close_box(window).width();
    return window.options.zoom_box ? Rect{bar.top, right - bar.height(), bar.bottom, right} : Rect{};
}

class ShadowWidget : public QWidget {
public:
    // Presses on the shadow go to whatever lies beneath it.
    explicit ShadowWidget(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        for (int ring = 0; ring < shadow_width + shadow_drop; ++ring) {
            // Opacity grows with the square of the ring number, for a soft outer edge: ring 0 has
            // alpha 1, ring 3 has 7 and ring 9 has 55. The half pixel below puts the one-pixel pen
            // on pixel centres.
            painter.setPen(QColor(0, 0, 0, 1 + ring * ring * 2 / 3));
            painter.drawRect(QRectF(rect()).adjusted(ring + 0.5, ring + 0.5, -ring - 0.5, -ring - 0.5));
        }
    }
};

class FrameWidget : public QWidget {
public:
    FrameWidget(const Window& window, QWidget* parent) : QWidget(parent), window_(window) {
        // Qt does not erase the background for this widget, so paintEvent must cover its whole
        // area, which the first fillRect does.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const WindowKind kind = window_.options.kind;
        const bool accented = kind == WindowKind::document && window_.hilited;
        const Pixel ink = accented ? white_pixel : window_.hilited ? Theme::text : Theme::dim_text;

        QPainter painter(this);
        painter.fillRect(rect(), qt_colour(accented ? Theme::accent : Theme::dim_text));
        if (!has_title_bar(window_)) return;
        // The rectangles of the bar and boxes are in desk coordinates. The frame is a child of the
        // desk surface, so taking off its position lets them be used here unchanged.
        painter.translate(-pos());
        painter.fillRect(to_qt(title_bar(window_)), qt_colour(accented ? Theme::accent : Theme::well));
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(qt_colour(ink), 1.2));
        draw_title(painter);
        if (window_.options.close_box) draw_close_box(painter);
        if (window_.options.zoom_box) draw_zoom_box(painter);
    }

private:
    void draw_title(QPainter& painter) const {
        const WindowKind kind = window_.options.kind;
        Rect room = title_bar(window_);
        room.left += title_margin;
        // A missing box has width 0, so the title gains its room.
        room.right -= close_box(window_).width() + zoom_box(window_).width();
        painter.setFont(interface_font(kind == WindowKind::palette ? TextStyle::small
                                       : kind == WindowKind::modal ? TextStyle::bold
                                                                   : TextStyle::plain));
        const QString title = qt_text(window_.options.title);
        painter.drawText(to_qt(room), Qt::AlignVCenter,
                         painter.fontMetrics().elidedText(title, Qt::ElideRight, room.width()));
    }

    // Darkens the box while it is pressed, and gives the square for its sign.
    QRectF begin_box(QPainter& painter, const Rect& box, bool pressed) const {
        if (pressed) painter.fillRect(to_qt(box), QColor(0, 0, 0, 50));
        const qreal half = window_.options.kind == WindowKind::palette ? 3 : 4;
        return {QRectF(to_qt(box)).center() - QPointF(half, half), QSizeF(2 * half, 2 * half)};
    }

    void draw_close_box(QPainter& painter) const {
        const QRectF sign = begin_box(painter, close_box(window_), window_.pressed_box == WindowPart::go_away);
        painter.drawLine(sign.topLeft(), sign.bottomRight());
        painter.drawLine(sign.topRight(), sign.bottomLeft());
    }

    void draw_zoom_box(QPainter& painter) const {
        // part_at names the zoom box by what a click would do, so both names mean that this box is
        // pressed.
        const bool pressed = window_.pressed_box == WindowPart::zoom_in || window_.pressed_box == WindowPart::zoom_out;
        const QRectF sign = begin_box(painter, zoom_box(window_), pressed);
        painter.drawRect(sign.adjusted(-0.5, -0.5, 0.5, 0.5));
        // A zoomed window gets a second, smaller square in the corner of the first: for a sign of
        // 8 by 8 it is 5 by 5.
        if (window_.zoomed)
            painter.drawRect(QRectF(sign.topLeft() - QPointF(0.5, 0.5), sign.size() / 2 + QSizeF(1, 1)));
    }

    const Window& window_;
};

class ContentWidget : public QWidget {
public:
    ContentWidget(const Window& window, QWidget* parent) : QWidget(parent), window_(window) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // Smoothing is for a widget whose pixel ratio differs from the image's scale, such as 1.5
        // against 2. When they match, pixels are copied as they are.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, devicePixelRatioF() != window_.scale);
        painter.drawImage(rect(), window_.image);
    }

    bool event(QEvent* event) override {
        if (event->type() != QEvent::ToolTip) return QWidget::event(event);
        const auto& help = *static_cast<QHelpEvent*>(event);
        const Tooltip tip = tooltip_at(from_qt(help.pos()));
        // With no tip under the pointer the text is empty, which makes Qt hide a tip that is still
        // showing.
        QToolTip::showText(help.globalPos(), qt_text(tip.text), this, to_qt(tip.rect));
        return true;
    }

    // Tab goes round this window's controls, and never leaves it.
    bool focusNextPrevChild(bool forward) override {
        QWidgetList stops;
        for (const DialogItem& item : window_.items) {
            if (!item.widget || !item.shown || !item.active) continue;
            if (item.widget->focusPolicy() & Qt::TabFocus) stops << item.widget;
        }
        // Returning true even with nothing to focus stops Qt from looking for a stop in another
        // window.
        if (stops.empty()) return true;
        // Fields first, as they are what Tab is mostly for.
        std::ranges::stable_partition(stops, [](const QWidget* stop) { return stop->inherits("QLineEdit"); });
        if (!forward) std::ranges::reverse(stops);
        // If the focus is on none of the stops, indexOf gives -1 and the first stop is chosen.
        // From the last of three, (2 + 1) % 3 wraps to 0. Going backwards uses the same step, as
        // the list was reversed.
        stops[(stops.indexOf(QApplication::focusWidget()) + 1) % stops.size()]->setFocus(Qt::TabFocusReason);
        return true;
    }

private:
    // Tips set on the window win over those of dialog items, and within either list the first
    // match wins.
    Tooltip tooltip_at(Point point) const {
        for (const Tooltip& tip : window_.tooltips) {
            if (tip.rect.contains(point)) return tip;
        }
        for (const DialogItem& item : window_.items) {
            const ItemTemplate& form = item.form;
            if (item.shown && !form.tip.empty() && form.rect.contains(point)) return {form.rect, form.tip};
        }
        return {};
    }

    const Window& window_;
};

}  // namespace

int title_bar_height(WindowKind kind) {
    switch (kind) {
    case WindowKind::document: return 22;
    case WindowKind::palette: return 16;
    case WindowKind::modal: return 26;
    default: return 0;
    }
}

// For a document with its content top at 100, the title bar starts at 78 and the result begins
// window_border above that.
Rect Window::structure_bounds() const {
    return content_bounds().unite(title_bar(*this)).inset(-window_border, -window_border);
}

// The content is a child of the frame, so it is shown, hidden and deleted with it. The shadow is a
// sibling and needs its own calls. Placing comes last because it uses all three widgets.
void make_window_widgets(Window& window) {
    window.shadow = new ShadowWidget(desk().surface);
    window.frame = new FrameWidget(window, desk().surface);
    window.content = new ContentWidget(window, window.frame);
    window.shadow->hide();
    window.frame->hide();
    place_window_widgets(window);
}

void place_window_widgets(const Window& window) {
    const Rect structure = window.structure_bounds();
    // The drop shifts the shadow down, so it shows 6 pixels above the frame, 10 below and 8 at the
    // sides.
    window.shadow->setGeometry(to_qt(structure.inset(-shadow_width, -shadow_width).offset(0, shadow_drop)));
    window.frame->setGeometry(to_qt(structure));
    // A child's geometry is relative to its parent, hence the offset by the frame's corner.
    window.content->setGeometry(to_qt(window.content_bounds().offset(-structure.left, -structure.top)));
}

// The order of the tests matters, because the boxes lie within the title bar and the grow box
// overlaps the content. Whatever is left counts as drag, even a point outside the window, so
// callers must check the structure bounds first if that matters.
WindowPart part_at(const Window& window, Point global) {
    const Rect content = window.content_bounds();
    const Rect grow_box{content.bottom - grow_box_size, content.right - grow_box_size, content.bottom + window_border,
                        content.right + window_border};
    if (close_box(window).contains(global)) return WindowPart::go_away;
    if (zoom_box(window).contains(global)) return window.zoomed ? WindowPart::zoom_in : WindowPart::zoom_out;
    if (window.options.grow_box && grow_box.contains(global)) return WindowPart::grow;
    return content.contains(global) ? WindowPart::content : WindowPart::drag;
}

void DrawGrowIcon(WindowPtr window) {
    const PortScope scope(window);
    const Point corner = window->bounds.bottom_right();
    const Rect box = Rect::spanning(corner, corner - Point{grow_box_size, grow_box_size});
    PortPainter painter(box);
    painter.fillRect(to_qt(box), qt_colour(Theme::panel));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(qt_colour(window->hilited ? Theme::dim_text : Theme::border));
    const QPoint end = to_qt(corner) - QPoint(3, 3);
    for (const int length : {4, 9}) painter.drawLine(end - QPoint(length, 0), end - QPoint(0, length));
}

}  // namespace velloro
