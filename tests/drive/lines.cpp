// The lines of a script. Empty lines, and those that start with #, are skipped.
#include "drive/brush_line.h"
#include "drive/document_lines.h"
#include "drive/gestures.h"
#include "drive/kit_lines.h"
#include "drive/random_line.h"
#include "drive/slider_line.h"

namespace velloro::drive {
namespace {

struct LineKind {
    std::string_view name;
    void (*carry_out)(const Line&);
};

constexpr LineKind line_kinds[] = {
    // PATH: drops the file on the frame.
    {"open", open_line},
    // MENU ITEM: chooses it, by their numbers.
    {"menu", menu_line},
    // KEY: presses it, as D, Return or ctrl+.
    {"key", key_line},
    // TEXT: types it, wherever the keys go.
    {"keys", [](const Line& line) { type_text(line.rest(1)); }},
    // NAME[/VARIANT]: picks it in the brush palette.
    {"brush", brush_line},

    // N [double]: clicks that tool, 0 to 9, in the tools palette.
    {"tool", tool_line},
    // [ctrl] [alt] [shift] [super] [space] X,Y[,PRESSURE] ...: in pixels of the current picture.
    {"drag", drag_line},
    // PATH: the current canvas as a PPM file, and its mask bytes as a PGM file.
    {"dump", dump_line},
    {"dump-mask", dump_line},
    // PATH: the current document's marching ants at each of their phases, one under another, drawn over grey into
    // ports of its window's size, as a PPM file: on the left as each step paints them, on the right by drawing every
    // outline again.
    {"dump-ants", dump_ants_line},

    // TITLE: while no dialog is open, the lines below address the window whose title starts so.
    {"window", [](const Line& line) { address_window(line.rest(1)); }},
    // ITEM: presses it. A file dialog and the colour picker have 1 for OK, 2 for Cancel and 3 for an extra button.
    {"click", click_line},
    // ITEM TEXT: replaces the text of a field.
    {"type", type_line},
    // ITEM VALUE: drags a slider to the value shown, or as near as its pixels allow.
    {"slide", slide_line},
    // ITEM ENTRY: chooses in a combo box or a list, by text or by number from 1.
    {"pick", pick_line},
    {"pick-double", pick_line},
    // drag|double|hover|press|move|release [ctrl] [alt] [shift] [super] [space] X,Y[,PRESSURE] ...: at the window's own
    // coordinates, in which its title bar lies above 0.
    {"mouse", mouse_line},
    // The same, at the coordinates of the desk.
    {"desk", mouse_line},
    // ITEM: prints "item ITEM: TEXT", followed by [on], [disabled] or [hidden].
    {"item", item_line},

    // PATH: answers the file dialog, or only selects the file in it.
    {"choose", choose_line},
    {"preview", choose_line},
    // RRGGBB: answers the colour picker.
    {"colour", colour_line},
    // PATH: another program puts the PNG, BMP or PPM picture on the clipboard.
    {"clipboard", clipboard_line},

    // SEED ACTIONS: a random user makes up that many lines, and prints each before it is carried out. A hang or a
    // consistency message aborts the run. The program's folder, which has to be temporary, becomes the working folder.
    {"random", random_line},
    // N LINE: holds LINE back until the Nth poll of the next line's command.
    {"after", [](const Line& line) { hold_back(line.number(1), Line(line.rest(2))); }},
    // The next alert stays, even with a single button.
    {"keep-alert", [](const Line&) { keep_next_alert(); }},
    // Prints the title, place and size of each window, from the front.
    {"windows", windows_line},
    // PATH: a PNG of the frame with every window and dialog.
    {"shot", shot_line},
    // LABEL: prints the real milliseconds since the last such line.
    {"time", time_line},
};

}  // namespace

void carry_out(const Line& line) {
    const auto kind = std::ranges::find(line_kinds, line.word(0), &LineKind::name);
    if (kind == std::end(line_kinds)) fail("there is no such line");
    kind->carry_out(line);
}

}  // namespace velloro::drive
