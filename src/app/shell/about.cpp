/*
 * Builds one dialog with two lines of text, used both for the splash, which stays up while its
 * holder keeps it, and for the About box, which runs as a modal dialog.
 */
#include "app/shell/about.h"

#include "app/toolkit/dialog_helpers.h"
#include "resources/shell/about.h"

namespace velloro {
namespace {

OwnedWindow new_about_dialog() {
    OwnedWindow dialog = new_centred_dialog(Dialog::about);
    SetIText(dialog.get(), About::first_line, GetIndString(Message::splash_text_1));
    SetIText(dialog.get(), About::second_line, GetIndString(Message::splash_text_2));
    return dialog;
}

}  // namespace

OwnedWindow show_splash() {
    OwnedWindow dialog = new_about_dialog();
    // No modal loop runs here, so a button would have nothing to answer it.
    set_item_shown(dialog.get(), ok_item, false);
    ShowWindow(dialog.get());
    const PortScope port(dialog.get());
    DrawDialog(dialog.get());
    EventAvail(key_events);  // puts it on the screen
    return dialog;
}

void about_dialog() { run_modal_dialog(new_about_dialog().get()); }

}  // namespace velloro
