/*
 * Provides scroll bars that Qt draws and measures while the program handles the mouse.
 * FindControl() turns a point in the window into a bar and a part, and TrackControl() then keeps
 * control until the button is released. Dragging the thumb changes the value here, but for the
 * arrows and page areas the caller's action has to do it. Handles point into the window's
 * std::list, where adding further controls does not move them.
 */
#include "kit/controls.h"

#include <QScrollBar>
#include <QStyleOptionSlider>

#include "kit/qt/convert.h"
#include "kit/qt/desk.h"
#include "kit/qt/input.h"

namespace velloro {
namespace {

constexpr Tick first_repeat_delay = 18;
constexpr Tick repeat_delay = 2;

// Qt draws it and knows its parts; the program follows the mouse.
class ScrollBar : public QScrollBar {
public:
    ScrollBar(Orientation orientation, QWidget* parent)
        : QScrollBar(orientation == Orientation::horizontal ? Qt::Horizontal : Qt::Vertical, parent) {
        // Presses pass through to the widget beneath, otherwise Qt would scroll the bar by itself.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // With a maximum of 0 part_at() finds no part, so a new bar ignores presses until
        // SetCtlMax() gives it a range.
        setRange(0, 0);
    }

    // The point is in the window's coordinates; taking off pos() makes it relative to the bar, as
    // the style expects.
    ControlPart part_at(Point local) const {
        if (isHidden() || maximum() == 0) return ControlPart::none;
        const QStyleOptionSlider state = option();
        switch (style()->hitTestComplexControl(QStyle::CC_ScrollBar, &state, to_qt(local) - pos(), this)) {
        case QStyle::SC_ScrollBarSubLine: return ControlPart::up_button;
        case QStyle::SC_ScrollBarAddLine: return ControlPart::down_button;
        case QStyle::SC_ScrollBarSubPage: return ControlPart::page_up;
        case QStyle::SC_ScrollBarAddPage: return ControlPart::page_down;
        case QStyle::SC_ScrollBarSlider: return ControlPart::thumb;
        default: return ControlPart::none;
        }
    }

    int along(Point point) const { return orientation() == Qt::Horizontal ? point.h : point.v; }

    // How many pixels the thumb can move.
    int travel() const {
        const QStyleOptionSlider state = option();
        const auto length = [&](QStyle::SubControl part) {
            const QSize size = style()->subControlRect(QStyle::CC_ScrollBar, &state, part, this).size();
            // A Point is built with the vertical value first, so height goes before width.
            return along({size.height(), size.width()});
        };
        // track_thumb() divides by this, so it must not be 0 even when the thumb fills the groove.
        return std::max(length(QStyle::SC_ScrollBarGroove) - length(QStyle::SC_ScrollBarSlider), 1);
    }

private:
    QStyleOptionSlider option() const {
        QStyleOptionSlider state;
        initStyleOption(&state);
        state.subControls = QStyle::SC_All;
        return state;
    }
};

ScrollBar& bar_of(ControlHandle control) { return *static_cast<ScrollBar*>(control->bar); }

Point local_pointer(const ScrollBar& bar) { return pointer_position() - window_holding(&bar)->origin; }

void track_thumb(ScrollBar& bar, Point press, const std::function<void(ControlPart)>& action) {
    const int start = bar.value();
    while (StillDown()) {
        const int before = bar.value(), moved = bar.along(local_pointer(bar) - press);
        // The value is worked out from the start of the drag, so rounding errors do not add up and
        // moving back restores it. From 20, with a maximum of 100 and a travel of 150, a move of
        // 30 pixels gives 20 + 20 = 40. The 64-bit product cannot overflow, and setValue() clamps
        // the result to the range.
        bar.setValue(start + divide_rounded(int64_t{moved} * bar.maximum(), bar.travel()));
        if (bar.value() != before) action(ControlPart::thumb);
    }
}

}  // namespace

ControlHandle NewControl(WindowPtr window, Orientation orientation, const Rect& rect) {
    const ControlHandle control = &window->controls.emplace_back(Control{new ScrollBar(orientation, window->content)});
    set_control_rect(control, rect);
    set_control_shown(control, true);
    return control;
}

// A bar's rectangle may overlap the window's border, where Qt would cut it off lopsidedly.
void set_control_rect(ControlHandle control, const Rect& rect) {
    control->bar->setGeometry(to_qt(rect) & control->bar->parentWidget()->rect());
}

void set_control_shown(ControlHandle control, bool shown) { control->bar->setVisible(shown); }

void SetCtlMax(ControlHandle control, int maximum, int page) {
    // Contents smaller than the view may give a negative maximum; 0 makes the bar ignore presses.
    control->bar->setMaximum(std::max(maximum, 0));
    control->bar->setPageStep(page);
}

void SetCtlValue(ControlHandle control, int value) { control->bar->setValue(value); }
int GetCtlValue(ControlHandle control) { return control->bar->value(); }

ControlHit FindControl(WindowPtr window, Point local) {
    for (Control& control : window->controls) {
        const ControlPart part = bar_of(&control).part_at(local);
        if (part != ControlPart::none) return {part, &control};
    }
    return {};
}

void TrackControl(ControlHandle control, Point local, const std::function<void(ControlPart)>& action) {
    ScrollBar& bar = bar_of(control);
    const ControlPart part = bar.part_at(local);
    if (part == ControlPart::none) return;
    if (part == ControlPart::thumb) return track_thumb(bar, local, action);

    // The first action comes before any look at the button, so even the shortest click acts once.
    action(part);
    Tick next = TickCount() + first_repeat_delay;
    while (StillDown()) {
        // Repeating pauses while the pointer is off the pressed part. That also stops paging once
        // the thumb has arrived under the pointer.
        if (TickCount() < next || bar.part_at(local_pointer(bar)) != part) continue;
        action(part);
        next = TickCount() + repeat_delay;
    }
}

}  // namespace velloro
