/*
 * Lists the open library's papers in a strip and changes which one is current, its scale, its
 * inversion and the variant's random grain. Clicks on the controls mostly end in the same public
 * functions that other code calls. These change the shared paper_library() state or the current
 * variant, then have the palette show the result. A papers_changed notice lists the library again,
 * while variant_loaded only updates the settings.
 */
#include "app/libraries/paper_palette.h"

#include "app/brush/brush_notices.h"
#include "app/libraries/library_strip.h"
#include "app/toolkit/alerts.h"
#include "app/toolkit/file_dialogs.h"
#include "app/toolkit/palette.h"
#include "app/toolkit/progress_dialog.h"
#include "app/toolkit/slider.h"
#include "app/toolkit/thumbnail_cell.h"
#include "base/file_types.h"
#include "engine/brush/variant.h"
#include "engine/libraries/paper_library.h"
#include "kit/session.h"
#include "resources/materials/paper_palette.h"

namespace velloro {
namespace {

namespace Item = PaperPaletteItem;

void draw_paper_cell(const ListCell& cell) {
    const PaperLibrary& library = paper_library();
    // The type is asked of the library, not fixed to paper_type. A name that is not found gives
    // the cell empty thumbnail data.
    const Resource* paper = library.paper_library_ref->map().find_named(library.resource_type(), cell.text);
    draw_thumbnail_cell(cell, paper ? make_paper_thumbnail(*paper) : Bytes{});
}

bool has_random_grain() { return current_variant_stroke_block().has_option(StrokeOption::random_grain); }

class PaperPalette : public DialogPalette {
public:
    PaperPalette() : DialogPalette(Dialog::paper_palette, PaletteKind::papers, Sizes::paper_palette) {}

    const LibraryStrip& strip() const { return strip_; }

    void list_library() {
        // The names go in first, because show_paper_name looks for the current paper among them.
        strip_.set_names(paper_names());
        show_paper_name();
    }

    void show_paper_name() {
        const std::string& name = paper_library().current_paper_name;
        if (const std::optional<int> index = strip_.find(name)) strip_.set_current(*index);
        SetIText(window(), Item::name, name);
        show_settings();
        notice::paper_chosen.post();
    }

    // Posts no notice, so it suits changes that leave the same paper current.
    void show_settings() {
        scale_.redraw();
        SetCtlValue(window(), Item::invert, paper_library().paper_inverted);
        SetCtlValue(window(), Item::random_grain, has_random_grain());
    }

private:
    void item_hit(int item, const EventRecord& event) override {
        if (item == Item::papers) click_strip(event.where);
        if (item == Item::invert) toggle_paper_inverted();
        if (item == Item::library) event.modifiers.option ? convert_library() : ask_for_library();
        if (item == Item::random_grain) {
            set_random_grain(!has_random_grain());
            redraw_stroke_preview();
        }
        if (scale_.track(item)) {
            // The slider works on paper_scale itself, so this passes the field its own value. The
            // call is still needed, to limit it and to load the grain at that scale.
            set_paper_scale(paper_library().paper_scale);
            redraw_stroke_preview();
        }
    }

    void click_strip(Point local) {
        const LibraryStrip::Click click = strip_.click(local);
        if (click.chosen) {
            select_paper_by_name(strip_.names()[*click.chosen]);
            redraw_stroke_preview();
        }
        // Follows the choice, so that listeners find the torn-off paper already current.
        if (click.torn_off) notice::paper_torn_off.post(*click.torn_off);
        if (click.chosen && click.torn_off) notice::paper_chosen.post();  // the new palette takes the frame
    }

    void ask_for_library() {
        const std::optional<Path> file =
            ask_open_file(Message::open_paper_library, {FileType::papers}, Folder::libraries);
        // The strip needs no update here: use_paper_library posts papers_changed, which lists the
        // new library.
        if (file) use_paper_library(*file);
    }

    void convert_library() {
        const Result<int> damaged = convert_old_papers(progress_dialog());
        // The number is read only after success; the beep tells that some papers were damaged.
        if (succeeded(damaged) && *damaged > 0) SysBeep();
        list_library();
    }

    LibraryStrip strip_{window(), Item::papers, draw_paper_cell};
    SliderGroup scale_{window(),
                       {{.item = Item::scale,
                         .label = Label::paper_scale,
                         .minimum = least_paper_scale,
                         .maximum = largest_paper_scale,
                         .value = &paper_library().paper_scale}},
                       "400%"};
};

// Dereferences the result of find_palette, so create_paper_palette must have run.
PaperPalette& palette() { return static_cast<PaperPalette&>(*find_palette(PaletteKind::papers)); }

}  // namespace

void create_paper_palette() {
    create_palette<PaperPalette>().list_library();
    notice::papers_changed.subscribe([] { palette().list_library(); });
    notice::variant_loaded.subscribe([] { palette().show_settings(); });
}

void rebuild_paper_list() {
    const std::vector<std::string> names = paper_names();
    // Chosen before the listing, which shows the name of the current paper.
    if (!names.empty()) succeeded(choose_paper(names.front()));
    palette().list_library();
}

bool select_paper_by_name(const std::string& name) {
    // Looks in the strip, not in the library, so a paper stored since the last listing is not
    // found.
    if (!palette().strip().find(name)) return false;
    succeeded(choose_paper(name));
    palette().show_paper_name();
    return true;
}

void set_paper_scale(Fixed scale) {
    paper_library().paper_scale = std::clamp(scale, least_paper_scale, largest_paper_scale);
    palette().show_settings();
    // With no current cell in the strip, only the number changes and no grain is loaded.
    if (palette().strip().current()) succeeded(load_paper(paper_library().current_paper_name));
}

void set_paper_inverted(bool on) {
    // invert_grain turns over the loaded grain, so it may run only on a real change. With on true
    // and the flag already true, exchange returns true and the grain is left alone; a second
    // inversion would undo the first.
    if (std::exchange(paper_library().paper_inverted, on) != on) invert_grain();
    palette().show_settings();
}

void set_random_grain(bool on) {
    current_variant_stroke_block().set_option(StrokeOption::random_grain, on);
    palette().show_settings();
}

void toggle_paper_inverted() {
    set_paper_inverted(!paper_library().paper_inverted);
    redraw_stroke_preview();
}

}  // namespace velloro
