/*
 * Gives the program its look: a style on top of Fusion, a palette and fonts to go with it, and a
 * translator for the colour picker. apply_theme installs them and needs a QApplication to exist.
 * The style draws the faces of push buttons, the frames of fields, menu titles and scroll bars
 * through the helpers above it, and passes the rest on to Fusion. The helpers work from the state
 * in the option that Qt hands over and remember nothing between calls.
 */
#include "kit/qt/style.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QMenuBar>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <QToolTip>
#include <QTranslator>

#include "kit/qt/convert.h"
#include "kit/qt/menu_bar.h"
#include "kit/theme.h"

namespace velloro {
namespace {

constexpr int system_font_size = 12;
constexpr int title_font_size = 18;
constexpr int small_font_size = 11;
constexpr Pixel disabled_text = 0xA4A6AB;
constexpr Pixel button_face = 0xFCFCFC;
constexpr Pixel scroll_track = 0xE8E9EB;
constexpr int least_row_height = 20;
constexpr qreal corner_radius = 3;

bool is_default_button(const QStyleOption* option) {
    // The cast gives null for options of other kinds, so draw_box can ask this about a field as
    // well. A default button that is disabled does not count as one.
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    return button && (button->features & QStyleOptionButton::DefaultButton) && (button->state & QStyle::State_Enabled);
}

QColor button_colour(const QStyleOption& option) {
    // The order sets the priority: disabled before pressed, and pressed before the mouse being
    // over it.
    if (!(option.state & QStyle::State_Enabled)) return qt_colour(Theme::panel);
    const bool is_default = is_default_button(&option);
    const QColor face = qt_colour(is_default ? Theme::accent : button_face);
    if (option.state & (QStyle::State_Sunken | QStyle::State_On)) return face.darker(115);
    // A factor under 100 makes a colour lighter. Under the mouse the accent colour is therefore
    // brightened, while the nearly white face of other buttons is darkened a little, from 252 to
    // about 242.
    return option.state & QStyle::State_MouseOver ? face.darker(is_default ? 90 : 104) : face;
}

void draw_box(const QStyleOption& option, QPainter& painter, const QBrush& face) {
    const bool accented = is_default_button(&option) || (option.state & QStyle::State_HasFocus);
    const bool enabled = option.state & QStyle::State_Enabled;
    painter.setPen(qt_colour(accented ? Theme::accent : enabled ? Theme::border : Theme::well));
    painter.setBrush(face);
    // A line one pixel wide is centred on its path, so moving in by half a pixel puts it on whole
    // pixels. In a box 20 wide the sides run at 0.5 and 19.5 and fill the first and last columns,
    // where they would otherwise blur over two.
    painter.drawRoundedRect(QRectF(option.rect).adjusted(0.5, 0.5, -0.5, -0.5), corner_radius, corner_radius);
}

bool is_highlighted(const QStyleOptionMenuItem& title, const QWidget* widget) {
    const auto* bar = qobject_cast<const QMenuBar*>(widget);
    // The option does not say which action it belongs to, so the action is looked up by the middle
    // of the title. Without a menu bar there is none, and the title is not highlighted.
    const QAction* action = bar ? bar->actionAt(title.rect.center()) : nullptr;
    return action && is_highlighted_title(*action);
}

void draw_menu_title(const QStyleOptionMenuItem& title, QPainter& painter, const QWidget* widget) {
    // Either Qt has the menu open or the program itself has marked the title.
    const bool open = (title.state & QStyle::State_Selected) || is_highlighted(title, widget);
    const bool enabled = title.state & QStyle::State_Enabled;
    painter.fillRect(title.rect, qt_colour(open ? Theme::accent : Theme::panel));
    painter.setPen(qt_colour(open ? white_pixel : enabled ? Theme::text : disabled_text));
    painter.drawText(title.rect, Qt::AlignCenter | Qt::TextShowMnemonic, title.text);
}

// `direction` is one pixel long.
void draw_chevron(QPainter& painter, const QRectF& box, QPointF direction) {
    // For a downward arrow, direction is (0,1): the tip lies 1.5 below the centre and the ends lie
    // 1.5 above it, 3 to either side. Swapping x and y turns the arms across the arrow, and the
    // whole stays centred in its box.
    const QPointF tip = box.center() + direction * 1.5, across(direction.y() * 3, direction.x() * 3);
    painter.drawPolyline(QPolygonF{tip - direction * 3 - across, tip, tip - direction * 3 + across});
}

// Fusion with flat buttons, fields, menu titles and scroll bars.
class FlatStyle : public QProxyStyle {
public:
    FlatStyle() : QProxyStyle("Fusion") {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* answer) const override {
        switch (hint) {
        case SH_MenuBar_AltKeyNavigation:  // Alt by itself is a tool's modifier
        // The choices drop down as a list below the box and do not open over it as a menu.
        case SH_ComboBox_Popup:
        // Turning the wheel over a closed box does not change its value.
        case SH_ComboBox_AllowWheelScrolling:
        case SH_DialogButtonBox_ButtonsHaveIcons:
        case SH_EtchDisabledText:
        case SH_ScrollBar_ContextMenu: return 0;
        case SH_DialogButtonLayout: return QDialogButtonBox::GnomeLayout;  // Cancel, then OK
        default: return QProxyStyle::styleHint(hint, option, widget, answer);
        }
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override {
        const QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
        // Raises low rows only: 16 becomes 20, and 24 stays.
        if (type == CT_ItemViewItem) return size.expandedTo({0, least_row_height});
        // Titles get the same height that the frame fixes for its menu bar, so they fill it from
        // top to bottom.
        return type == CT_MenuBarItem ? QSize(size.width(), menu_bar_height) : size;
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element != PE_PanelButtonCommand && element != PE_FrameLineEdit) {
            return QProxyStyle::drawPrimitive(element, option, painter, widget);
        }
        // Qt goes on using this painter for other elements, so the pen, brush and smoothing set
        // here have to be undone.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // The empty brush draws just the outline of a field and leaves the background that is
        // already there.
        draw_box(*option, *painter, element == PE_FrameLineEdit ? QBrush() : button_colour(*option));
        painter->restore();
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element == CE_MenuBarEmptyArea) return painter->fillRect(option->rect, qt_colour(Theme::panel));
        if (element == CE_MenuBarItem)
            return draw_menu_title(*static_cast<const QStyleOptionMenuItem*>(option), *painter, widget);
        // Only the label of an enabled default button is changed, as it stands on the accent
        // colour. Other labels take their colour from the palette.
        if (element != CE_PushButtonLabel || !is_default_button(option)) {
            return QProxyStyle::drawControl(element, option, painter, widget);
        }
        // The option is const, so the white text goes into a copy. is_default_button has already
        // shown that this cast succeeds.
        QStyleOptionButton label = *qstyleoption_cast<const QStyleOptionButton*>(option);
        label.palette.setColor(QPalette::ButtonText, Qt::white);
        QProxyStyle::drawControl(element, &label, painter, widget);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        // An option of another type cannot be read as a scroll bar, so Fusion gets it unchanged.
        if (control != CC_ScrollBar || !bar) return QProxyStyle::drawComplexControl(control, option, painter, widget);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        draw_scroll_bar(*bar, *painter, widget);
        painter->restore();
    }

private:
    void draw_scroll_bar(const QStyleOptionSlider& bar, QPainter& painter, const QWidget* widget) const {
        // The places of the arrows and the slider are the ones Fusion works out. Qt uses the same
        // ones to find what was clicked, so what is drawn and what reacts agree.
        const auto part = [&](SubControl which) { return subControlRect(CC_ScrollBar, &bar, which, widget); };
        // When everything fits, maximum equals minimum: the track and pale arrows are drawn, but
        // no slider.
        const bool scrolls = bar.maximum > bar.minimum;
        const QPointF forward = bar.orientation == Qt::Horizontal ? QPointF(1, 0) : QPointF(0, 1);
        painter.fillRect(bar.rect, qt_colour(scroll_track));
        painter.setPen(QPen(qt_colour(scrolls ? Theme::dim_text : Theme::border), 1.3));
        draw_chevron(painter, part(SC_ScrollBarSubLine), -forward);
        draw_chevron(painter, part(SC_ScrollBarAddLine), forward);
        if (!scrolls) return;
        // The bar is sunken while any part of it is pressed, so the active part has to be checked
        // too. Holding an arrow does not darken the slider.
        const bool held = (bar.state & State_Sunken) && (bar.activeSubControls & SC_ScrollBarSlider);
        // The slider is narrowed by 4 on each side across the bar and by 1 at each end along it,
        // so in a vertical bar 16 wide it is 8 wide.
        const QMargins margins = bar.orientation == Qt::Horizontal ? QMargins(1, 4, 1, 4) : QMargins(4, 1, 4, 1);
        painter.setPen(Qt::NoPen);
        painter.setBrush(qt_colour(held ? Theme::dim_text : disabled_text));
        painter.drawRoundedRect(part(SC_ScrollBarSlider) - margins, corner_radius, corner_radius);
    }
};

// Qt's colour picker spells as the rest of the program does.
class BritishSpelling : public QTranslator {
public:
    using QTranslator::QTranslator;

