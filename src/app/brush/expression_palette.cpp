/*
 * Keeps one pop-up menu for each input of the current variant in step with its stroke block. The
 * table `popups` ties a dialog item to its menu and its field, and building, refreshing and hits
 * all go by it, so a new input needs just a new row. A choice is written to the block at once.
 */
#include "app/brush/expression_palette.h"

#include "app/brush/brush_notices.h"
#include "app/toolkit/palette.h"
#include "engine/brush/variant.h"
#include "resources/materials/expression_palette.h"

namespace velloro {
namespace {

namespace Item = ExpressionItem;

// An input's number is that of its item in the menu.
struct InputPopup {
    int item;
    MenuId menu;
    // A pointer to a member lets the table be constant, while input() looks up the current
    // variant's block each time.
    ExpressionInput VariantStrokeBlock::*field;

    // Gives a reference, through which item_hit writes the new choice.
    ExpressionInput& input() const { return current_variant_stroke_block().*field; }
};

// Colour and angle offer the same inputs and so share a menu.
constexpr InputPopup popups[] = {
    {Item::size, Menu::size_inputs, &VariantStrokeBlock::size_input},
    {Item::scatter, Menu::scatter_inputs, &VariantStrokeBlock::scatter_input},
    {Item::strength_a, Menu::grain_inputs, &VariantStrokeBlock::strength_a_input},
    {Item::strength_b, Menu::opacity_inputs, &VariantStrokeBlock::strength_b_input},
    {Item::colour, Menu::colour_inputs, &VariantStrokeBlock::colour_input},
    {Item::angle, Menu::colour_inputs, &VariantStrokeBlock::angle_input},
    {Item::carry_over, Menu::resupply_inputs, &VariantStrokeBlock::carry_over_input},
    {Item::pick_up, Menu::pick_up_inputs, &VariantStrokeBlock::pick_up_input},
};

class ExpressionPalette : public DialogPalette {
public:
    ExpressionPalette() : DialogPalette(Dialog::expression_palette, PaletteKind::expression) {
        for (const InputPopup& popup : popups) {
            ROZ_BuildComboBox(window(), popup.item, popup.menu, static_cast<int>(popup.input()));
        }
    }

    void refresh_popup_palette() {
        for (const InputPopup& popup : popups) {
            ROZ_SetComboBoxSelect(window(), popup.item, static_cast<int>(popup.input()));
        }
    }

private:
    void item_hit(int item, const EventRecord&) override {
        const auto popup = std::ranges::find(popups, item, &InputPopup::item);
        // Hits on items without a pop-up end here.
        if (popup == std::end(popups)) return;
        const auto chosen = static_cast<ExpressionInput>(ROZ_GetComboBoxSelect(window(), item));
        // The choice is stored either way, but the preview is painted again only if it differs
        // from the old one.
        if (std::exchange(popup->input(), chosen) != chosen) redraw_stroke_preview();
    }
};

}  // namespace

void create_expression_palette() {
    ExpressionPalette& palette = create_palette<ExpressionPalette>();
    notice::variant_loaded.subscribe([&palette] { palette.refresh_popup_palette(); });
}

}  // namespace velloro
