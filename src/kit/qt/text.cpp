// Text in ports.
#include <QFontMetrics>

#include "kit/qt/convert.h"
#include "kit/qt/port.h"
#include "kit/qt/style.h"

namespace velloro {
namespace {

// Measures, shortens and draws text using the font, size, pen and fore colour of the current port,
// so results depend on which port is current. Measuring and drawing build their font from the same
// port fields, which keeps widths in step with the painted text. Text in a rectangle is first cut
// to fit, then aligned by moving the pen before drawing.
QFont port_font() { return interface_font(current_port().font, current_port().font_size); }

}  // namespace

void TextFont(Font font) { current_port().font = font; }
void TextSize(int size) { current_port().font_size = size; }

FontInfo GetFontInfo() {
    const QFontMetrics metrics(port_font());
    return {metrics.ascent(), metrics.descent()};
}

int StringWidth(std::string_view text) { return QFontMetrics(port_font()).horizontalAdvance(qt_text(text)); }

void DrawString(std::string_view text) {
    GrafPort& port = current_port();
    const Point start = port.pen.position;
    const int width = StringWidth(text), overhang = port.font_size;
    // The negative inset leaves room for descenders and slanted glyphs. With size 12 and the
    // baseline at 100, the rows run from 76 to 112.
    PortPainter painter(Rect{start.v - overhang, start.h, start.v, start.h + width}.inset(-overhang, -overhang));
    painter.setFont(port_font());
    painter.setPen(qt_colour(port.fore));
    painter.drawText(to_qt(start), qt_text(text));
    port.pen.position.h += width;
}

std::string TruncString(std::string_view text, int width) {
    if (StringWidth(text) <= width) return std::string(text);
    return QFontMetrics(port_font()).elidedText(qt_text(text), Qt::ElideRight, width).toStdString();
}

void draw_text_in_rect(std::string_view text, const Rect& rect, Alignment alignment) {
    const std::string shown = TruncString(text, rect.width());
    const int spare = rect.width() - StringWidth(shown);
    const int indent = alignment == Alignment::left ? 0 : alignment == Alignment::centre ? spare / 2 : spare;
    const FontInfo font = GetFontInfo();
    // Centres the line vertically: for height 20, ascent 11 and descent 3 the baseline lies 14
    // below the top, with 3 pixels free above and below.
    MoveTo(rect.left + indent, rect.top + (rect.height() + font.ascent - font.descent) / 2);
    DrawString(shown);
}

FontScope::FontScope(Font font, int size)
    : port_(GetPort()), saved_font_(current_port().font), saved_size_(current_port().font_size) {
    TextFont(font);
    TextSize(size);
}

FontScope::~FontScope() {
    // Another port may be current by now, and the saved values belong to the one from
    // construction.
    const PortScope scope(port_);
    TextFont(saved_font_);
    TextSize(saved_size_);
}

}  // namespace velloro
