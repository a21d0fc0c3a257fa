/*
 * Builds the Qt widget for one dialog item and turns what the user does with it into events for
 * the program. make_item_widget has the widget made to suit the item's kind, then sets its focus
 * rule, font, place and cursor. The signal handlers capture the dialog by reference along with the
 * item's number, so the dialog must outlive its widgets. Buttons and combo boxes do not settle
 * their own state: post_hit reports the click, and the check mark or row stays as the program set
 * it. Item numbers start at 1, hence the number - 1 in lookups.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "kit/qt/convert.h"
#include "kit/qt/dialog_items.h"
#include "kit/qt/input.h"
#include "kit/qt/pictures.h"
#include "kit/qt/style.h"
#include "kit/theme.h"

namespace velloro {
namespace {

constexpr int longest_field_text = 255;
constexpr int combo_rows = 32;
constexpr int group_title_indent = 8;

Qt::Alignment horizontal(Alignment alignment) {
    return alignment == Alignment::left     ? Qt::AlignLeft
           : alignment == Alignment::centre ? Qt::AlignHCenter
                                            : Qt::AlignRight;
}

// Reports what a control did, at a point that FindWindow places in its dialog if any does.
void post_hit(Window& dialog, int number, EventKind kind, int choice = 0) {
    EventRecord event = make_event(kind);
    // The form's rectangle is relative to the dialog, so the origin is added before it is compared
    // with the event's position. A control worked from the keyboard can have the pointer
    // elsewhere; its centre is reported then.
    const Rect bounds = dialog.items[number - 1].form.rect.offset(dialog.origin);
    if (!bounds.contains(event.where)) event.where = bounds.centre();
    event.window = &dialog;
    event.item = number;
    event.choice = choice;
    post_event(event);
}

// A text, a picture, a group or a line. It lies over the port, and the mouse goes through it.
class Decoration : public QWidget {
public:
    // Keeps a reference to the form, not a copy, so a repaint shows the item's current text. The
    // form must stay at its address while the widget lives.
    Decoration(const ItemTemplate& form, QWidget* parent) : QWidget(parent), form_(form) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        switch (form_.kind) {
        case ItemKind::text: return draw_text(painter);
        case ItemKind::group: return draw_group(painter);
        case ItemKind::picture:
            // The picture is fetched in device pixels and drawn into the logical rectangle: 32 by
            // 32 at a ratio of 2 asks for 64 by 64.
            return painter.drawImage(rect(), picture_image(form_.picture, size() * devicePixelRatioF()));
        default:
            // The line runs along the longer side and is one unit thick: an item of 40 by 3 gives
            // 40 by 1.
            return painter.fillRect(width() > height() ? QRect(0, 0, width(), 1) : QRect(0, 0, 1, height()),
                                    qt_colour(Theme::well));
        }
    }

private:
    // An item with room for two lines wraps its text; a lower one centres its line, to match the field beside it.
    void draw_text(QPainter& painter) const {
        const QString text = qt_text(form_.text);
        const Qt::Alignment alignment = horizontal(form_.alignment);
        if (height() >= 2 * fontMetrics().height()) {
            // Word wrapping cannot split a word, so a measured width above the item's own means
            // that one word is too long, and the text then breaks anywhere.
            const bool breaks_words = static_text_size(form_, width()).width() > width();
            painter.drawText(rect(), alignment.toInt() | (breaks_words ? Qt::TextWrapAnywhere : Qt::TextWordWrap),
                             text);
        } else {
            const bool fits = fontMetrics().horizontalAdvance(text) <= width();
            painter.drawText(rect(), (alignment | Qt::AlignVCenter).toInt(),
                             fits ? text : fontMetrics().elidedText(text, Qt::ElideRight, width()));
        }
    }

    void draw_group(QPainter& painter) const {
        const QString text = qt_text(form_.text);
        const QRect title(group_title_indent, 0, fontMetrics().horizontalAdvance(text) + 8, fontMetrics().height());
        painter.drawText(title, Qt::AlignCenter, text);
        // The title is already drawn, and this clip keeps the frame from crossing it. The frame's
        // upper edge runs through the title's middle: a title 16 high puts it at 8.
        if (!text.isEmpty()) painter.setClipRegion(QRegion(rect()) - title);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(qt_colour(Theme::well).darker(106));
        const int top = text.isEmpty() ? 0 : title.height() / 2;
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, top + 0.5, -0.5, -0.5), 3, 3);
    }

    const ItemTemplate& form_;
};

// Its value is the program's to change.
template <class Button>
class ReportingButton : public Button {
public:
    // Qt makes radio buttons under one parent exclude each other by default, which would change
    // buttons that the program has set.
    explicit ReportingButton(QWidget* parent) : Button(parent) { this->setAutoExclusive(false); }

protected:
    // Qt calls this on a click before it emits clicked. Doing nothing leaves the check mark alone
    // while the click is still reported.
    void nextCheckState() override {}
};

template <class Button>
Button* make_button(Window& dialog, int number) {
    auto* const button = new ReportingButton<Button>(dialog.content);
    button->setText(qt_literal(dialog.items[number - 1].form.text));
    QObject::connect(button, &Button::clicked, [&dialog, number] { post_hit(dialog, number, EventKind::mouse_down); });
    return button;
}

QWidget* make_push_button(Window& dialog, int number) {
    QPushButton* const button = make_button<QPushButton>(dialog, number);
    button->setDefault(number == ok_item && dialog.options.kind != WindowKind::palette);
    return button;
}

QWidget* make_field(Window& dialog, int number) {
    const ItemTemplate& form = dialog.items[number - 1].form;
    auto* const field = new QLineEdit(qt_text(form.text), dialog.content);
    field->setMaxLength(longest_field_text);
    field->setAlignment(horizontal(form.alignment) | Qt::AlignVCenter);
    field->setContextMenuPolicy(Qt::NoContextMenu);
    // textEdited comes from the user's edits and not from setText, so the program can fill the
    // field without getting an event back.
    QObject::connect(field, &QLineEdit::textEdited,
                     [&dialog, number] { post_hit(dialog, number, EventKind::key_down); });
    return field;
}

QWidget* make_combo_box(Window& dialog, int number) {
    auto* const box = new QComboBox(dialog.content);
    box->setMaxVisibleItems(combo_rows);
    // activated comes only from the user, even when the current row is picked again. The row's
    // data is reported, not its index; then the box returns to the row of the item's stored
    // selection, or to none if no row holds it.
    QObject::connect(box, &QComboBox::activated, [&dialog, number, box](int row) {
        post_hit(dialog, number, EventKind::mouse_down, box->itemData(row).toInt());
        box->setCurrentIndex(box->findData(dialog.items[number - 1].selection));
    });
    return box;
}

QWidget* new_widget(Window& dialog, int number) {
    const ItemTemplate& form = dialog.items[number - 1].form;
    switch (form.kind) {
    case ItemKind::unused:
    case ItemKind::user: return nullptr;
    case ItemKind::button: return make_push_button(dialog, number);
    case ItemKind::check_box: return make_button<QCheckBox>(dialog, number);
    case ItemKind::radio: return make_button<QRadioButton>(dialog, number);
    case ItemKind::edit: return make_field(dialog, number);
    case ItemKind::combo: return make_combo_box(dialog, number);
    default: return new Decoration(form, dialog.content);
    }
}

}  // namespace

void make_item_widget(Window& dialog, int number) {
    DialogItem& item = dialog.items[number - 1];
    item.widget = new_widget(dialog, number);
    if (!item.widget) return;
    // A click on a control leaves the keys where they are: with the field, or with the picture.
    if (item.form.kind != ItemKind::edit && item.widget->focusPolicy() != Qt::NoFocus) {
        // In a modal dialog Tab can still reach the control; in other windows it takes no focus at
        // all.
        item.widget->setFocusPolicy(dialog.options.kind == WindowKind::modal ? Qt::TabFocus : Qt::NoFocus);
    }
    item.widget->setFont(interface_font(item.form.style));
    item.widget->setGeometry(to_qt(item.form.rect));
    item.widget->setCursor(item.form.kind == ItemKind::edit ? Qt::IBeamCursor : Qt::ArrowCursor);
    // A child added to a parent that is already on screen stays hidden until it is shown.
    item.widget->show();
}

// The height of 0 does not limit the result, which grows with the wrapped lines. Its width exceeds
// the given one when a single word is wider, and draw_text relies on that.
QSize static_text_size(const ItemTemplate& form, int width) {
    const QFontMetrics metrics(interface_font(form.style));
    return metrics.boundingRect(QRect(0, 0, width, 0), Qt::TextWordWrap, qt_text(form.text)).size();
}

}  // namespace velloro
