/*
 * Keeps the font and size for typed text, lets the user change them in a dialog, and turns
 * characters into outlines. One shared state holds the choice: a Type 1 font that was loaded from
 * a file, or else just the name of a TrueType font, with an empty name meaning none. The dialog
 * writes that state, and make_glyph reads it to choose between the two kinds of font.
 */
#include "app/outlines/text_font.h"

#include "app/toolkit/alerts.h"
#include "app/toolkit/dialog_helpers.h"
#include "app/toolkit/file_dialogs.h"
#include "app/toolkit/number_fields.h"
#include "app/toolkit/popup_item.h"
#include "app/toolkit/units.h"
#include "base/file_types.h"
#include "engine/outlines/type/truetype_glyph.h"
#include "engine/outlines/type/type1_font.h"
#include "kit/fonts.h"
#include "kit/menus.h"
#include "kit/session.h"
#include "resources/outlines/type.h"

namespace velloro {
namespace {

constexpr int min_text_size = 3;
constexpr int max_text_size = 300;

struct TextFontState {
    int text_size = 24;  // points
    std::string font_name;
    std::optional<Type1Font> type1;  // without one, the name is that of a TrueType font
};

TextFontState state;

// Name and Type 1 data change together, so choosing a TrueType font also drops a loaded Type 1
// font. An empty name alone clears both.
void set_font(std::string name, std::optional<Type1Font> type1 = {}) {
    state.font_name = std::move(name);
    state.type1 = std::move(type1);
}

void open_type1_font() {
    const std::optional<Path> file = ask_open_file(Message::choose_type1_font, {FileType::type1_font}, Folder::fonts);
    if (!file) return;
    // Cancelling the file dialog keeps the present font, but once a file is chosen the old font is
    // let go before loading. A file that fails to load therefore leaves no font at all.
    set_font({});
    const Result<Type1Font> font = load_pfb_font(*file);
    if (!succeeded(font)) return;
    if (font->has_duplicates) SysBeep();
    set_font(font->font_name, *font);
}

void truetype_font_dialog() {
    const std::vector<std::string> names = truetype_font_names();
    NewMenu(Menu::truetype_fonts);
    for (const std::string& name : names) AppendMenu(Menu::truetype_fonts, name);

    const OwnedWindow dialog = new_centred_dialog(Dialog::truetype_font);
    int choice = 1;
    PopupItem popup(dialog.get(), TruetypeFont::fonts, Menu::truetype_fonts, choice);
    // Menu items count from 1 and the names from 0, so choice 1 is names[0]. The menu was filled
    // from the same list, in the same order.
    if (run_modal_dialog(dialog.get(), [&](int) { popup.track(); })) set_font(names.at(choice - 1));
}

}  // namespace

bool font_is_loaded() { return !state.font_name.empty(); }

Fixed text_height(double resolution) {
    // A point is 1/72 inch, so 24 points make 24 pixels at 72 to an inch and 100 at 300.
    return real_to_fixed(units_to_pixels(state.text_size, Unit::points, resolution));
}

std::optional<Glyph> make_glyph(char32_t character, FixedPoint pen, Fixed height) {
    if (state.type1) {
        // A Type 1 font is addressed by a code of one byte, so a character without such a code has
        // no glyph here.
        const std::optional<uint8_t> code = typed_code_of(character);
        return code ? type1_glyph_outline(*state.type1, *code, pen, height) : std::nullopt;
    }
    const std::optional<FontOutline> outline = GetGlyphOutline(state.font_name, character, truetype_em);
    return outline ? std::optional(glyph_outline_to_path(*outline, pen, height)) : std::nullopt;
}

void run_font_dialog() {
    const OwnedWindow window = new_centred_dialog(Dialog::text_font);
    const DialogPtr dialog = window.get();
    // Runs at the start and after each item hit, so the name and the Remove button follow the
    // state whether a font was loaded, refused or removed.
    const auto show_font = [&] {
        SetIText(dialog, TextFontItem::font_name, font_is_loaded() ? state.font_name : GetIndString(FontText::none));
        HiliteControl(dialog, TextFontItem::remove, font_is_loaded());
    };
    const auto item_hit = [&](int item) {
        if (item == TextFontItem::type1) open_type1_font();
        if (item == TextFontItem::truetype) truetype_font_dialog();
        if (item == TextFontItem::remove) set_font({});
        show_font();
    };
    const auto accept = [&] {
        const double size = read_dialog_double(dialog, TextFontItem::size);
        // The upper test allows for the fraction that the cast cuts off: 300.9 passes and becomes
        // 300, while 301 and 2.9 are refused. A refused size leaves the stored one unchanged.
        const bool valid = size >= min_text_size && size < max_text_size + 1;
        if (valid) state.text_size = static_cast<int>(size);
        SelIText(dialog, TextFontItem::size);
        return valid;
    };
    SetIText(dialog, TextFontItem::size, std::to_string(state.text_size));
    SelIText(dialog, TextFontItem::size);
    // With no TrueType fonts the button is inactive, so the font menu is not opened with an empty
    // list.
    HiliteControl(dialog, TextFontItem::truetype, !truetype_font_names().empty());
    show_font();
    run_modal_dialog(dialog, item_hit, accept);
}

}  // namespace velloro
