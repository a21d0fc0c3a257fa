// Alerts, laid out around their text, and the colour picker.
#include <QColorDialog>

#include "kit/automation.h"
#include "kit/cursors.h"
#include "kit/qt/convert.h"
#include "kit/qt/dialog_items.h"
#include "kit/qt/input.h"
#include "kit/qt/style.h"
#include "kit/session.h"
#include "resources/kit/texts.h"

namespace velloro {
namespace {

constexpr int margin = 16;
constexpr int gap = 8;
constexpr int icon_size = 32;
// The icon has a margin on both sides: 2 * 16 + 32 puts the text at 64.
constexpr int text_left = 2 * margin + icon_size;
constexpr int least_text_width = 340;
constexpr int least_button_width = 80;
constexpr int button_height = 26;

int button_width(const std::string& title) {
    const int text_width = QFontMetrics(interface_font(TextStyle::plain)).horizontalAdvance(qt_text(title));
    return std::max(text_width + 2 * margin, least_button_width);
}

// The buttons are items 1 to n from the right, then come the text and the icon.
DialogTemplate lay_out(const AlertTemplate& alert, PictureId icon) {
    // Starting at minus one gap leaves gaps only between buttons: two of 80 give -8 + 88 + 88 =
    // 168.
    int buttons_width = -gap;
    for (const std::string& title : alert.buttons) buttons_width += button_width(title) + gap;

    ItemTemplate text{.kind = ItemKind::text, .text = alert.text, .enabled = false};
    // Only the measuring uses the expanded copy. The item itself keeps its ^ marks because
    // make_dialog() expands them, and a second expansion would also replace marks that came in
    // with a parameter.
    ItemTemplate expanded = text;
    expanded.text = expand_parameters(alert.text);
    const int text_width = std::max(least_text_width, buttons_width);
    const QSize needed = static_text_size(expanded, text_width);
    // The division gives 0 while the text fits. A word 500 wide in a width of 340 gives 500 / 341
    // = 1, which adds 32 pixels of height.
    const int spare_lines = needed.width() / (text_width + 1) * icon_size;  // for a word that has to be broken
    // Text lower than the icon is centred beside it: a height of 16 starts 8 pixels below the
    // margin.
    const int text_top = margin + std::max(icon_size - needed.height(), 0) / 2;
    text.rect = Rect::at(text_left, text_top, text_width, needed.height() + spare_lines);

    const int buttons_top = std::max(text.rect.bottom, margin + icon_size) + margin;
    DialogTemplate dialog{.bounds = Rect::of_size(text.rect.right + margin, buttons_top + button_height + margin),
                          .title = desk().frame->windowTitle().toStdString()};
    int right = text.rect.right;
    for (const std::string& title : alert.buttons) {
        const int width = button_width(title);
        dialog.items.push_back({ItemKind::button, Rect::at(right - width, buttons_top, width, button_height), title});
        right -= width + gap;
    }
    dialog.items.push_back(text);
    dialog.items.push_back({.kind = ItemKind::picture,
                            .rect = Rect::at(margin, margin, icon_size, icon_size),
                            .enabled = false,
                            .picture = icon});
    return dialog;
}

int run_alert(AlertId id, PictureId icon) {
    AlertTemplate alert = get_alert_template(id);
    // From here on there is at least one button, so the clamp below never yields item 0.
    if (alert.buttons.empty()) alert.buttons = {GetIndString(KitText::ok)};
    const int button_count = static_cast<int>(alert.buttons.size());
    const auto cancel = std::ranges::find(alert.buttons, GetIndString(KitText::cancel));
    // Escape stands for Cancel wherever it is in the row. Without a Cancel the search ends one
    // past the last button, and the clamp makes that the last one: with two buttons, 3 becomes 2.
    const int escape_item = std::min(static_cast<int>(cancel - alert.buttons.begin()) + 1, button_count);

    const PortScope scope;
    const OwnedWindow dialog(make_dialog(lay_out(alert, icon)));
    MoveWindow(dialog.get(), desk_rect().centre() - dialog->bounds.centre());
    keep_within_reach(*dialog);
    show_frame();
    ShowWindow(dialog.get());
    InitCursor();
    FlushEvents(key_events);  // a key typed ahead must not answer a question that nobody has seen
    if (input_script()) {
        // The script has to hear of the alert before ModalDialog(), which does not return until a
        // button is chosen.
        input_script()->alert_shown({id, expand_parameters(alert.text), button_count});
    }
    // The filter runs before the dialog's own key handling, so Escape gives escape_item and not
    // the fixed cancel_item. Other events return 0 here and take the usual path.
    return ModalDialog(dialog.get(), [&](const EventRecord& event) {
        return event.is_key() && event.character == Key::escape ? escape_item : 0;
    });
}

}  // namespace

int Alert(AlertId id) { return run_alert(id, Picture::note_icon); }
int CautionAlert(AlertId id) { return run_alert(id, Picture::caution_icon); }
int StopAlert(AlertId id) { return run_alert(id, Picture::stop_icon); }

std::optional<Pixel> GetColor(std::string_view prompt, Pixel colour) {
    QColorDialog picker(qt_colour(colour), desk().frame);
    picker.setWindowTitle(qt_text(prompt));
    if (!run_qt_dialog(picker)) return {};
    // rgb() sets the alpha byte to 255, which the mask takes off again. A cancelled picker has
    // already returned an empty optional.
    return picker.selectedColor().rgb() & colour_bits;
}

}  // namespace velloro