    // A translator that has loaded no file reports itself empty, but this one makes its
    // translations in code.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* text, const char*, int) const override {
        // Leaving out the first letter lets one replacement serve both "Color" and "color". For
        // other contexts the null string tells Qt to look further and, in the end, to use the
        // source text.
        return std::string_view(context) == "QColorDialog" ? QString(text).replace("olor", "olour") : QString();
    }
};

QPalette theme_palette() {
    // Qt derives the colours not set below from these two, the button and the window.
    QPalette palette(qt_colour(button_face), qt_colour(Theme::panel));
    // Setting a role without a group sets it for all groups, so the colour for disabled widgets
    // has to follow, here and in the loop. The other way round it would be overwritten.
    palette.setColor(QPalette::Base, qt_colour(Theme::field));
    palette.setColor(QPalette::Disabled, QPalette::Base, qt_colour(Theme::panel));
    palette.setColor(QPalette::Highlight, qt_colour(Theme::accent));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, qt_colour(Theme::accent));
    palette.setColor(QPalette::ToolTipBase, qt_colour(Theme::field));
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText}) {
        palette.setColor(role, qt_colour(Theme::text));
        palette.setColor(QPalette::Disabled, role, qt_colour(disabled_text));
    }
    return palette;
}

QFont font_of(const char* family, int pixels) {
    QFont font(family);
    // Qt does not accept a pixel size of 0 or less.
    font.setPixelSize(std::max(pixels, 1));
    font.setHintingPreference(QFont::PreferVerticalHinting);  // so that widths are the same at every scale
    font.setStyleStrategy(QFont::NoSubpixelAntialias);
    return font;
}

}  // namespace

