// Making dialogs, and reading and changing their items.
#include "kit/qt/dialog_items.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStandardItemModel>

#include "base/debug.h"
#include "kit/qt/convert.h"
#include "kit/qt/menu_bar.h"
#include "kit/qt/style.h"

namespace velloro {
namespace {

constexpr int combo_list_margin = 16;

// Shared by all dialogs. The texts are put in when a dialog is made or SetIText() is called, so
// ParamText() has to come before that and does not alter texts already expanded.
std::array<std::string, 4> parameter_texts;

template <class Widget>
Widget* widget_of(DialogPtr dialog, int number) {
    // Gives null for an item without a widget or with one of another class, which the callers use
    // to pass over items of the wrong kind.
    return qobject_cast<Widget*>(dialog_item(dialog, number).widget);
}

WindowKind window_kind_of(DialogKind kind) {
    return kind == DialogKind::modal     ? WindowKind::modal
           : kind == DialogKind::palette ? WindowKind::palette
                                         : WindowKind::plain;
}

}  // namespace

DialogPtr make_dialog(const DialogTemplate& form) {
    const DialogPtr dialog =
        NewWindow({window_kind_of(form.kind), form.bounds, form.title, form.close_box, form.zoom_box, form.grow_box});
    // The list is complete before the second loop, so the references taken there are not upset by
    // the vector growing.
    for (const ItemTemplate& item : form.items) dialog->items.push_back({item});
    for (int number = 1; number <= CountDItems(dialog); ++number) {
        ItemTemplate& item = dialog->items[number - 1].form;
        if (item.kind == ItemKind::text) item.text = expand_parameters(item.text);
        make_item_widget(*dialog, number);
        // Only the first edit field of a modal dialog is selected, since SelIText() sets focus and
        // the test then fails for the rest. The widget must exist by now, or SelIText() would do
        // nothing.
        if (item.kind == ItemKind::edit && form.kind == DialogKind::modal && !dialog->focus) SelIText(dialog, number);
    }
    return dialog;
}

DialogPtr GetNewDialog(DialogId id) {
    const DialogTemplate form = get_dialog_template(id);
    // Empty bounds are taken to mean that there is no such template, so callers have to expect
    // null.
    return form.bounds.empty() ? nullptr : make_dialog(form);
}

// Numbers start at 1. A wrong one is reported and gets a spare item, cleared at each such call, so
// reads find defaults and writes have no effect on the dialog.
DialogItem& dialog_item(DialogPtr dialog, int number) {
    if (number >= 1 && number <= CountDItems(dialog)) return dialog->items[number - 1];
    DebugStr(format_text("no item %d in the dialog \"%s\"", number, dialog->options.title.c_str()));
    static DialogItem missing;
    return missing = {};
}

void ParamText(std::string_view text0, std::string_view text1, std::string_view text2, std::string_view text3) {
    parameter_texts = {std::string(text0), std::string(text1), std::string(text2), std::string(text3)};
}

std::string expand_parameters(std::string text) {
    for (size_t mark = text.find('^'); mark != std::string::npos;) {
        // A character below '0', or the null after a final ^, wraps round to a huge index. It
        // fails the size test just as a letter does, and the ^ stays as it is.
        const size_t index = text[mark + 1] - '0';
        const std::string_view shown = index < parameter_texts.size() ? std::string_view(parameter_texts[index]) : "^";
        if (index < parameter_texts.size()) text.replace(mark, 2, shown);
        // The search goes on after the inserted text, so a ^ within a parameter is not expanded:
        // with "a^1" as text 0, "Open ^0?" becomes "Open a^1?".
        mark = text.find('^', mark + shown.size());
    }
    return text;
}

int CountDItems(DialogPtr dialog) { return static_cast<int>(dialog->items.size()); }
ItemKind item_kind(DialogPtr dialog, int item) { return dialog_item(dialog, item).form.kind; }
Rect item_rect(DialogPtr dialog, int item) { return dialog_item(dialog, item).form.rect; }
bool is_item_active(DialogPtr dialog, int item) { return dialog_item(dialog, item).active; }

void set_item_rect(DialogPtr dialog, int number, const Rect& rect) {
    DialogItem& item = dialog_item(dialog, number);
    item.form.rect = rect;
    // An item without a widget only has its record changed; redrawing the old and new places is up
    // to the caller.
    if (item.widget) item.widget->setGeometry(to_qt(rect));
}

void set_item_shown(DialogPtr dialog, int number, bool shown) {
    DialogItem& item = dialog_item(dialog, number);
    if (std::exchange(item.shown, shown) == shown) return;
    // Items without a widget are painted by DrawDialog(), so both showing and hiding them needs an
    // update of their rectangle.
    item.widget ? item.widget->setVisible(shown) : invalidate_item(dialog, number);
}

void invalidate_item(DialogPtr dialog, int item) {
    const PortScope scope(dialog);
    InvalRect(item_rect(dialog, item));
}

// Where items overlap, the lowest number wins. Hidden and disabled items are passed over, but
// inactive ones are still found, and item_pressed() turns them down.
int FindDItem(DialogPtr dialog, Point local) {
    for (int number = 1; number <= CountDItems(dialog); ++number) {
        const DialogItem& item = dialog_item(dialog, number);
        if (item.shown && item.form.enabled && item.form.rect.contains(local)) return number;
    }
    return 0;
}

std::string GetIText(DialogPtr dialog, int item) {
    const auto* field = widget_of<QLineEdit>(dialog, item);
    // What the user has typed is only in the widget; the form holds the text last set by the
    // program.
    return field ? field->text().toStdString() : dialog_item(dialog, item).form.text;
}

void SetIText(DialogPtr dialog, int number, std::string_view text) {
    DialogItem& item = dialog_item(dialog, number);
    item.form.text = item.form.kind == ItemKind::text ? expand_parameters(std::string(text)) : text;
    if (auto* field = qobject_cast<QLineEdit*>(item.widget)) {
        // Setting the same text again would move the insertion point and drop the selection.
        if (field->text() != qt_text(text)) field->setText(qt_text(text));
        // The new text is selected again before the dialog appears, so that typing replaces it.
        if (field == dialog->focus && !dialog->shown) field->selectAll();
    } else if (auto* button = qobject_cast<QAbstractButton*>(item.widget)) {
        button->setText(qt_literal(text));
    } else if (item.widget) {
        item.widget->update();
    }
}

int item_text_width(DialogPtr dialog, int item, std::string_view text) {
    return QFontMetrics(interface_font(dialog_item(dialog, item).form.style)).horizontalAdvance(qt_text(text));
}

void SelIText(DialogPtr dialog, int item) {
    auto* const field = widget_of<QLineEdit>(dialog, item);
    if (!field) return;
    dialog->focus = field;
    // Before the dialog is shown, the field is only remembered in focus.
    if (dialog->shown) field->setFocus();
    field->selectAll();
}

int active_edit_item(DialogPtr dialog) {
    const QWidget* focus = desk().frame->focusWidget();
    // When the keys are in another window, the field this dialog remembers counts instead.
    if (window_holding(focus) != dialog) focus = dialog->focus;
    for (int number = 1; number <= CountDItems(dialog); ++number) {
        if (focus && widget_of<QLineEdit>(dialog, number) == focus) return number;
    }
    return 0;
}

bool GetCtlValue(DialogPtr dialog, int item) {
    const auto* button = widget_of<QAbstractButton>(dialog, item);
    return button && button->isChecked();
}

void SetCtlValue(DialogPtr dialog, int item, bool on) {
    if (auto* button = widget_of<QAbstractButton>(dialog, item)) button->setChecked(on);
}

void HiliteControl(DialogPtr dialog, int number, bool active) {
    DialogItem& item = dialog_item(dialog, number);
    // The record is kept as well as the widget because is_usable_button() and item_pressed() go by
    // it.
    item.active = active;
    if (item.widget) item.widget->setEnabled(active);
}

void set_user_item(DialogPtr dialog, int item, UserItemProc draw) { dialog_item(dialog, item).draw = std::move(draw); }

void ROZ_BuildComboBox(DialogPtr dialog, int item, MenuId menu, int selection) {
    auto* const box = widget_of<QComboBox>(dialog, item);
    if (!box) return DebugStr(format_text("item %d is no combo box", item));
    box->clear();
    int number = 0;
    for (const MenuItem& entry : menu_record(menu).items) {
        // Every menu entry is counted, even those not added, so a selection is a place in the menu
        // and not in the box. A command, a separator and a command give the numbers 1 and 3.
        ++number;
        if (entry.kind == MenuItemKind::separator) box->insertSeparator(box->count());
        if (entry.kind != MenuItemKind::command) continue;
        box->addItem(qt_text(entry.text), number);
        // The cast relies on the model that QComboBox creates by default, so the box must not be
        // given another one.
        static_cast<QStandardItemModel*>(box->model())->item(box->count() - 1)->setEnabled(entry.enabled);
    }
    // The open list is made wide enough for its longest entry, even if the box itself is narrow.
    box->view()->setMinimumWidth(box->view()->sizeHintForColumn(0) + combo_list_margin);
    // This must follow the filling, since the entry is looked up by its number.
    ROZ_SetComboBoxSelect(dialog, item, selection);
}

int ROZ_GetComboBoxSelect(DialogPtr dialog, int item) { return dialog_item(dialog, item).selection; }

void ROZ_SetComboBoxSelect(DialogPtr dialog, int item, int selection) {
    dialog_item(dialog, item).selection = selection;
    // A number without an entry gives index -1, which leaves the box blank, though the stored
    // selection still returns that number.
    if (auto* box = widget_of<QComboBox>(dialog, item)) box->setCurrentIndex(box->findData(selection));
}

}  // namespace velloro