void apply_theme() {
    QApplication::setStyle(new FlatStyle);
    // Follows the style, so that the theme's colours are the ones that stay in force.
    QApplication::setPalette(theme_palette());
    QApplication::setFont(interface_font(TextStyle::plain));
    // Tool tips have a palette of their own, which the application's does not reach.
    QToolTip::setPalette(theme_palette());
    // The translator belongs to the application and is deleted with it, so a new application needs
    // a new call of apply_theme.
    QApplication::installTranslator(new BritishSpelling(qApp));
}

// A size of 9 gives 10 pixels and 12 stays 12; 11 also becomes 12, so those two look the same.
QFont interface_font(Font font, int size) {
    // The small sizes are hard to read in these faces without an extra pixel.
    return font_of(font == Font::monospaced ? "DejaVu Sans Mono" : "DejaVu Sans",
                   size < system_font_size ? size + 1 : size);
}

QFont interface_font(TextStyle style) {
    QFont font = interface_font(Font::system, system_font_size);
    // Set directly and not through the size above, so small text has exactly 11 pixels without the
    // extra one.
    if (style == TextStyle::small) font.setPixelSize(small_font_size);
    if (style == TextStyle::title) font.setPixelSize(title_font_size);
    font.setBold(style == TextStyle::bold || style == TextStyle::title);
    return font;
}

}  // namespace velloro
